// A voice client library for native tests, registered in FakeWin32 as
// "TSRemote.dll". Each entry point logs "<name> <arguments>" into
// FakeWin32.Calls and answers from a per-entry queue of results (then 0).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

struct FakeVoiceClientState {
    std::map<std::string, std::deque<int32_t>> Results;  // by entry name, consumed in order
    std::map<int32_t, std::string> ChannelNames;         // by channel id
    // Written as the record's 32 name bytes with no terminator, for these ids.
    std::map<int32_t, std::string> UnterminatedNames;
};

extern FakeVoiceClientState FakeVoiceClient;

// Registers the library with all nine entry points but those named in `missing`
// (comma separated, e.g. "tsrGetServerInfo"), and clears the fake's script.
void InstallFakeVoiceClient(const std::string& missing = "");

// Queues `count` copies of `result` for an entry point.
void QueueVoiceClientResults(const std::string& entryName, int32_t result, int count = 1);
