// Where the channel table lives in the registry and how long a key may be:
// the module reads it there, the companion programs write it there.
#pragma once

// Every registry value and every ChannelConfig text is held in 64 bytes.
constexpr int kConfigTextSize = 64;

// Below HKEY_CURRENT_USER: a key named .DEFAULT, not the default profile of
// HKEY_USERS. Each entry is a sub-key named by its channel key.
inline constexpr char kChannelTablePath[] = ".DEFAULT\\Software\\Oxbrindle\\Vintrask\\Channels";

// The module copies the key into one of its 64-byte texts: a longer one is cut short.
constexpr int kLongestChannelKey = kConfigTextSize - 1;
