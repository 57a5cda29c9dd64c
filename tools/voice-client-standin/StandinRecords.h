// The records and results of the stand-in's remote-control interface, as the
// gauge module passes them: texts are single-byte and NUL-terminated, every
// entry point takes its arguments on the stack and removes them itself.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// 52 bytes per channel: tsrGetChannelInfoByID fills one, tsrGetChannels an array.
struct StandinChannelInfo {
    int32_t ChannelId;     // bytes 0-3
    int32_t Flags;         // bytes 4-7: 1 when the channel has a password
    int32_t UserCount;     // bytes 8-11: 1 for the channel the client is in, else 0
    int32_t Reserved[2];   // bytes 12-19: 0
    char ChannelName[32];  // bytes 20-51: at most 31 characters and a NUL
};
static_assert(sizeof(StandinChannelInfo) == 52, "a channel record is 52 bytes");
static_assert(offsetof(StandinChannelInfo, ChannelName) == 20, "the name starts at byte 20");

// 484 bytes filled by tsrGetServerInfo.
struct StandinServerInfo {
    char ServerAddress[64];    // bytes 0-63: as the connect URL gave it
    char Nickname[64];         // bytes 64-127
    int32_t CurrentChannelId;  // bytes 128-131: 0 when in no channel
    BYTE Reserved[352];        // bytes 132-483: 0
};
static_assert(sizeof(StandinServerInfo) == 484, "a server record is 484 bytes");

// What the entry points return. A real client's codes are its own; these are
// the stand-in's, and tsrGetLastError names them.
enum StandinResult : int32_t {
    StandinOk = 0,
    StandinScriptedFailure = 1,   // default of a "fail" line
    StandinBadUrl = 2,            // not "teamspeak://ADDRESS?Key=Value..." or no Nickname
    StandinUnknownServer = 3,     // address not among the "server" lines
    StandinLoginRefused = 4,      // the server line names an account and the URL does not match it
    StandinNotConnected = 5,
    StandinNoSuchChannel = 6,
    StandinWrongPassword = 7,     // channel password
    StandinBadArgument = 8,       // null pointer or bad size
};

const char* StandinResultText(int32_t result);
