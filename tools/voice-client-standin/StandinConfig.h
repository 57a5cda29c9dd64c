// The stand-in's servers, channels and test script, read once from its
// configuration file (format in README.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The nine entry points, in the order the gauge module looks them up.
enum StandinEntry {
    EntryConnect,
    EntrySwitchChannelName,
    EntrySwitchChannelId,
    EntryGetChannelInfoById,
    EntryGetChannels,
    EntrySendTextMessage,
    EntryGetLastError,
    EntryDisconnect,
    EntryGetServerInfo,
    StandinEntryCount
};

extern const char* const StandinEntryNames[StandinEntryCount];

struct StandinServer {
    std::string Address;    // "host:port", compared byte for byte with the URL's
    std::string LoginName;  // empty: any login, or none, is accepted
    std::string Password;
};

struct StandinChannel {
    int32_t Id = 0;
    std::string Name;
    std::string Password;  // empty: no password
};

// Scripted answers of one entry point. A scripted call does nothing but log
// and return its result: it changes no state and writes no record.
struct StandinScript {
    int FailuresLeft = 0;
    int32_t FailureResult = 1;
    bool HasFixedResult = false;
    int32_t FixedResult = 0;
};

// The fields of the gauge module's shared state block, in its order.
enum StandinSharedField {
    SharedPanelStateField,
    SharedExternalLampField,
    SharedNextStateField,
    SharedLastToken23Field,
    SharedLastFrequencyField,
    SharedRetunePendingField,
    SharedChannelScanLimitField,
    StandinSharedFieldCount
};

extern const char* const StandinSharedFieldNames[StandinSharedFieldCount];

// What another program does to the loaded Kestrune.gau while the module waits
// inside an entry point: done at every call of that entry, before its work.
struct StandinDuringAction {
    StandinEntry Entry = StandinEntryCount;
    bool CallsSetKestrune = false;  // else stores Value into Field, unless it pauses
    std::string PauseName;          // not empty: waits, the events NAME-paused and NAME-go its hook
    StandinSharedField Field = StandinSharedFieldCount;
    int32_t Value = 0;
};

struct StandinConfig {
    std::vector<StandinServer> Servers;
    std::vector<StandinChannel> Channels;  // in file order; the first is where a connect lands
    StandinScript Scripts[StandinEntryCount];
    unsigned DelayMilliseconds = 0;
    std::vector<StandinDuringAction> DuringActions;
    bool NotesChannelRecords = false;  // log the bytes each tsrGetChannelInfoByID is handed
    std::vector<std::string> Problems;  // lines that were not understood, for the log
};

// Reads the file; a missing file gives an empty config and one problem.
StandinConfig LoadStandinConfig(const std::string& path);

// The entry with this name ("tsrConnect"...), or StandinEntryCount.
StandinEntry StandinEntryNamed(const std::string& name);
