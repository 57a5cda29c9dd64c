// Channel table entries written with the registry API, as the configuration
// program writes them: HKEY_CURRENT_USER\kChannelTablePath\<key>.
#pragma once

#include <windows.h>

#include <string>

#include "tuning/ChannelTableLocation.h"

struct PlantedEntry {
    std::string Key;  // "123.45"
    std::string IpAddress = "127.0.0.1";
    std::string Port = "8767";
    std::string LoginName;
    std::string Password;
    std::string CallSign = "KES42";
    std::string ChannelName = "Lobby";
    std::string ChannelPassword;
    std::string LeftOut;  // the name of a value not to write, or empty
};

// An entry at `key` with the defaults above: the stand-in's first server and channel.
inline PlantedEntry ChannelEntryAt(const std::string& key)
{
    PlantedEntry entry;
    entry.Key = key;
    return entry;
}

inline std::string ChannelEntryPath(const std::string& key)
{
    return std::string(kChannelTablePath) + "\\" + key;
}

// Removes the entry's key; no error when there is none.
inline bool DeleteChannelEntry(const std::string& key, std::string& error)
{
    LONG result = RegDeleteKeyA(HKEY_CURRENT_USER, ChannelEntryPath(key).c_str());
    if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND)
        return true;
    error = "RegDeleteKeyA(" + key + ") = " + std::to_string(result);
    return false;
}

// Replaces the entry with the given values, each a REG_SZ with its terminator.
inline bool WriteChannelEntry(const PlantedEntry& entry, std::string& error)
{
    if (!DeleteChannelEntry(entry.Key, error))
        return false;
    HKEY handle = nullptr;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, ChannelEntryPath(entry.Key).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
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
        result = RegSetValueExA(handle, value.first, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.second->c_str()),
                                static_cast<DWORD>(value.second->size() + 1));
        if (result != ERROR_SUCCESS) {
            error = std::string("RegSetValueExA(") + value.first + ") = " + std::to_string(result);
            break;
        }
    }
    RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

// Stores one value of an existing entry with exactly these bytes, as a hand
// edit or another program can: any type, with or without a terminator.
// Observed in Wine: RegSetValueExA stores the byte after cbData too when that
// byte is a NUL, so the bytes are passed with a non-NUL byte behind them.
inline bool WriteRawChannelValue(const std::string& key, const char* name, DWORD type, const std::string& bytes,
                                 std::string& error)
{
    HKEY handle = nullptr;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, ChannelEntryPath(key).c_str(), 0, KEY_SET_VALUE, &handle);
    if (result != ERROR_SUCCESS) {
        error = "RegOpenKeyExA(" + key + ") = " + std::to_string(result);
        return false;
    }
    const std::string followed = bytes + '#';
    result = RegSetValueExA(handle, name, 0, type, reinterpret_cast<const BYTE*>(followed.data()),
                            static_cast<DWORD>(bytes.size()));
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS)
        error = "RegSetValueExA(" + key + " " + name + ") = " + std::to_string(result);
    return result == ERROR_SUCCESS;
}
