// Faults the real module must survive, on the stand-in voice client under
// Wine, driven through the panel host as the simulator drives it. Each case
// runs in a process of its own, because the library is bound once per process.
//
// Usage: kestrune-fault-test MODULE STANDIN_DIR CASE
//   library-absent     no TSRemote.dll to be found; then STANDIN_DIR is made available
//   every-call-fails   every call of the first retune fails, then the fault is gone
//   slow               every library call takes 150 ms
//   registry-afresh    the channel entry changes and disappears between retunes

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/wine/common/PanelWorld.h"
#include "tests/wine/common/WineCheck.h"

namespace {

const char* const kChannelKey = "124.50";
const int32_t kChannelFrequency = 0x2450;
const char* const kStandinChannels =
    "server 127.0.0.1:8767\n"
    "server 127.0.0.1:8768 pilot secret\n"
    "channel 1 Lobby\n"
    "channel 2 Tower\n"
    "channel 3 Approach\n";
// A pause is 500 ms: a retune below this made none.
const double kWithoutPause = 0.45;

volatile int32_t* Fields = nullptr;
std::string LogPath;
size_t LogSeen = 0;

// The stand-in's log lines since the last call.
std::string NewLogLines()
{
    std::string log = ReadTextFile(LogPath);
    std::string fresh = log.size() > LogSeen ? log.substr(LogSeen) : "";
    LogSeen = log.size();
    return fresh;
}

// Requests a retune at the channel's frequency and asks for the tuner
// tooltip, which carries it out; returns the tooltip's argument.
std::string Retune(const char* label, double& seconds)
{
    FrameResult frame = RequestRetune(Fields, kChannelFrequency);
    ok(frame.Ran && frame.Tuner == 1.0, "%s: frame before the retune: %s, image %g", label, frame.Error.c_str(),
       frame.Tuner);
    ok(Fields[FieldRetunePending] == 1 && Fields[FieldPanelState] == kPanelNotConnected, "%s: no retune pending (%ld, %ld)", label,
       static_cast<long>(Fields[FieldRetunePending]), static_cast<long>(Fields[FieldPanelState]));
    LARGE_INTEGER start = Now();
    std::string status = TunerStatus();
    seconds = SecondsSince(start);
    return status;
}

// The outcome of a retune: its text, the state it leaves, and the lamp at the next frame.
void ExpectOutcome(const char* label, const std::string& status, const char* wantText, int32_t wantNextState)
{
    ok(status == wantText, "%s: status \"%s\", want \"%s\"", label, status.c_str(), wantText);
    ok(Fields[FieldPanelState] == kPanelSettled && Fields[FieldRetunePending] == 0 && Fields[FieldNextState] == wantNextState,
       "%s: PanelState %ld, RetunePending %ld, NextState %ld, want 2, 0, %ld", label,
       static_cast<long>(Fields[FieldPanelState]), static_cast<long>(Fields[FieldRetunePending]),
       static_cast<long>(Fields[FieldNextState]), static_cast<long>(wantNextState));
    FrameResult frame = RunFrame(true, kChannelFrequency);
    ok(frame.Ran && frame.Tuner == wantNextState, "%s: next frame %s, image %g, want %ld", label,
       frame.Error.c_str(), frame.Tuner, static_cast<long>(wantNextState));
}

// The panel goes on: frames with both tooltips, the lamp and text steady, nothing retuned.
void RunFramesAfterwards(const char* label, const char* wantText, double wantImage)
{
    const int kFrames = 300;
    int steady = 0;
    for (int i = 0; i < kFrames; ++i) {
        FrameResult frame = RunFrame(true, kChannelFrequency);
        std::string status = TunerStatus();
        std::string lamp = LampStatus();
        if (frame.Ran && frame.Tuner == wantImage && status == wantText && lamp.rfind("Power On", 0) == 0)
            ++steady;
    }
    ok(steady == kFrames, "%s: %d of %d later frames steady", label, steady, kFrames);
    ok(PanelServiceErrors().empty(), "%s: panel host saw %u errors", label,
       static_cast<unsigned>(PanelServiceErrors().size()));
    ok(NewLogLines().empty(), "%s: the library was called by frames or idle tooltips", label);
    ClearPanelServiceLog();
}

void ConfigureStandinWith(const std::string& extraLines)
{
    std::string folder = OwnTemporaryFolder("faults");
    LogPath = folder + "TSRemote.log";
    LogSeen = 0;
    ok(UseStandinFiles(folder + "TSRemote.ini", std::string(kStandinChannels) + extraLines, LogPath),
       "cannot write the stand-in's configuration in %s", folder.c_str());
}

void LibraryAbsent(const char* standinDir)
{
    ConfigureStandinWith("");
    double seconds = 0;
    std::string status = Retune("absent", seconds);
    ExpectOutcome("absent", status, "Power-D:(-3)Msg:TSRemote.dll", kPanelNotConnected);
    RunFramesAfterwards("absent", "Power-D:(-3)Msg:TSRemote.dll", 1.0);

    ok(SetDllDirectoryA(standinDir), "SetDllDirectoryA(%s) failed", standinDir);
    status = Retune("library now there", seconds);
    ExpectOutcome("library now there", status, "Power-Connected", kPanelSettled);
    std::string log = NewLogLines();
    ok(CountOccurrences(log, "tsrConnect(") == 1 && CountOccurrences(log, "tsrSwitchChannelID(1, ") == 1,
       "library now there: log\n%s", log.c_str());
    RunFramesAfterwards("library now there", "Power-Connected", 2.0);
}

// Every call the first retune makes fails: the connect, the five server
// checks and the ten disconnects of its closing reset; after those the
// stand-in answers again.
void EveryCallFails(const char* standinDir)
{
    ok(SetDllDirectoryA(standinDir), "SetDllDirectoryA(%s) failed", standinDir);
    ConfigureStandinWith("fail tsrConnect 1 9\nfail tsrGetServerInfo 5 9\nfail tsrDisconnect 10 9\n");

    double seconds = 0;
    std::string status = Retune("failing", seconds);
    ExpectOutcome("failing", status, "Power-D:(-5)Msg:Check", kPanelNotConnected);
    // Fifteen pauses: five after the checks, ten after the disconnects.
    ok(seconds >= 7.4 && seconds < 9.0, "failing: took %.3f s, want 7.5 s of pauses", seconds);
    std::string log = NewLogLines();
    ok(CountOccurrences(log, "(scripted)") == 16 && CountOccurrences(log, "tsrConnect(") == 1 &&
       CountOccurrences(log, "tsrGetServerInfo(") == 5 && CountOccurrences(log, "tsrDisconnect(") == 10,
       "failing: log\n%s", log.c_str());
    RunFramesAfterwards("failing", "Power-D:(-5)Msg:Check", 1.0);

    status = Retune("answering again", seconds);
    ExpectOutcome("answering again", status, "Power-Connected", kPanelSettled);
    ok(seconds < kWithoutPause, "answering again: took %.3f s, a pause was made", seconds);
    NewLogLines();
    RunFramesAfterwards("answering again", "Power-Connected", 2.0);
}

// A slow library stretches the retune by its own call time and nothing
// more: no call is retried, and frames do not wait on it.
void SlowLibrary(const char* standinDir)
{
    const double kDelay = 0.150;
    ok(SetDllDirectoryA(standinDir), "SetDllDirectoryA(%s) failed", standinDir);
    ConfigureStandinWith("delay 150\n");

    double seconds = 0;
    std::string status = Retune("slow, first", seconds);
    ExpectOutcome("slow, first", status, "Power-Connected", kPanelSettled);
    // Connect, server check, one channel query, switch; nothing to disconnect yet.
    ok(seconds >= 4 * kDelay && seconds < 4 * kDelay + kWithoutPause, "slow, first: took %.3f s", seconds);
    NewLogLines();

    LARGE_INTEGER start = Now();
    RunFramesAfterwards("slow, first", "Power-Connected", 2.0);
    double framesSeconds = SecondsSince(start);
    ok(framesSeconds < kDelay, "slow: 300 frames took %.3f s, longer than one library call", framesSeconds);

    status = Retune("slow, again", seconds);
    ExpectOutcome("slow, again", status, "Power-Connected", kPanelSettled);
    ok(seconds >= 5 * kDelay && seconds < 5 * kDelay + kWithoutPause, "slow, again: took %.3f s", seconds);
}

// Nothing of the channel table is kept between retunes.
void RegistryReadAfresh(const char* standinDir)
{
    ok(SetDllDirectoryA(standinDir), "SetDllDirectoryA(%s) failed", standinDir);
    ConfigureStandinWith("");

    double seconds = 0;
    std::string status = Retune("entry as written", seconds);
    ExpectOutcome("entry as written", status, "Power-Connected", kPanelSettled);
    std::string log = NewLogLines();
    ok(CountOccurrences(log, "connected to 127.0.0.1:8767") == 1 && CountOccurrences(log, "tsrSwitchChannelID(1, ") == 1,
       "entry as written: log\n%s", log.c_str());

    PlantedEntry changed = ChannelEntryAt(kChannelKey);
    changed.Port = "8768";
    changed.LoginName = "pilot";
    changed.Password = "secret";
    changed.ChannelName = "Approach";
    std::string error;
    ok(WriteChannelEntry(changed, error), "cannot change the entry: %s", error.c_str());
    status = Retune("entry changed", seconds);
    ExpectOutcome("entry changed", status, "Power-Connected", kPanelSettled);
    log = NewLogLines();
    ok(CountOccurrences(log, "connected to 127.0.0.1:8768") == 1 && CountOccurrences(log, "tsrSwitchChannelID(3, ") == 1,
       "entry changed: log\n%s", log.c_str());

    ok(DeleteChannelEntry(kChannelKey, error), "cannot remove the entry: %s", error.c_str());
    status = Retune("entry removed", seconds);
    ExpectOutcome("entry removed", status, "Power-D:(-2)Msg:ROK:2", kPanelNotConnected);
    log = NewLogLines();
    ok(CountOccurrences(log, "tsrConnect(") == 0, "entry removed: connected anyway\n%s", log.c_str());
    RunFramesAfterwards("entry removed", "Power-D:(-2)Msg:ROK:2", 1.0);

    ok(WriteChannelEntry(ChannelEntryAt(kChannelKey), error), "cannot write the entry again: %s", error.c_str());
    status = Retune("entry back", seconds);
    ExpectOutcome("entry back", status, "Power-Connected", kPanelSettled);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::printf("usage: %s MODULE STANDIN_DIR CASE\n", argv[0]);
        return 2;
    }
    const char* standinDir = argv[2];
    std::string testCase = argv[3];
    std::string error;
    if (!ok(LoadPanelModule(argv[1], error), "cannot load the module: %s", error.c_str()))
        return WineCheckSummary();
    Fields = SharedFieldsOf(PanelModuleHandle());
    if (!ok(Fields != nullptr, "the module has no .shared section"))
        return WineCheckSummary();
    ok(WriteChannelEntry(ChannelEntryAt(kChannelKey), error), "cannot write the entry: %s", error.c_str());

    if (testCase == "library-absent")
        LibraryAbsent(standinDir);
    else if (testCase == "every-call-fails")
        EveryCallFails(standinDir);
    else if (testCase == "slow")
        SlowLibrary(standinDir);
    else if (testCase == "registry-afresh")
        RegistryReadAfresh(standinDir);
    else
        ok(false, "unknown case %s", testCase.c_str());

    DeleteChannelEntry(kChannelKey, error);
    return WineCheckSummary();
}
