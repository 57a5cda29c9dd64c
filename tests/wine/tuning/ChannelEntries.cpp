/*
 * Writes and removes channel entries in the registry, one key below HKEY_CURRENT_USER for each
 * channel. Both functions get the path from EntryPath and report a failure as false plus a text
 * that names the failing call and its result code.
 */
#include "ChannelEntries.h"

#include <windows.h>

namespace {

std::string EntryPath(const std::string& key)
{
    return ".DEFAULT\\Software\\Oxbrindle\\Vintrask\\Channels\\" + key;
}

}  // namespace

bool DeleteChannelEntry(const std::string& key, std::string& error)
{
    LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, EntryPath(key).c_str());
    if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND)
        return true;
    error = "RegDeleteKeyA(" + key + ") = " + std::to_string(result);
    return false;
}

bool WriteChannelEntry(const ChannelEntry& entry, std::string& error)
{
    // Deleting first keeps values of an earlier entry from surviving, so the value named in
    // LeftOut is really absent afterwards.
    if (!DeleteChannelEntry(entry.Key, error))
        return false;
    HKEY handle = nullptr;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, EntryPath(entry.Key).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &handle, nullptr);
    if (result != ERROR_SUCCESS) {
        error = "RegCreateKeyExA(" + entry.Key + ") = " + std::to_string(result);
        return false;
    }
    const std::pair<const char*, const std::string*> values[] = {
        {"IpAddress", &entry.IpAddress}, {"Port", &entry.Port},
        {"LoginName", &entry.LoginName}, {"Password", &entry.Password},
        {"CallSign", &entry.CallSign},   {"ChannelName", &entry.ChannelName},
        {"ChannelPassword", &entry.ChannelPassword}};
    for (const auto& value : values) {
        if (entry.LeftOut == value.first)
            continue;
        // The size includes the terminating zero: "8767" is stored as 5 bytes.
        result = RegSetValueExA(handle, value.first, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.second->c_str()),
                                static_cast<DWORD>(value.second->size() + 1));
        if (result != ERROR_SUCCESS) {
            error = std::string("RegSetValueExA(") + value.first + ") = " + std::to_string(result);
            // Leaving the loop instead of the function lets the key handle be closed below; result
            // still carries the failure to the return.
            break;
        }
    }
    RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}
