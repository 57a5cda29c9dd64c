// Two processes on one state block: a second process calls SetKestrune in a
// tight loop, in range and out of it, while the panel runs both gauges and
// both tooltips frame after frame. No field may leave its allowed values,
// and a refused call may change nothing.
//
// Usage: kestrune-load-test MODULE STANDIN_DIR
//        kestrune-load-test MODULE setter READY DONE STOP   (the second process)

#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/PanelWorld.h"
#include "tests/wine/common/WineCheck.h"

namespace {

// The setter sets its done event at this call, and the panel's loop runs until it has both its own
// kLeastFrames and that event.
const long kLeastCalls = 100000;
const long kLeastFrames = 100000;
// Seconds, for either loop. A side that is too slow stops here and then fails its check on the
// least count, so the test ends instead of hanging.
const double kLongestRun = 60.0;
// The frequency in BCD without its leading 1: 124.60 gives the digits 2460, so 0x2460. It has to
// name the same channel as kChannelKey, or the retune finds no entry.
const int32_t kChannelFrequency = 0x2460;
const char* const kChannelKey = "124.60";

typedef int32_t (WINAPI *SetKestruneFunction)(int32_t);

// Both ends count as in range.
bool InRange(int32_t value, int32_t lowest, int32_t highest)
{
    return value >= lowest && value <= highest;
}

// The allowed values of every field; a failure names the first field out of range.
bool FieldsAllowed(volatile int32_t* fields, std::string& problem)
{
    struct Allowed { SharedField Field; const char* Name; int32_t Lowest, Highest; };
    // ChannelScanLimit has equal bounds because it must stay 30 throughout.
    const Allowed allowed[] = {
        {FieldPanelState, "PanelState", kPanelPowerOff, kPanelSetExternally},
        {FieldExternalLamp, "ExternalLamp", 0, 3},
        {FieldNextState, "NextState", kPanelNotConnected, kPanelSettled},
        {FieldRetunePending, "RetunePending", 0, 1},
        {FieldChannelScanLimit, "ChannelScanLimit", 30, 30},
    };
    for (const Allowed& a : allowed) {
        // Read once, since the other process may store between two reads; the value reported is
        // then the one that was tested.
        int32_t value = fields[a.Field];
        if (!InRange(value, a.Lowest, a.Highest)) {
            problem = std::string(a.Name) + " " + std::to_string(value);
            return false;
        }
    }
    return true;
}

// The second process. Only SetKestrune writes ExternalLamp and only this
// process calls it, so after every call ExternalLamp is the last value accepted.
int RunSetter(const char* modulePath, const char* readyName, const char* doneName, const char* stopName)
{
    // Opened, not created: the panel's process must have made the events already, and a wrong name
    // gives null, which the check below catches.
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, readyName);
    HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, doneName);
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, stopName);
    HMODULE module = LoadLibraryA(modulePath);
    auto setKestrune = reinterpret_cast<SetKestruneFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "SetKestrune")));
    volatile int32_t* fields = SharedFieldsOf(module);
    if (!ok(ready && done && stop && setKestrune && fields, "setter: cannot start (module %p)",
            static_cast<void*>(module)))
        return WineCheckSummary();

    // Half of these are refused, including the neighbours -1 and 4 and both extremes. 0x10000 has
    // zero low 16 bits: a module that cut it short would take it as 0, and ExternalLamp would go
    // from the 1 accepted just before to 0, which the loop counts.
    const int32_t values[] = {2, -1, 0, 4, INT_MIN, 3, 1, INT_MAX, 5, -100, 1, 0x10000, 3, 0};
    const long kValueCount = sizeof values / sizeof values[0];
    // A known value goes in before ready is set, so the panel starts from a lamp this process has
    // stored.
    int32_t lastAccepted = 0;
    setKestrune(lastAccepted);
    SetEvent(ready);
    long calls = 0, refusedCalls = 0, wrongResults = 0, lampChangedByRefusal = 0, lampWrong = 0,
         panelOutOfRange = 0;
    LARGE_INTEGER start = Now();
    for (;;) {
        int32_t value = values[calls % kValueCount];
        bool accepted = InRange(value, 0, 3);
        int32_t result = setKestrune(value);
        ++calls;
        if (result != (accepted ? 1 : 0))
            ++wrongResults;
        // After a refusal this must still be lastAccepted: 2 is stored, then -1 is refused, and
        // the field has to read 2.
        int32_t lamp = fields[FieldExternalLamp];
        if (accepted) {
            lastAccepted = value;
            if (lamp != value)
                ++lampWrong;
        } else {
            ++refusedCalls;
            if (lamp != lastAccepted)
                ++lampChangedByRefusal;
        }
        // The panel runs at the same time, so this look can fall in the middle of a frame, while
        // FieldsAllowed looks only between frames.
        if (!InRange(fields[FieldPanelState], kPanelPowerOff, kPanelSetExternally))
            ++panelOutOfRange;
        // Calls go on after this, so the panel is still under load while it finishes its frames.
        if (calls == kLeastCalls)
            SetEvent(done);
        // The wait and the clock are consulted only every 4096 calls to keep the loop tight. The
        // first look that can obey stop is therefore at call 102400, the first multiple of 4096
        // past 100000.
        if (calls % 4096 == 0 &&
            ((calls >= kLeastCalls && WaitForSingleObject(stop, 0) == WAIT_OBJECT_0) || SecondsSince(start) > kLongestRun))
            break;
    }
    ok(calls >= kLeastCalls, "setter: only %ld calls in %.0f s", calls, kLongestRun);
    ok(wrongResults == 0, "setter: %ld calls returned the wrong result", wrongResults);
    ok(lampChangedByRefusal == 0, "setter: %ld refused calls changed ExternalLamp", lampChangedByRefusal);
    ok(lampWrong == 0, "setter: %ld accepted calls left ExternalLamp elsewhere", lampWrong);
    ok(panelOutOfRange == 0, "setter: PanelState out of range %ld times", panelOutOfRange);
    std::printf("setter: %ld calls (%ld refused) in %.2f s\n", calls, refusedCalls, SecondsSince(start));
    return WineCheckSummary();
}

// `names` holds the three event names in the order ready, done, stop, parted by spaces; main
// expects exactly those six arguments.
bool StartSetter(const char* self, const char* modulePath, const std::string& names, ChildProcess& setter)
{
    return StartChild(Quoted(self) + " " + Quoted(modulePath) + " setter " + names, setter, ChildOutput::Inherited);
}

// The panel's side. Power goes off every 1000th frame, so the power-off
// reset and its disconnect run too; a retune that the setter's 1 lets in
// finds a configured channel and a stand-in that answers at once.
int RunPanel(const char* modulePath, const char* standinDir)
{
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string error;
    if (!ok(LoadPanelModule(modulePath, error), "cannot load the module: %s", error.c_str()))
        return WineCheckSummary();
    volatile int32_t* fields = SharedFieldsOf(PanelModuleHandle());
    if (!ok(fields != nullptr, "the module has no .shared section"))
        return WineCheckSummary();
    std::string folder = OwnTemporaryFolder("load");
    ok(WriteChannelEntry(ChannelEntryAt(kChannelKey), error), "cannot write the entry: %s", error.c_str());
    ok(UseStandinFiles(folder + "TSRemote.ini", "server 127.0.0.1:8767\nchannel 1 Lobby\n", folder + "TSRemote.log"),
       "cannot configure the stand-in in %s", folder.c_str());
    ok(SetDllDirectoryA(standinDir), "SetDllDirectoryA(%s) failed", standinDir);
    RequestRetune(fields, kChannelFrequency);
    std::string status = TunerStatus();
    ok(status == "Power-Connected", "first retune: \"%s\"", status.c_str());

    // The process id keeps two runs at the same time from sharing events.
    std::string unique = std::to_string(GetCurrentProcessId());
    std::string readyName = "KestruneLoadReady" + unique, doneName = "KestruneLoadDone" + unique,
                stopName = "KestruneLoadStop" + unique;
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, doneName.c_str());
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, stopName.c_str());
    ChildProcess setter;
    if (!ok(ready && done && stop && StartSetter(self, modulePath, readyName + " " + doneName + " " + stopName, setter),
            "cannot start the setter process"))
        return WineCheckSummary();
    ok(WaitForSingleObject(ready, 30000) == WAIT_OBJECT_0, "the setter did not get ready");

    long frames = 0, badFrames = 0, badFields = 0, badTexts = 0, lampChanges = 0, hostErrors = 0;
    std::string firstProblem;
    int32_t lastLamp = fields[FieldExternalLamp];
    LARGE_INTEGER start = Now();
    // Whichever side is done first keeps going, so the two overlap for the whole of both least
    // counts.
    while ((frames < kLeastFrames || WaitForSingleObject(done, 0) != WAIT_OBJECT_0) &&
           SecondsSince(start) < kLongestRun) {
        // `frames` is still the count before this frame, so the 1000th, 2000th and so on run with
        // the power off.
        FrameResult frame = RunFrame(frames % 1000 != 999, kChannelFrequency);
        ++frames;
        // The casts drop fractions, so a lamp of 2.5 would pass the range as 2; comparing with the
        // uncast value catches it.
        if (!frame.Ran || !InRange(static_cast<int32_t>(frame.Lamp), 0, 3) || frame.Lamp != static_cast<int32_t>(frame.Lamp) ||
            !InRange(static_cast<int32_t>(frame.Tuner), 0, 2) || frame.Tuner != static_cast<int32_t>(frame.Tuner)) {
            if (badFrames++ == 0)
                firstProblem = "frame " + std::to_string(frames) + ": lamp " + std::to_string(frame.Lamp) +
                               ", tuner " + std::to_string(frame.Tuner) + " " + frame.Error;
        }
        std::string lampText = LampStatus();
        std::string tunerText = TunerStatus();
        // rfind from position 0 tests only the start of the text. "Power O" admits both On and
        // Off, and the rest is left open because the setter may change the state at any moment.
        if (lampText.rfind("Power O", 0) != 0 || tunerText.rfind("(error", 0) == 0)
            ++badTexts;
        std::string problem;
        if (!FieldsAllowed(fields, problem) && badFields++ == 0)
            firstProblem = "frame " + std::to_string(frames) + ": " + problem;
        // Counts only changes seen from one frame to the next; several calls between two looks
        // count as one or none.
        int32_t lamp = fields[FieldExternalLamp];
        if (lamp != lastLamp) {
            ++lampChanges;
            lastLamp = lamp;
        }
        // Errors are counted before the log is cleared, which keeps it from growing over the run;
        // those after the last clearing are added at the end.
        if (frames % 1024 == 0) {
            hostErrors += static_cast<long>(PanelServiceErrors().size());
            ClearPanelServiceLog();
        }
    }
    double seconds = SecondsSince(start);
    // This has to precede FinishChild: without it the setter would run up to its own 60 seconds,
    // longer than the 30 allowed there.
    SetEvent(stop);
    // Starts as a failure, so a setter that gives no exit code does not pass.
    DWORD setterExit = 1;
    std::string unused;
    ok(FinishChild(setter, 30000, setterExit, unused), "the setter did not stop");

    std::printf("panel: %ld frames in %.2f s, ExternalLamp seen changing %ld times\n", frames, seconds, lampChanges);
    ok(frames >= kLeastFrames, "only %ld frames in %.0f s", frames, kLongestRun);
    ok(setterExit == 0, "the setter process failed (exit %lu)", static_cast<unsigned long>(setterExit));
    ok(badFrames == 0 && badFields == 0, "%ld bad frames, %ld frames with a field out of range; first: %s", badFrames,
       badFields, firstProblem.c_str());
    ok(badTexts == 0, "%ld frames with a tooltip out of place", badTexts);
    // Without a change seen here, the other checks would prove nothing about two processes sharing
    // the block.
    ok(lampChanges > 0, "the setter's calls never reached the panel while it ran");
    hostErrors += static_cast<long>(PanelServiceErrors().size());
    ok(hostErrors == 0, "the panel host saw %ld errors", hostErrors);
    DeleteChannelEntry(kChannelKey, error);
    return WineCheckSummary();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[2], "setter") == 0)
        return RunSetter(argv[1], argv[3], argv[4], argv[5]);
    if (argc == 3)
        return RunPanel(argv[1], argv[2]);
    std::printf("usage: %s MODULE STANDIN_DIR\n", argv[0]);
    return 2;
}
