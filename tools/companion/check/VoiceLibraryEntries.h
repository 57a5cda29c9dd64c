// The entry points the module binds in the voice client's remote-control
// library, in the order it looks them up: a library that lacks one is refused.
#pragma once

inline constexpr const char* VoiceLibraryEntryNames[] = {
    "tsrConnect",     "tsrSwitchChannelName", "tsrSwitchChannelID", "tsrGetChannelInfoByID", "tsrGetChannels",
    "tsrSendTextMessage", "tsrGetLastError",  "tsrDisconnect",      "tsrGetServerInfo",
};
