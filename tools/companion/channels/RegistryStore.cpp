/*
 * Reads, lists, writes and removes channel entries, each a sub-key of the channel table under
 * HKEY_CURRENT_USER with one text value per field. Reading and listing use the registry API
 * directly; writing and removing are handed to the whole-entry functions. Because a write passes
 * through work keys with their own suffixes, reading falls back to the retired key, and listing
 * turns retired names into their entry's name and skips staged ones. Failures come back as an
 * error text, empty on success.
 */
#include "tools/companion/channels/RegistryStore.h"

#include <windows.h>

#include <algorithm>

#include "tools/companion/channels/RegistryTable.h"
#include "tools/companion/channels/WholeEntries.h"
#include "tools/companion/text/Handles.h"
#include "tools/companion/text/SystemMessage.h"
#include "tuning/ChannelTableLocation.h"

namespace {

std::string Shown(const AnsiText& key)
{
    return ShownKey(key);
}

std::string ReadValue(HKEY handle, int field, AnsiText* value)
{
    // A value that does not fit makes the query return ERROR_MORE_DATA, so it is refused as too
    // long and not cut off.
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
    *value = AnsiText(std::string(buffer, std::find(buffer, buffer + count, '\0')));
    return "";
}

// Windows refuses to delete a key with sub-keys ("Access denied"); say what it holds instead.
bool HoldsSubKeys(const AnsiText& key)
{
    OwnedKey handle;
    // A key that cannot be opened counts as holding none, and the removal goes on to
    // RemoveWholeEntry.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, EntryPath(key.Bytes()).c_str(), 0, KEY_QUERY_VALUE, handle.Receive()) != ERROR_SUCCESS)
        return false;
    DWORD subKeys = 0;
    LONG result = RegQueryInfoKeyA(handle.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    return result == ERROR_SUCCESS && subKeys > 0;
}

}  // namespace

bool IsEntryName(const AnsiText& name)
{
    const std::string& key = name.Bytes();
    // A backslash separates registry keys, so "a\b" would address a key inside "a"; an empty name
    // would leave the path pointing at the table itself.
    return !key.empty() && key.size() <= static_cast<size_t>(kLongestChannelKey) && key.find('\\') == std::string::npos;
}

std::string WriteChannelEntry(const ChannelEntry& entry, bool* replaced)
{
    return WriteWholeEntry(entry, replaced);
}

std::string ReadChannelEntry(const AnsiText& key, ChannelEntry* entry)
{
    if (!IsEntryName(key))
        return "\"" + Shown(key) + "\" cannot name an entry";
    OwnedKey handle;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, EntryPath(key.Bytes()).c_str(), 0, KEY_QUERY_VALUE, handle.Receive());
    // A writer is between its two renames: the old values, aside, are the entry until it is done.
    if (result == ERROR_FILE_NOT_FOUND)
        result = RegOpenKeyExA(HKEY_CURRENT_USER, EntryPath(key.Bytes() + RetiredEntrySuffix).c_str(), 0, KEY_QUERY_VALUE,
                               handle.Receive());
    if (result == ERROR_FILE_NOT_FOUND)
        return "there is no entry " + Shown(key);
    if (result != ERROR_SUCCESS)
        return "cannot open the entry " + Shown(key) + ": " + SystemMessage(result);
    // Filled apart from the caller's entry and copied once all fields are read, so a failure
    // leaves *entry unchanged.
    ChannelEntry read;
    read.Key = key;
    std::string error;
    for (int field = 0; field < ChannelFieldCount && error.empty(); ++field)
        error = ReadValue(handle.Get(), field, &read.Values[field]);
    if (!error.empty())
        return "entry " + Shown(key) + ": " + error;
    *entry = read;
    return "";
}

bool ChannelEntryExists(const AnsiText& key)
{
    OwnedKey handle;
    // The name is tested first, so an empty name cannot open the table and pass for an entry.
    return IsEntryName(key) &&
           RegOpenKeyExA(HKEY_CURRENT_USER, EntryPath(key.Bytes()).c_str(), 0, KEY_QUERY_VALUE, handle.Receive()) == ERROR_SUCCESS;
}

std::string RemoveChannelEntry(const AnsiText& key)
{
    if (!IsEntryName(key))
        return "\"" + Shown(key) + "\" cannot name an entry";
    // This has to come before RemoveWholeEntry: the message promises that nothing was removed.
    if (HoldsSubKeys(key))
        return "the entry " + Shown(key) +
               " holds sub-keys, which this tool did not write; nothing removed (remove them with the "
               "Registry Editor if nothing needs them)";
    return RemoveWholeEntry(key);
}

std::string ListChannelKeys(std::vector<AnsiText>* keys)
{
    keys->clear();
    OwnedKey table;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, kChannelTablePath, 0, KEY_ENUMERATE_SUB_KEYS, table.Receive());
    // A table that was never written is an empty list, not an error.
    if (result == ERROR_FILE_NOT_FOUND)
        return "";
    if (result != ERROR_SUCCESS)
        return "cannot open the channel table: " + SystemMessage(result);
    for (DWORD index = 0;; ++index) {
        char name[256];
        // The call takes the buffer size and returns the name's length in the same variable, so it
        // must be set anew on each pass.
        DWORD length = sizeof name;
        result = RegEnumKeyExA(table.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            break;
        std::string key(name, length);
        // A write in progress: its old values stand for the entry, its new ones are not there yet.
        std::string retiredOf = EntryOfWorkKey(key, RetiredEntrySuffix);
        if (!retiredOf.empty())
            key = retiredOf;
        // "123.45.kestrune-old" is listed as "123.45", while "123.45.kestrune-new" is dropped.
        if (EntryOfWorkKey(key, StagedEntrySuffix).empty())
            keys->push_back(AnsiText(key));
    }
    table.Close();
    std::sort(keys->begin(), keys->end());
    // An entry can turn up twice, under its own key and its retired one. unique removes neighbours
    // only, so the sort must come first.
    keys->erase(std::unique(keys->begin(), keys->end()), keys->end());
    // The loop ends on any result but success; running out of items is the normal end. After
    // another error the keys found so far stay in the list.
    if (result != ERROR_NO_MORE_ITEMS)
        return "cannot list the channel table: " + SystemMessage(result);
    return "";
}
