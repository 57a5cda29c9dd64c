#include "tools/companion/channels/RegistryStore.h"

#include <windows.h>

#include <algorithm>

#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"
#include "tuning/ChannelTableLocation.h"

namespace {

// A key as messages show it: they are UTF-8, the registry's names are ANSI.
std::string Shown(const std::string& key)
{
    return AnsiToUtf8(key);
}

std::string EntryPath(const std::string& key)
{
    return std::string(kChannelTablePath) + "\\" + key;
}

std::string WriteValue(HKEY handle, int field, const std::string& value)
{
    // The count includes the terminator, so the module's read keeps every character.
    LONG result = RegSetValueExA(handle, ChannelFieldName(field), 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
    if (result == ERROR_SUCCESS)
        return "";
    return std::string("cannot write ") + ChannelFieldName(field) + ": " + SystemMessage(result);
}

std::string ReadValue(HKEY handle, int field, std::string* value)
{
    char buffer[1024];
    DWORD type = 0;
    DWORD count = sizeof buffer;
    LONG result = RegQueryValueExA(handle, ChannelFieldName(field), nullptr, &type,
                                   reinterpret_cast<BYTE*>(buffer), &count);
    std::string name = ChannelFieldName(field);
    if (result == ERROR_FILE_NOT_FOUND)
        return "the value " + name + " is missing";
    if (result == ERROR_MORE_DATA)
        return "the value " + name + " is too long";
    if (result != ERROR_SUCCESS)
        return "cannot read " + name + ": " + SystemMessage(result);
    if (type != REG_SZ)
        return "the value " + name + " is not a plain text (REG_SZ)";
    // A stored text need not carry its terminator: stop at the count or the first NUL.
    *value = std::string(buffer, std::find(buffer, buffer + count, '\0'));
    return "";
}

// Windows refuses to delete a key with sub-keys ("Access denied"); say what it holds instead.
bool HoldsSubKeys(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, EntryPath(key).c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return false;
    DWORD subKeys = 0;
    LONG result = RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    RegCloseKey(handle);
    return result == ERROR_SUCCESS && subKeys > 0;
}

}  // namespace

bool IsEntryName(const std::string& key)
{
    return !key.empty() && key.size() <= static_cast<size_t>(kLongestChannelKey) && key.find('\\') == std::string::npos;
}

std::string WriteChannelEntry(const ChannelEntry& entry, bool* replaced)
{
    HKEY handle = nullptr;
    DWORD disposition = 0;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, EntryPath(entry.Key).c_str(), 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                                  &handle, &disposition);
    if (result != ERROR_SUCCESS)
        return "cannot create the entry " + Shown(entry.Key) + ": " + SystemMessage(result);
    *replaced = disposition == REG_OPENED_EXISTING_KEY;
    std::string error;
    for (int field = 0; field < ChannelFieldCount && error.empty(); ++field)
        error = WriteValue(handle, field, entry.Values[field]);
    RegCloseKey(handle);
    return error.empty() ? "" : "entry " + Shown(entry.Key) + ": " + error;
}

std::string ReadChannelEntry(const std::string& key, ChannelEntry* entry)
{
    if (!IsEntryName(key))
        return "\"" + Shown(key) + "\" cannot name an entry";
    HKEY handle = nullptr;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, EntryPath(key).c_str(), 0, KEY_QUERY_VALUE, &handle);
    if (result == ERROR_FILE_NOT_FOUND)
        return "there is no entry " + Shown(key);
    if (result != ERROR_SUCCESS)
        return "cannot open the entry " + Shown(key) + ": " + SystemMessage(result);
    ChannelEntry read;
    read.Key = key;
    std::string error;
    for (int field = 0; field < ChannelFieldCount && error.empty(); ++field)
        error = ReadValue(handle, field, &read.Values[field]);
    RegCloseKey(handle);
    if (!error.empty())
        return "entry " + Shown(key) + ": " + error;
    *entry = read;
    return "";
}

bool ChannelEntryExists(const std::string& key)
{
    HKEY handle = nullptr;
    if (!IsEntryName(key) ||
        RegOpenKeyExA(HKEY_CURRENT_USER, EntryPath(key).c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

std::string RemoveChannelEntry(const std::string& key)
{
    if (!IsEntryName(key))
        return "\"" + Shown(key) + "\" cannot name an entry";
    if (HoldsSubKeys(key))
        return "the entry " + Shown(key) +
               " holds sub-keys, which this tool did not write; nothing removed (remove them with the "
               "Registry Editor if nothing needs them)";
    LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, EntryPath(key).c_str());
    if (result == ERROR_FILE_NOT_FOUND)
        return "there is no entry " + Shown(key);
    if (result != ERROR_SUCCESS)
        return "cannot remove the entry " + Shown(key) + ": " + SystemMessage(result);
    return "";
}

std::string ListChannelKeys(std::vector<std::string>* keys)
{
    keys->clear();
    HKEY table = nullptr;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, kChannelTablePath, 0, KEY_ENUMERATE_SUB_KEYS, &table);
    if (result == ERROR_FILE_NOT_FOUND)
        return "";
    if (result != ERROR_SUCCESS)
        return "cannot open the channel table: " + SystemMessage(result);
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof name;
        result = RegEnumKeyExA(table, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            break;
        keys->push_back(std::string(name, length));
    }
    RegCloseKey(table);
    std::sort(keys->begin(), keys->end());
    if (result != ERROR_NO_MORE_ITEMS)
        return "cannot list the channel table: " + SystemMessage(result);
    return "";
}
