// The simulated voice client behind the entry points: its configuration, its
// connection and the channel it is in. One per process, started by the first
// call into the library.
#pragma once

#include <cstdint>
#include <string>

#include "StandinConfig.h"

struct StandinClientState {
    StandinConfig Config;
    bool Connected = false;
    std::string ServerAddress;
    std::string Nickname;
    int32_t CurrentChannelId = 0;  // 0: in no channel
    int32_t LastResult = 0;        // what tsrGetLastError describes
};

extern StandinClientState StandinClient;

// Starts the client if this is the first call, waits out the scripted delay
// and applies the entry's script. True when the script answers this call,
// with its result in `result`; the entry then does nothing else.
bool BeginStandinCall(StandinEntry entry, int32_t& result);

// Logs "<entry>(<arguments>) = <result>[ <detail>]" and remembers the result.
int32_t FinishStandinCall(StandinEntry entry, const std::string& arguments, int32_t result,
                          const std::string& detail = "");

// A text argument as the log shows it: quoted, or null.
std::string QuotedText(const char* text);
// The log shows what was asked but never a password: whether one was right
// shows in the call's result instead.
std::string MaskedSecret(const char* secret);
std::string MaskedUrl(const char* url);

// The channel with this id, or null.
const StandinChannel* FindStandinChannel(int32_t channelId);
