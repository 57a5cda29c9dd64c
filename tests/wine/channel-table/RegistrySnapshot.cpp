/*
 * Reads, compares and removes channel table entries under HKEY_CURRENT_USER with plain registry
 * calls. The readers go through OpenEntry and close the key before they return, so no handle is
 * kept between calls and each call sees the table as it stands then. SnapshotEntries joins one
 * text per key in the order given, so two snapshots can be compared only when both name the same
 * keys in the same order.
 */
#include "RegistrySnapshot.h"

#include <cstdio>

#include "tuning/ChannelTableLocation.h"

namespace {

std::string EntryPath(const std::string& key)
{
    return std::string(kChannelTablePath) + "\\" + key;
}

// Null stands for any failure to open, not only for a missing key; otherwise the caller has to
// close the handle.
HKEY OpenEntry(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, EntryPath(key).c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return nullptr;
    return handle;
}

std::string Hex(const std::string& bytes)
{
    std::string text;
    // The unsigned type keeps bytes from 0x80 up from being sign-extended: 0xe9 prints as "e9",
    // two digits that fit in pair.
    for (unsigned char c : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x", c);
        text += pair;
    }
    return text;
}

std::string SnapshotEntry(const std::string& key)
{
    HKEY handle = OpenEntry(key);
    if (!handle)
        return key + ": absent\n";
    std::string text = key + ":\n";
    for (DWORD index = 0;; ++index) {
        char name[256];
        // Both sizes are set anew on each pass, because RegEnumValueA overwrites them with the
        // lengths it found; a short value would otherwise shrink the room for the next one.
        DWORD nameLength = sizeof name;
        BYTE data[2048];
        DWORD count = sizeof data;
        DWORD type = 0xdeadbeef;
        if (RegEnumValueA(handle, index, name, &nameLength, nullptr, &type, data, &count) != ERROR_SUCCESS)
            break;
        text += "  " + std::string(name, nameLength) + " type " + std::to_string(type) + " " +
                Hex(std::string(reinterpret_cast<char*>(data), count)) + "\n";
    }
    RegCloseKey(handle);
    return text;
}

}  // namespace

StoredValue QueryStoredValue(const std::string& key, const char* name)
{
    // This is returned as it stands when the entry can't be opened, so a missing entry gives the
    // same Result as a missing value.
    StoredValue value = {ERROR_FILE_NOT_FOUND, 0xdeadbeef, 0xdeadbeef, ""};
    HKEY handle = OpenEntry(key);
    if (!handle)
        return value;
    char data[1024];
    value.Count = sizeof data;
    value.Result = RegQueryValueExA(handle, name, nullptr, &value.Type, reinterpret_cast<BYTE*>(data), &value.Count);
    // Assigned by count, not as a C string, so NULs are kept: a stored "pw-1" with its terminator
    // gives five bytes.
    if (value.Result == ERROR_SUCCESS)
        value.Bytes.assign(data, value.Count);
    RegCloseKey(handle);
    return value;
}

long StoredValueCount(const std::string& key)
{
    HKEY handle = OpenEntry(key);
    if (!handle)
        return -1;
    DWORD values = 0;
    RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(handle);
    return static_cast<long>(values);
}

std::string SnapshotEntries(const std::vector<std::string>& keys)
{
    std::string text;
    for (const std::string& key : keys)
        text += SnapshotEntry(key);
    return text;
}

void DeleteEntry(const std::string& key)
{
    // The result is ignored, so a missing entry is fine. RegDeleteKeyA refuses a key that has
    // sub-keys, so those go first, through DeleteEntrySubKey.
    RegDeleteKeyA(HKEY_CURRENT_USER, EntryPath(key).c_str());
}

bool CreateEntrySubKey(const std::string& key, const std::string& subKey)
{
    HKEY handle = nullptr;
    // Creates missing keys along the path as well, so the entry itself appears if it wasn't there.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (EntryPath(key) + "\\" + subKey).c_str(), 0, nullptr, 0, KEY_WRITE,
                        nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

void DeleteEntrySubKey(const std::string& key, const std::string& subKey)
{
    RegDeleteKeyA(HKEY_CURRENT_USER, (EntryPath(key) + "\\" + subKey).c_str());
}
