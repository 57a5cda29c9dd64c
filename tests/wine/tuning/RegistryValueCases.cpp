// Channel values as Wine's registry delivers them when they were not written
// by the channel tool: without terminator, at the 64-byte limit, empty with no
// bytes at all, of another type, missing. Each row is one retune through the
// built module; what the tooltip says and what the voice client received are
// what the real RegQueryValueExA made of the stored bytes.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/tuning/TuningRoadCases.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

namespace {

// Port 876 is listed as a second server because the 130.40 row ends up there: its stored bytes
// read "8767" and lose the last one.
const char* const kConfig =
    "server 127.0.0.1:8767\n"
    "server 127.0.0.1:876\n"
    "channel 1 Lobby\n"
    "channel 2 Tower\n";

const std::string kConnected = "Status: Power-Connected";
const std::string kUrlStart = "tsrConnect(\"teamspeak://127.0.0.1:";

// One row: the value to put into a channel entry, and what the tooltip and the voice client must
// show after one retune to it.
struct StoredValue {
    const char* Key;
    // The key's digits without the leading 1: 130.05 is 0x3005.
    uint32_t Bcd;
    const char* What;
    // When Missing is set, this is the value left out of the entry.
    const char* ValueName;
    DWORD Type;
    std::string Bytes;        // exactly what is stored
    bool Missing;             // the value is not stored at all
    std::string Tooltip;
    std::string ConnectCall;  // the tsrConnect line's start; empty: no connect was made
    const char* SwitchCall;   // a tsrSwitchChannelID line's start; null: no switch was made
};

// The four bytes as they lie in memory, low byte first on x86: 8767 is 0x223F and gives 3F 22 00
// 00.
std::string Dword(uint32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

// std::string counts the added zero in its size, so 63 characters become 64 bytes to store.
std::string WithTerminator(const std::string& text)
{
    return text + '\0';
}

// 62 'N' and a last character that shows whether it was kept.
const std::string kNames63 = std::string(62, 'N') + 'Z';
// Fills the 64 bytes exactly without a terminator; with one it takes 65, one more than the limit.
const std::string kNames64 = std::string(63, 'N') + 'Z';

// The expected texts follow from the stored bytes. Without a terminator the last byte is lost:
// KES123 arrives as KES12, and the 64-byte name arrives without its 'Z'. The REG_DWORD rows are
// read as text too: 8767 has the bytes '?', '"', 0, 0, hence the odd port in that URL; 0x37363738
// is "8767" with no zero behind it and becomes 876; 0x0074696B is "kit" with its own zero and
// stays whole.
std::vector<StoredValue> Rows()
{
    const std::string nick = "?Nickname=";
    return {
        {"130.05", 0x3005, "CallSign KES123 without terminator", "CallSign", REG_SZ, "KES123", false, kConnected,
         kUrlStart + "8767" + nick + "KES12\") = 0", "tsrSwitchChannelID(1, "},
        {"130.10", 0x3010, "CallSign of 63 characters with terminator", "CallSign", REG_SZ,
         WithTerminator(kNames63), false, kConnected, kUrlStart + "8767" + nick + kNames63 + "\") = 0",
         "tsrSwitchChannelID(1, "},
        {"130.15", 0x3015, "CallSign of 64 bytes without terminator", "CallSign", REG_SZ, kNames64, false,
         kConnected, kUrlStart + "8767" + nick + kNames64.substr(0, 63) + "\") = 0", "tsrSwitchChannelID(1, "},
        {"130.20", 0x3020, "CallSign of 64 characters with terminator", "CallSign", REG_SZ, WithTerminator(kNames64),
         false, "Status: Power-D:(-2)Msg:NN:234 65 ()", "", nullptr},
        {"130.25", 0x3025, "ChannelName stored with no bytes", "ChannelName", REG_SZ, "", false, kConnected,
         kUrlStart + "8767" + nick + "KES42\") = 0", nullptr},
        {"130.30", 0x3030, "LoginName stored with no bytes, a Password beside it", "LoginName", REG_SZ, "", false,
         kConnected, kUrlStart + "8767" + nick + "KES42\") = 0", "tsrSwitchChannelID(1, "},
        {"130.35", 0x3035, "Port as REG_DWORD 8767", "Port", REG_DWORD, Dword(8767), false,
         "Status: Power-D:(-5)Msg:Check", kUrlStart + "?\"" + nick + "KES42\") = 2", nullptr},
        {"130.40", 0x3040, "Port as REG_DWORD with four non-zero bytes", "Port", REG_DWORD, Dword(0x37363738), false,
         kConnected, kUrlStart + "876" + nick + "KES42\") = 0", "tsrSwitchChannelID(1, "},
        {"130.45", 0x3045, "LoginName as REG_DWORD", "LoginName", REG_DWORD, Dword(0x0074696B), false, kConnected,
         kUrlStart + "8767?Loginname=kit?Password=********" + nick + "KES42\") = 0", "tsrSwitchChannelID(1, "},
        {"130.50", 0x3050, "LoginName as REG_BINARY of 65 bytes", "LoginName", REG_BINARY, std::string(65, 'L'),
         false, "Status: Power-D:(-2)Msg:LN:Corrupt", "", nullptr},
        {"130.55", 0x3055, "LoginName as REG_SZ of 64 characters", "LoginName", REG_SZ,
         WithTerminator(std::string(64, 'L')), false, "Status: Power-D:(-2)Msg:LN:234 65 ()", "", nullptr},
        {"130.60", 0x3060, "LoginName missing", "LoginName", REG_SZ, "", true, "Status: Power-D:(-2)Msg:LN:Corrupt",
         "", nullptr},
    };
}

// Reads the value back with room to spare: the seeding is observed, not assumed.
bool StoredAsGiven(const StoredValue& row)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, ChannelEntryPath(row.Key).c_str(), 0, KEY_QUERY_VALUE, &handle) != 0)
        return ok(false, "%s: cannot open the entry", row.What);
    // Larger than the longest row, 65 bytes, so the read back is not cut short.
    BYTE buffer[256];
    // The starting type matches no row, so a type the call left untouched cannot pass for the
    // right one.
    DWORD type = 0xdeadbeef, count = sizeof buffer;
    LONG result = RegQueryValueExA(handle, row.ValueName, nullptr, &type, buffer, &count);
    RegCloseKey(handle);
    if (row.Missing)
        return ok(result == ERROR_FILE_NOT_FOUND, "%s: the read back gives %ld", row.What, result);
    // Comparing the count as well shows a terminator that was added or dropped on the way; a row
    // stored with no bytes must give a count of 0.
    return ok(result == ERROR_SUCCESS && type == row.Type && count == row.Bytes.size() &&
                  std::string(reinterpret_cast<const char*>(buffer), count) == row.Bytes,
              "%s: read back %ld, type %lu, %lu bytes, wanted type %lu, %u bytes", row.What, result, type, count,
              row.Type, unsigned(row.Bytes.size()));
}

// Plants a complete entry first and then overwrites the one value under test, so the other values
// are ordinary ones. A missing value is left out of the entry instead, and the raw write is
// skipped. Returns false once a step or the read back has failed its check.
bool StoreRow(TuningCase& tuning, const StoredValue& row)
{
    PlantedEntry entry = ChannelEntryAt(row.Key);
    // Every row stores a password, so the URLs show when it is used: with an empty LoginName the
    // expected call has no password, with "kit" it has a masked one.
    entry.Password = "unsent";
    if (row.Missing)
        entry.LeftOut = row.ValueName;
    std::string error;
    if (!AddChannelEntry(tuning, entry) ||
        (!row.Missing && !ok(WriteRawChannelValue(row.Key, row.ValueName, row.Type, row.Bytes, error), "%s: %s",
                             row.What, error.c_str())))
        return false;
    return StoredAsGiven(row);
}

// Each kind of call must appear either not at all or exactly once, so a repeated connect or switch
// fails as well. Only the start of the logged line is compared; a failure prints the whole list of
// calls.
void CheckVoiceClient(const std::vector<std::string>& calls, const StoredValue& row)
{
    std::vector<std::string> connects = CallsTo(calls, "tsrConnect");
    if (row.ConnectCall.empty())
        ok(connects.empty(), "%s: the voice client was connected:%s", row.What, JoinedCalls(calls).c_str());
    else
        ok(connects.size() == 1 && connects[0].compare(0, row.ConnectCall.size(), row.ConnectCall) == 0,
           "%s: wanted one '%s':%s", row.What, row.ConnectCall.c_str(), JoinedCalls(calls).c_str());
    std::vector<std::string> switches = CallsTo(calls, "tsrSwitchChannelID");
    if (!row.SwitchCall)
        ok(switches.empty(), "%s: the client was switched:%s", row.What, JoinedCalls(calls).c_str());
    else
        ok(switches.size() == 1 && switches[0].compare(0, std::string(row.SwitchCall).size(), row.SwitchCall) == 0,
           "%s: wanted one '%s':%s", row.What, row.SwitchCall, JoinedCalls(calls).c_str());
}

}  // namespace

// Runs all rows in one loaded module, so the order inside the loop matters. The first frame puts
// the row's frequency on the tuner and must show red, the hover then runs the retune, and
// NewStandinCalls returns just the calls logged since the row before. The closing frame must be
// green where the connected tooltip is expected and red elsewhere.
void RunRegistryValues(TuningCase& tuning)
{
    if (!StartTuningCase(tuning, kConfig, tuning.StandinDir))
        return;
    for (const StoredValue& row : Rows()) {
        // A row that could not be stored has already failed a check; the later rows still run.
        if (!StoreRow(tuning, row))
            continue;
        CheckImage(TunerFrame(true, row.Bcd), kRed, row.What);
        const std::string text = HoverTuner();
        std::printf("%-55s %s\n", row.What, text.c_str());
        ok(text == row.Tooltip, "%s: tooltip '%s', wanted '%s'", row.What, text.c_str(), row.Tooltip.c_str());
        CheckVoiceClient(NewStandinCalls(tuning), row);
        CheckImage(TunerFrame(true, row.Bcd), row.Tooltip == kConnected ? kGreen : kRed, row.What);
    }
}
