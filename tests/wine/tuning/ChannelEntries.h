// Channel table entries written with the registry API, as the configuration
// program writes them: HKEY_CURRENT_USER\.DEFAULT\Software\Oxbrindle\Vintrask\Channels\<key>.
#pragma once

#include <string>

struct ChannelEntry {
    std::string Key;  // "123.45"
    std::string IpAddress;
    std::string Port;
    std::string LoginName;
    std::string Password;
    std::string CallSign;
    std::string ChannelName;
    std::string ChannelPassword;
    std::string LeftOut;  // the name of a value not to write, or empty
};

// Replaces the entry with the given values, each a REG_SZ with its terminator.
bool WriteChannelEntry(const ChannelEntry& entry, std::string& error);

// Removes the entry's key; no error when there is none.
bool DeleteChannelEntry(const std::string& key, std::string& error);
