// The nine entry points of the voice client's remote-control library, in the
// order the module looks them up, each with the text a failed lookup leaves
// in LastErrorText. Shared by the native, fuzz and Wine tests.
#pragma once

enum VoiceClientEntryIndex {
    EntryIndexConnect,
    EntryIndexSwitchChannelName,
    EntryIndexSwitchChannelId,
    EntryIndexGetChannelInfoById,
    EntryIndexGetChannels,
    EntryIndexSendTextMessage,
    EntryIndexGetLastError,
    EntryIndexDisconnect,
    EntryIndexGetServerInfo,
    VoiceClientEntryCount
};

struct VoiceClientEntryName {
    const char* Name;
    const char* MissingText;
};

inline constexpr VoiceClientEntryName kVoiceClientEntries[VoiceClientEntryCount] = {
    {"tsrConnect", "tsrConnect"},
    {"tsrSwitchChannelName", "SwitchChannelName"},
    {"tsrSwitchChannelID", "SwitchChannelId"},
    {"tsrGetChannelInfoByID", "GetChannelInfoById"},
    {"tsrGetChannels", "GetChannels"},
    {"tsrSendTextMessage", "SendTextMessage"},
    {"tsrGetLastError", "GetLastError"},
    {"tsrDisconnect", "Disconnect"},
    {"tsrGetServerInfo", "GetServerInfo"},
};
