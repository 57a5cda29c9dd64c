// The tuning road on the built Kestrune.gau: the tuner driven through its
// records by the panel host, the channel table in Wine's registry, and the
// TSRemote.dll stand-in found by the standard DLL search. Binding happens
// once per process, so each case is a process of its own.
// Usage: kestrune-tuning-road-test CASE MODULE_FILE STANDIN_DIR WORK_DIR
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "state/PanelStates.h"
#include "tests/common/VoiceClientEntries.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/tuning/TuningRoadCases.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

namespace {

const char* const kLobbyConfig =
    "server 127.0.0.1:8767\n"
    "channel 1 Lobby\n"
    "channel 2 Tower tw\n";

PlantedEntry Entry(const char* key, const char* port, const char* channelName, const char* channelPassword)
{
    PlantedEntry entry;
    entry.Key = key;
    entry.IpAddress = "127.0.0.1";
    entry.Port = port;
    entry.Password = "unsent";
    entry.CallSign = "KES123";
    entry.ChannelName = channelName;
    entry.ChannelPassword = channelPassword;
    return entry;
}

// A scan begins at id 1 with the record's five leading fields cleared; what
// the module hands on later calls is what the library last wrote there.
void CheckScansBeganCleared(const TuningCase& tuning, size_t scans)
{
    const std::string firstOfScan = "record handed to tsrGetChannelInfoByID(1): ";
    std::string cleared;
    for (int i = 0; i < 20; ++i)
        cleared += i == 0 ? "00" : " 00";
    size_t seen = 0;
    for (const std::string& line : StandinLogCalls(tuning.LogPath)) {
        if (line.compare(0, firstOfScan.size(), firstOfScan) != 0)
            continue;
        ++seen;
        ok(line.compare(firstOfScan.size(), cleared.size(), cleared) == 0,
           "scan %u began with leading bytes not cleared: %s", unsigned(seen), line.c_str() + firstOfScan.size());
    }
    ok(seen == scans, "%u scans began at id 1, wanted %u", unsigned(seen), unsigned(scans));
}

// Power on with COM 122.80, turn to 123.45, point at the tuner: connected and
// switched, green at the next frame; power off resets; power on at a channel
// behind an account tunes again.
void RunMainRoad(TuningCase& tuning)
{
    const std::string config =
        "server 127.0.0.1:8767\n"
        "server 127.0.0.1:8770 pilot secret\n"
        "channel 1 Lobby\n"
        "channel 2 Tower tw\n"
        "channel 3 Approach apr\n"
        "channel 4 Approach    # the lowest id of a name wins, so never asked\n"
        "note records\n";
    PlantedEntry account = Entry("126.30", "8770", "Tower", "tw");
    account.LoginName = "pilot";
    account.Password = "secret";
    account.CallSign = "KES-9";
    if (!StartTuningCase(tuning, config, tuning.StandinDir) ||
        !AddChannelEntry(tuning, Entry("123.45", "8767", "Approach", "apr")) || !AddChannelEntry(tuning, account))
        return;
    double ms = 0;

    CheckImage(TunerFrame(true, 0x2280), kRed, "power on at 122.80");
    CheckImage(TunerFrame(true, 0x2345), kRed, "turned to 123.45");
    CheckHover(HoverTuner(&ms), "Status: Power-Connected", ms, "pointing at the tuner");
    std::vector<std::string> calls = NewStandinCalls(tuning);
    CheckSequence(calls,
                  "tsrConnect tsrGetServerInfo tsrGetChannelInfoByID tsrGetChannelInfoByID tsrGetChannelInfoByID "
                  "tsrSwitchChannelID",
                  "tuning 123.45");
    // No login name: the short form, and the password stays home.
    CheckCall(calls, "tsrConnect(\"teamspeak://127.0.0.1:8767?Nickname=KES123\") = 0", "tuning 123.45");
    CheckCall(calls, "tsrGetChannelInfoByID(3, non-null, null, null) = 0 \"Approach\"", "tuning 123.45");
    CheckCall(calls, "tsrSwitchChannelID(3, \"********\") = 0 now in 3 Approach", "tuning 123.45");
    CheckImage(TunerFrame(true, 0x2345), kGreen, "the frame after tuning");
    CheckHover(HoverTuner(&ms), "Status: Power-Connected", ms, "pointing again");
    CheckSequence(NewStandinCalls(tuning), "", "pointing again, nothing pending");
    CheckImage(TunerFrame(true, 0x2345), kGreen, "a later frame");

    CheckImage(TunerFrame(false, 0x2345), kGrey, "power off");
    CheckHover(HoverTuner(&ms), "Status: Power Off", ms, "pointing while off");
    calls = NewStandinCalls(tuning);
    CheckSequence(calls, "tsrDisconnect", "the power-off reset");
    CheckCall(calls, "tsrDisconnect() = 0 left 127.0.0.1:8767", "the power-off reset");
    CheckImage(TunerFrame(false, 0x2630), kGrey, "turned to 126.30 while off");

    CheckImage(TunerFrame(true, 0x2630), kRed, "power back on at 126.30");
    CheckHover(HoverTuner(&ms), "Status: Power-Connected", ms, "tuning 126.30");
    calls = NewStandinCalls(tuning);
    CheckSequence(calls,
                  "tsrDisconnect tsrConnect tsrGetServerInfo tsrGetChannelInfoByID tsrGetChannelInfoByID "
                  "tsrSwitchChannelID",
                  "tuning 126.30");
    CheckCall(calls, "tsrConnect(\"teamspeak://127.0.0.1:8770?Loginname=pilot?Password=********?Nickname=KES-9\") = 0",
              "tuning 126.30");
    CheckCall(calls, "tsrSwitchChannelID(2, \"********\") = 0 now in 2 Tower", "tuning 126.30");
    CheckImage(TunerFrame(true, 0x2630), kGreen, "the frame after tuning 126.30");
    CheckScansBeganCleared(tuning, 2);
}

// The library is missing: the failure is shown and the tuner stays red; once
// the library can be found, the next frequency change tunes.
void RunFailureFlight(TuningCase& tuning)
{
    if (!StartTuningCase(tuning, kLobbyConfig, tuning.WorkDir) ||
        !AddChannelEntry(tuning, Entry("124.10", "8767", "Tower", "tw")) ||
        !AddChannelEntry(tuning, Entry("124.15", "8767", "Tower", "tw")))
        return;
    double ms = 0;
    CheckImage(TunerFrame(true, 0x2410), kRed, "power on at 124.10");
    CheckHover(HoverTuner(&ms), "Status: Power-D:(-3)Msg:TSRemote.dll", ms, "no library");
    ok(!VoiceLibraryLoaded(), "a TSRemote.dll was loaded from somewhere");
    CheckImage(TunerFrame(true, 0x2410), kRed, "the frame after the failure");
    CheckHover(HoverTuner(&ms), "Status: Power-D:(-3)Msg:TSRemote.dll", ms, "pointing again keeps the text");
    CheckImage(TunerFrame(true, 0x2410), kRed, "a later frame");

    if (!UseDllFolder(tuning.StandinDir))
        return;
    CheckImage(TunerFrame(true, 0x2415), kRed, "turned to 124.15");
    CheckHover(HoverTuner(&ms), "Status: Power-Connected", ms, "the load is tried again");
    std::vector<std::string> calls = NewStandinCalls(tuning);
    CheckSequence(calls, "tsrConnect tsrGetServerInfo tsrGetChannelInfoByID tsrGetChannelInfoByID tsrSwitchChannelID",
                  "tuning 124.15");
    CheckCall(calls, "tsrSwitchChannelID(2, \"********\") = 0", "tuning 124.15");
    CheckImage(TunerFrame(true, 0x2415), kGreen, "the frame after tuning 124.15");
}

// Frequencies without a key and entries that cannot be read: shown with
// their codes, and the library is never loaded.
void RunRegistryRefusals(TuningCase& tuning)
{
    PlantedEntry withoutCallSign = Entry("125.05", "8767", "Tower", "tw");
    withoutCallSign.LeftOut = "CallSign";
    PlantedEntry withoutPort = Entry("125.10", "8767", "Tower", "tw");
    withoutPort.LeftOut = "Port";
    PlantedEntry withoutPassword = Entry("125.15", "8767", "Tower", "tw");
    withoutPassword.LeftOut = "Password";
    std::string error;
    if (!StartTuningCase(tuning, kLobbyConfig, tuning.StandinDir) || !AddChannelEntry(tuning, withoutCallSign) ||
        !AddChannelEntry(tuning, withoutPort) || !AddChannelEntry(tuning, withoutPassword) ||
        !ok(DeleteChannelEntry("125.00", error), "%s", error.c_str()))
        return;

    struct Refusal {
        uint32_t Bcd;
        const char* What;
        const char* TextStart;  // after "Status: "
        const char* TextEnd;
        size_t LongestDiagnostic;  // characters after TextStart; 0 for no limit
    };
    const Refusal refusals[] = {
        // The refused key's text is the implementer's, within the key buffer's 15 characters.
        {0x1795, "117.95, below the band", "Power-D:(-1)Msg:", "", 15},
        {0x3698, "136.98, above the band", "Power-D:(-1)Msg:", "", 15},
        {0x2500, "125.00, no entry", "Power-D:(-2)Msg:ROK:2", "", 0},
        {0x2505, "125.05 without CallSign", "Power-D:(-2)Msg:NN:2 ", "", 0},
        {0x2510, "125.10 without Port", "Power-D:(-2)Msg:P:2 ", " (127.0.0.1)", 0},
        {0x2515, "125.15 without Password", "Power-D:(-2)Msg:PW:2 ", " ()", 0},
    };
    for (const Refusal& refusal : refusals) {
        double ms = 0;
        CheckImage(TunerFrame(true, refusal.Bcd), kRed, refusal.What);
        std::string text = HoverTuner(&ms);
        std::printf("%s: %s\n", refusal.What, text.c_str());
        std::string start = std::string("Status: ") + refusal.TextStart;
        std::string end = refusal.TextEnd;
        ok(text.compare(0, start.size(), start) == 0 && text.size() >= start.size() + end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0,
           "%s: tooltip '%s', wanted '%s...%s'", refusal.What, text.c_str(), start.c_str(), end.c_str());
        ok(refusal.LongestDiagnostic == 0 || text.size() - start.size() <= refusal.LongestDiagnostic,
           "%s: the diagnostic '%s' is longer than the 15 characters of a key buffer", refusal.What,
           text.c_str() + start.size());
        ok(ms < kWithoutPause, "%s: the tooltip took %.0f ms", refusal.What, ms);
        CheckImage(TunerFrame(true, refusal.Bcd), kRed, refusal.What);
    }
    ok(!VoiceLibraryLoaded(), "TSRemote.dll was loaded although no entry was ever read");
    CheckSequence(NewStandinCalls(tuning), "", "refusals");
}

// What the run after a failed bind shows, by entry point in lookup order.
struct AfterMissingEntry {
    const char* LaterText;   // the next run's: the bind now succeeds, the connect meets the gaps
    const char* Sequence;    // what the stand-in sees over both runs
};

const AfterMissingEntry kAfterMissingEntries[VoiceClientEntryCount] = {
    {"None", ""},  // without tsrConnect nothing is called, and the connect writes no text
    {"Check", "tsrConnect"},
    {"Check", "tsrConnect"},
    {"Check", "tsrConnect"},
    {"Check", "tsrConnect"},
    {"Check", "tsrConnect"},
    {"Check", "tsrConnect"},
    {"Check", "tsrConnect"},
    // tsrDisconnect comes before the gap: the closing disconnect of each run, and the second run's opening one.
    {"Check", "tsrDisconnect tsrDisconnect tsrConnect tsrDisconnect"},
};

const int kSteadyFrames = 300;

// A library without one entry point: the bind fails with its text; the next
// run finds the library bound and stops at the missing entry points, at once.
// Either way the panel goes on steady and red, and frames call nothing.
void RunBindWithout(TuningCase& tuning, int index)
{
    const VoiceClientEntryName& missing = kVoiceClientEntries[index];
    const AfterMissingEntry& after = kAfterMissingEntries[index];
    char keyA[8], keyB[8];
    std::snprintf(keyA, sizeof keyA, "128.%d0", index);
    std::snprintf(keyB, sizeof keyB, "128.%d5", index);
    const uint32_t bcdA = 0x2800 + (index << 4), bcdB = bcdA + 5;
    if (!StartTuningCase(tuning, kLobbyConfig, tuning.StandinDir + "\\without-" + missing.Name) ||
        !AddChannelEntry(tuning, Entry(keyA, "8767", "Lobby", "")) ||
        !AddChannelEntry(tuning, Entry(keyB, "8767", "Lobby", "")))
        return;
    double ms = 0;
    const std::string firstText = std::string("Status: Power-D:(-3)Msg:") + missing.MissingText;
    CheckImage(TunerFrame(true, bcdA), kRed, keyA);
    CheckHover(HoverTuner(&ms), firstText, ms, keyA);
    CheckSettledAfterRetune(kPanelNotConnected, keyA);
    ok(VoiceLibraryLoaded(), "the library was unloaded after the failed bind");
    CheckSteadyFrames(bcdA, kRed, firstText, kSteadyFrames, keyA);

    const std::string laterText = std::string("Status: Power-D:(-5)Msg:") + after.LaterText;
    CheckImage(TunerFrame(true, bcdB), kRed, keyB);
    CheckHover(HoverTuner(&ms), laterText, ms, keyB);
    CheckSettledAfterRetune(kPanelNotConnected, keyB);
    CheckSteadyFrames(bcdB, kRed, laterText, kSteadyFrames, keyB);
    CheckSequence(NewStandinCalls(tuning), after.Sequence, missing.Name);
}

// When the stand-in logged each call of one entry point, in milliseconds since it started.
std::vector<unsigned long> StampsOf(const TuningCase& tuning, const char* entry)
{
    std::vector<std::string> lines = StandinLogCalls(tuning.LogPath);
    std::vector<unsigned long> times = StandinLogTimes(tuning.LogPath);
    std::vector<unsigned long> stamps;
    for (size_t i = 0; i < lines.size() && i < times.size(); ++i)
        if (lines[i].compare(0, std::strlen(entry) + 1, std::string(entry) + "(") == 0)
            stamps.push_back(times[i]);
    return stamps;
}

void CheckPausesBetween(const std::vector<unsigned long>& stamps, const char* what)
{
    for (size_t i = 1; i < stamps.size(); ++i)
        ok(stamps[i] - stamps[i - 1] >= 450, "%s: %lu ms between attempts %u and %u, wanted a 500 ms pause", what,
           stamps[i] - stamps[i - 1], unsigned(i), unsigned(i + 1));
}

// The registry names a server the client does not accept: the connection
// check fails five times, with a pause after each.
void RunCheckFails(TuningCase& tuning)
{
    if (!StartTuningCase(tuning, kLobbyConfig, tuning.StandinDir) ||
        !AddChannelEntry(tuning, Entry("129.00", "9999", "Lobby", "")))
        return;
    CheckImage(TunerFrame(true, 0x2900), kRed, "129.00");
    double ms = 0;
    std::string text = HoverTuner(&ms);
    ok(text == "Status: Power-D:(-5)Msg:Check", "129.00: tooltip '%s'", text.c_str());
    ok(ms >= 2400, "five failed checks took %.0f ms, wanted five pauses of 500 ms", ms);
    std::vector<std::string> calls = NewStandinCalls(tuning);
    CheckSequence(calls,
                  "tsrConnect tsrGetServerInfo tsrGetServerInfo tsrGetServerInfo tsrGetServerInfo tsrGetServerInfo "
                  "tsrDisconnect",
                  "129.00");
    CheckCall(calls, "tsrConnect(\"teamspeak://127.0.0.1:9999?Nickname=KES123\") = 3", "129.00");
    std::vector<unsigned long> checks = StampsOf(tuning, "tsrGetServerInfo");
    std::vector<unsigned long> disconnect = StampsOf(tuning, "tsrDisconnect");
    if (!checks.empty() && !disconnect.empty())
        checks.push_back(disconnect.back());  // the fifth failure is followed by its pause, too
    CheckPausesBetween(checks, "connection check");
    CheckImage(TunerFrame(true, 0x2900), kRed, "the frame after the failure");
}

// The channel password is wrong: five refused switches, then the client that
// the connect had connected is disconnected again. The connection check
// succeeds on its second call.
void RunSwitchFails(TuningCase& tuning)
{
    const std::string config = std::string(kLobbyConfig) + "fail tsrGetServerInfo 1 9\n";
    if (!StartTuningCase(tuning, config, tuning.StandinDir) ||
        !AddChannelEntry(tuning, Entry("129.10", "8767", "Tower", "wrong")))
        return;
    CheckImage(TunerFrame(true, 0x2910), kRed, "129.10");
    double ms = 0;
    std::string text = HoverTuner(&ms);
    ok(text == "Status: Power-D:(-6)Msg:(Tower)(Tower)", "129.10: tooltip '%s'", text.c_str());
    ok(ms >= 2900, "one failed check and five failed switches took %.0f ms, wanted six pauses", ms);
    std::vector<std::string> calls = NewStandinCalls(tuning);
    CheckSequence(calls,
                  "tsrConnect tsrGetServerInfo tsrGetServerInfo tsrGetChannelInfoByID tsrGetChannelInfoByID "
                  "tsrSwitchChannelID tsrSwitchChannelID tsrSwitchChannelID tsrSwitchChannelID tsrSwitchChannelID "
                  "tsrDisconnect",
                  "129.10");
    int refused = 0;
    for (const std::string& call : calls)
        refused += call == "tsrSwitchChannelID(2, \"********\") = 7";
    ok(refused == 5, "%d switches refused for the wrong password, wanted 5:%s", refused, JoinedCalls(calls).c_str());
    CheckCall(calls, "tsrDisconnect() = 0 left 127.0.0.1:8767", "129.10");
    CheckPausesBetween(StampsOf(tuning, "tsrSwitchChannelID"), "channel switch");
    CheckImage(TunerFrame(true, 0x2910), kRed, "the frame after the failure");
}

bool RunCase(TuningCase& tuning)
{
    if (tuning.Name == "main_road")
        RunMainRoad(tuning);
    else if (tuning.Name == "failure_flight")
        RunFailureFlight(tuning);
    else if (tuning.Name == "registry_refusals")
        RunRegistryRefusals(tuning);
    else if (tuning.Name == "registry_values")
        RunRegistryValues(tuning);
    else if (tuning.Name == "shared_block_during_connect")
        RunSharedBlockDuringConnect(tuning);
    else if (tuning.Name == "check_fails")
        RunCheckFails(tuning);
    else if (tuning.Name == "switch_fails")
        RunSwitchFails(tuning);
    else {
        for (int i = 0; i < VoiceClientEntryCount; ++i)
            if (tuning.Name == std::string("bind_without_") + kVoiceClientEntries[i].Name) {
                RunBindWithout(tuning, i);
                return true;
            }
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::printf("usage: %s CASE MODULE_FILE STANDIN_DIR WORK_DIR\n", argv[0]);
        return 2;
    }
    TuningCase tuning;
    tuning.Name = argv[1];
    tuning.ModuleFile = WindowsPath(argv[2]);
    tuning.StandinDir = WindowsPath(argv[3]);
    tuning.WorkDir = WindowsPath(argv[4]);
    if (!RunCase(tuning)) {
        std::printf("unknown case %s\n", argv[1]);
        return 2;
    }
    FinishTuningCase(tuning);
    return WineCheckSummary();
}
