// Live, against a panel simulator flying in another process: the watch's
// lines for each step, --once in its three cases, a block that watching
// never changes, and a store from the watching process that faults.
//
// Usage: kestrune-live-test CASE PANEL CHANNELS INSTALL MODULE STANDIN_DIR WORKDIR
//        kestrune-live-test store-child MODULE        (run by the store case)
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/SharedBlock.h"
#include "tests/wine/common/WineCheck.h"
#include "tools/companion/live/LiveBlock.h"

namespace {

const DWORD kLineMilliseconds = 20000;
const DWORD kRunMilliseconds = 30000;
const DWORD kStoreFaulted = 0x5707E;  // the store child's exit code when its store faulted
const char* const kPollMark = "~poll ";

struct LivePaths {
    std::string Panel;     // the panel simulator, copied as the "simulator" into Work/Sim
    std::string Channels;  // kestrune-channels.exe
    std::string Install;   // kestrune-install.exe
    std::string Work;
    std::string Module;    // Work/Sim/Gauges/Kestrune.gau: a file no earlier run has loaded
    std::string Copy;      // Work/Sim/SimObjects/Kite/panel/Kestrune.gau, the same bytes
    std::string Self;      // this program
};

LivePaths Paths;

bool Copied(const std::string& from, const std::string& to)
{
    return ok(CopyFileA(from.c_str(), to.c_str(), FALSE) != 0, "cannot copy %s to %s: %lu", from.c_str(), to.c_str(),
              GetLastError());
}

// A simulator folder of its own: the panel with the stand-in voice client
// beside it, where the standard library search finds it, and a fresh module.
bool PrepareSimulator(const std::string& panel, const std::string& module, const std::string& standin,
                      const std::string& work)
{
    std::string sim = work + "\\Sim";
    for (const std::string& folder :
         {work, sim, sim + "\\Gauges", sim + "\\SimObjects", sim + "\\SimObjects\\Kite", sim + "\\SimObjects\\Kite\\panel"})
        CreateDirectoryA(folder.c_str(), nullptr);
    Paths.Panel = sim + "\\kestrune-panel.exe";
    Paths.Module = sim + "\\Gauges\\Kestrune.gau";
    Paths.Copy = sim + "\\SimObjects\\Kite\\panel\\Kestrune.gau";
    std::string log = sim + "\\TSRemote.log";
    DeleteFileA(log.c_str());
    return Copied(panel, Paths.Panel) && Copied(module, Paths.Module) && Copied(module, Paths.Copy) &&
           Copied(standin + "\\TSRemote.dll", sim + "\\TSRemote.dll") &&
           Copied(standin + "\\TSRemote.ini", sim + "\\TSRemote.ini");
}

// The console programs beside the build's module, as the release archive has
// them: the doctor compares with it and the installer copies it from there.
bool PrepareTools(const std::string& channels, const std::string& install, const std::string& module)
{
    std::string tools = Paths.Work + "\\Kestrune";
    CreateDirectoryA(tools.c_str(), nullptr);
    Paths.Channels = tools + "\\kestrune-channels.exe";
    Paths.Install = tools + "\\kestrune-install.exe";
    return Copied(channels, Paths.Channels) && Copied(install, Paths.Install) &&
           Copied(module, tools + "\\Kestrune.gau");
}

// One byte more at the end: a module that loads as well, but not the same file.
bool MakeOlder(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "ab");
    return ok(file != nullptr && std::fputc(0, file) == 0 && std::fclose(file) == 0, "cannot append to %s",
              path.c_str());
}

bool StartPanel(ChildProcess& panel, const std::string& module)
{
    return ok(StartChild(Quoted(Paths.Panel) + " --module " + Quoted(module) + " -i", panel),
              "cannot start the panel simulator");
}

// Sends one command (unless it was sent) and returns its timeline line, "" when none came in time.
std::string Step(ChildProcess& panel, int step, const std::string& command, bool sent = false)
{
    std::string line, skipped;
    std::string prefix = "#" + std::to_string(step) + " " + command;
    if ((!sent && !SendLine(panel, command)) || !ReadLineStartingWith(panel, prefix, kLineMilliseconds, line, skipped)) {
        ok(false, "no timeline line '%s...' from the panel; it said:\n%s", prefix.c_str(), skipped.c_str());
        return "";
    }
    return line;
}

// The panel simulator flying the module: powered, tuned to `frequency`, one frame run.
bool StartFlyingPanel(ChildProcess& panel, const std::string& frequency)
{
    if (!StartPanel(panel, Paths.Module))
        return false;
    Step(panel, 1, "power on");
    Step(panel, 2, "com " + frequency);
    Step(panel, 3, "frame");
    return true;
}

bool EndPanel(ChildProcess& panel)
{
    DWORD exitCode = 0;
    std::string output;
    SendLine(panel, "quit");
    return ok(FinishChild(panel, kRunMilliseconds, exitCode, output) && exitCode == 0,
              "the panel simulator did not quit cleanly: exit %lu, said:\n%s", exitCode, output.c_str());
}

bool StartWatch(ChildProcess& watch, const std::string& module)
{
    SetEnvironmentVariableA("KESTRUNE_WATCH_POLL_MARKS", "1");
    bool started = StartChild(Quoted(Paths.Channels) + " watch --module " + Quoted(module) + " --interval 20", watch,
                              ChildOutput::Separate);
    SetEnvironmentVariableA("KESTRUNE_WATCH_POLL_MARKS", nullptr);
    return ok(started, "cannot start kestrune-channels watch");
}

void EndWatch(ChildProcess& watch)
{
    TerminateProcess(watch.Process, 0);
    DWORD exitCode = 0;
    std::string output;
    FinishChild(watch, kRunMilliseconds, exitCode, output);
}

// "12:34:56 power on | ..." without the clock; the heading has none.
std::string WithoutClock(const std::string& line)
{
    const size_t clock = sizeof "hh:mm:ss";
    bool timed = line.size() > clock && line[2] == ':' && line[5] == ':' && line[clock - 1] == ' ';
    return timed ? line.substr(clock) : line;
}

// The watch's lines up to its first look that began after `after` (a
// GetTickCount), without the clock: what the watch printed for everything
// up to then. False when no such look came in time.
bool LinesUntilLookAfter(ChildProcess& watch, DWORD after, std::vector<std::string>& lines)
{
    DWORD start = GetTickCount();
    for (;;) {
        std::string line, skipped;
        if (!ReadLineStartingWith(watch, kPollMark, kLineMilliseconds, line, skipped))
            return ok(false, "the watch made no look in time; it said:\n%s", skipped.c_str());
        for (size_t at = 0, end; (end = skipped.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(WithoutClock(skipped.substr(at, end - at)));
        DWORD began = std::strtoul(line.c_str() + line.find(" at ") + 4, nullptr, 10);
        if (static_cast<LONG>(began - after) > 0)
            return true;
        if (GetTickCount() - start > kLineMilliseconds)
            return ok(false, "the watch's looks all began before %lu", after);
    }
}

std::vector<std::string> WatchLinesAfterStep(ChildProcess& watch)
{
    std::vector<std::string> lines;
    LinesUntilLookAfter(watch, GetTickCount(), lines);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "    " + line + "\n";
    return text;
}

bool WaitForWatchLine(ChildProcess& watch, const std::string& part, std::string& seen)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < kLineMilliseconds) {
        bool found = false;
        for (const std::string& line : WatchLinesAfterStep(watch)) {
            seen += "    " + line + "\n";
            found = found || line.find(part) != std::string::npos;
        }
        if (found)
            return true;
    }
    return false;
}

std::string ProgramPathOf(const std::string& path)
{
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? full : path;
}

const char* const kRetunePause = "KestruneLiveRetune";

// The stand-in holds the connect until the test lets it go, so that the
// watch can be seen looking at a retune under way.
bool PauseTheConnect(const std::string& work)
{
    std::string config = work + "\\Sim\\TSRemote.ini";
    FILE* file = std::fopen(config.c_str(), "wb");
    if (!ok(file != nullptr, "cannot write %s", config.c_str()))
        return false;
    std::fprintf(file, "server 127.0.0.1:8767\nchannel 1 Lobby\nduring tsrConnect pause %s\n", kRetunePause);
    std::fclose(file);
    return true;
}

struct PauseEvents {
    HANDLE Paused = CreateEventA(nullptr, TRUE, FALSE, (std::string(kRetunePause) + "-paused").c_str());
    HANDLE Go = CreateEventA(nullptr, TRUE, FALSE, (std::string(kRetunePause) + "-go").c_str());
    ~PauseEvents()
    {
        SetEvent(Go);
        CloseHandle(Paused);
        CloseHandle(Go);
    }
};

struct FlightStep {
    const char* Command;
    std::string Line;      // what the watch prints for it; empty for nothing
    std::string WhilePaused;  // for a retune: what it prints while the connect is held
};

// The flight of the demo, with a lamp set from outside: each step and the
// watch's lines for it, printed side by side and compared.
void CheckWatchFollowsTheFlight()
{
    std::string error;
    ok(WriteChannelEntry(ChannelEntryAt("123.45"), error) && DeleteChannelEntry("124.10", error), "%s",
       error.c_str());
    PauseEvents pause;
    ChildProcess panel, watch;
    if (!StartPanel(panel, Paths.Module) || !StartWatch(watch, Paths.Module))
        return;
    std::string seen;
    const std::string holder = ProgramPathOf(Paths.Panel);
    ok(WaitForWatchLine(watch, holder, seen) && seen.find("no frame yet | lamp red (1)") != std::string::npos,
       "the watch did not see the panel simulator with a fresh block; it said:\n%s", seen.c_str());
    std::string transcript = seen;

    const std::string com1 = "power on | COM 123.45 (123.450, 123.455) | tuner ";
    const std::string com2 = "power on | COM 124.10 (124.100, 124.105) | tuner ";
    const std::string entry = " | entry 123.45: 127.0.0.1:8767, call sign KES42, channel Lobby";
    const std::string noEntry = " | no entry for 124.10: add it: kestrune-channels add 124.10 ...";
    const FlightStep steps[] = {
        {"power on", "", ""},
        {"com 123.45", "", ""},
        {"frame", com1 + "red, retune waiting | lamp red (1)" + entry, ""},
        {"hover tuner", com1 + "green, last retune worked | lamp red (1)" + entry,
         com1 + "red, retune under way or just ended | lamp red (1)" + entry},
        {"frame", "", ""},
        {"lamp 2", com1 + "green, last retune worked | lamp green (2)" + entry, ""},
        {"frame 3", "", ""},
        {"com 124.10", "", ""},
        {"frame", com2 + "red, retune waiting | lamp green (2)" + noEntry, ""},
        {"hover tuner", com2 + "red, retune under way or just ended | lamp green (2)" + noEntry, ""},
        {"frame", com2 + "red, last retune did not work | lamp green (2)" + noEntry, ""},
        {"power off", "", ""},
        {"frame", "power off | COM 124.10 (124.100, 124.105) | tuner grey, retune waiting | lamp grey (2)" + noEntry,
         ""},
    };
    int number = 0;
    for (const FlightStep& step : steps) {
        ++number;
        if (!step.WhilePaused.empty()) {
            SendLine(panel, step.Command);
            ok(WaitForSingleObject(pause.Paused, kLineMilliseconds) == WAIT_OBJECT_0,
               "step %d: the stand-in did not pause in its connect", number);
            std::vector<std::string> held = WatchLinesAfterStep(watch);
            transcript += "(the stand-in holds tsrConnect)\n" + Joined(held);
            ok(held == std::vector<std::string>{step.WhilePaused}, "step %d, connect held: the watch printed\n%s",
               number, Joined(held).c_str());
            SetEvent(pause.Go);
        }
        std::string timeline = Step(panel, number, step.Command, !step.WhilePaused.empty());
        std::vector<std::string> lines = WatchLinesAfterStep(watch);
        transcript += timeline + "\n" + Joined(lines);
        std::vector<std::string> expected;
        if (!step.Line.empty())
            expected.push_back(step.Line);
        ok(lines == expected, "step %d (%s): the watch printed\n%sexpected\n%s", number, step.Command,
           Joined(lines).c_str(), Joined(expected).c_str());
    }
    EndPanel(panel);
    seen.clear();
    ok(WaitForWatchLine(watch, "no process has any Kestrune.gau loaded", seen),
       "the watch did not see the panel simulator end; it said:\n%s", seen.c_str());
    transcript += "quit\n" + seen;
    EndWatch(watch);
    std::printf("The watch's lines, each step of the panel simulator before its own:\n%s", transcript.c_str());
}

bool RunOnce(const std::string& arguments, DWORD& exitCode, std::string& output)
{
    return ok(RunChild(Quoted(Paths.Channels) + " watch --once" + arguments, kRunMilliseconds, exitCode, output),
              "watch --once%s did not finish", arguments.c_str());
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// No process, the same file loaded, only a copy loaded (asked by --module,
// and followed without it).
void CheckOnceCases()
{
    const std::string asked = " --module " + Quoted(Paths.Module);
    const std::string module = ProgramPathOf(Paths.Module), copy = ProgramPathOf(Paths.Copy);
    const std::string holder = ProgramPathOf(Paths.Panel);
    DWORD exitCode = 0;
    std::string output;
    RunOnce(asked, exitCode, output);
    std::printf("--once, no process:\n%s", output.c_str());
    ok(exitCode == 1 && Has(output, "no process has any Kestrune.gau loaded") && !Has(output, "Power:"),
       "no process: exit %lu, said:\n%s", exitCode, output.c_str());

    ChildProcess panel;
    if (!StartFlyingPanel(panel, "123.45"))
        return;
    RunOnce(asked, exitCode, output);
    std::printf("--once, the same file loaded:\n%s", output.c_str());
    ok(exitCode == 0 && Has(output, holder + " (process ") && Has(output, ") has " + module + " loaded") &&
           Has(output, "COM frequency: 123.45, dialled as 123.450 or 123.455") && Has(output, "entry 123.45: "),
       "the same file: exit %lu, said:\n%s", exitCode, output.c_str());
    EndPanel(panel);

    if (!StartPanel(panel, Paths.Copy))
        return;
    Step(panel, 1, "frame");
    RunOnce(asked, exitCode, output);
    std::printf("--once, only a copy loaded:\n%s", output.c_str());
    ok(exitCode == 1 && Has(output, "no process has " + module + " loaded") &&
           Has(output, "has another Kestrune.gau loaded: " + copy + ", in an aircraft's panel folder") &&
           Has(output, "kestrune-channels watch --module \"" + copy + "\"") && !Has(output, "Power:"),
       "only a copy: exit %lu, said:\n%s", exitCode, output.c_str());
    RunOnce(" --module " + Quoted(Paths.Work + "\\absent.gau"), exitCode, output);
    ok(exitCode == 3 && Has(output, "there is no file "), "a missing module: exit %lu, said:\n%s", exitCode,
       output.c_str());
    // Without --module the pilot asks about the simulator's module, whichever it is.
    RunOnce("", exitCode, output);
    ok(exitCode == 0 && Has(output, "watching " + copy + " instead") && Has(output, "Power: off"),
       "only a copy, no --module: exit %lu, said:\n%s", exitCode, output.c_str());
    EndPanel(panel);
}

std::string SectionBytes(HMODULE module)
{
    IMAGE_SECTION_HEADER* section = FindSection(module, ".shared");
    const char* start = reinterpret_cast<const char*>(module) + section->VirtualAddress;
    return std::string(start, section->Misc.VirtualSize);
}

// Watching leaves every byte of the block as it was; what the panel
// simulator stores while the watch looks is all that changes.
void CheckWatchingChangesNothing()
{
    ChildProcess panel, watch;
    if (!StartFlyingPanel(panel, "122.80"))
        return;
    HMODULE module = LoadLibraryA(Paths.Module.c_str());
    if (!ok(SharedFieldsOf(module) != nullptr, "cannot map %s", Paths.Module.c_str()))
        return;
    const std::string before = SectionBytes(module);
    if (!StartWatch(watch, Paths.Module))
        return;
    std::vector<std::string> lines;
    for (int look = 0; look < 20; ++look)
        LinesUntilLookAfter(watch, GetTickCount(), lines);
    ok(SectionBytes(module) == before, "20 looks of the watch changed the block");

    Step(panel, 4, "com 123.45");
    Step(panel, 5, "frame");
    WatchLinesAfterStep(watch);
    EndWatch(watch);
    std::string expected = before;
    const int32_t frequency = 0x2345;
    std::memcpy(&expected[FieldLastFrequency * sizeof(int32_t)], &frequency, sizeof frequency);
    std::string after = SectionBytes(module);
    ok(after == expected, "after the panel's new frequency the block differs in more than LastFrequency");
    EndPanel(panel);
    FreeLibrary(module);
}

// The watching process's view of the block is read-only: a store faults
// there, and the simulator's block keeps its value.
void CheckStoreFaults()
{
    HMODULE module = LoadLibraryA(Paths.Module.c_str());
    volatile int32_t* shared = SharedFieldsOf(module);
    if (!ok(shared != nullptr, "cannot map %s", Paths.Module.c_str()))
        return;
    const int32_t lamp = shared[FieldExternalLamp];
    DWORD exitCode = 0;
    std::string output;
    ok(RunChild(Quoted(Paths.Self) + " store-child " + Quoted(Paths.Module), kRunMilliseconds, exitCode, output),
       "the store child did not end");
    ok(exitCode == kStoreFaulted, "the store child ended with %lx, not the fault's %lx; it said:\n%s", exitCode,
       kStoreFaulted, output.c_str());
    ok(shared[FieldExternalLamp] == lamp, "the store reached the block: ExternalLamp %d -> %d", lamp,
       static_cast<int>(shared[FieldExternalLamp]));
    FreeLibrary(module);
}

volatile int32_t* StoreTarget = nullptr;

LONG CALLBACK EndAtTheFault(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    const ULONG_PTR kWriteAccess = 1;
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2 &&
        record->ExceptionInformation[0] == kWriteAccess &&
        record->ExceptionInformation[1] == reinterpret_cast<ULONG_PTR>(StoreTarget))
        ExitProcess(kStoreFaulted);
    return EXCEPTION_CONTINUE_SEARCH;
}

int StoreChild(const char* modulePath)
{
    LiveBlock block;
    Outcome opened = block.Open(std::wstring(modulePath, modulePath + std::strlen(modulePath)));
    if (!opened.Succeeded()) {
        std::printf("%s\n", opened.Messages.front().Text.c_str());
        return 2;
    }
    StoreTarget = const_cast<volatile int32_t*>(block.Fields()) + FieldExternalLamp;
    AddVectoredExceptionHandler(1, EndAtTheFault);
    *StoreTarget = 3;
    std::printf("the store went through\n");
    return 0;
}

std::string Run(const std::string& program, const std::string& arguments, DWORD& exitCode)
{
    std::string output;
    ok(RunChild(Quoted(program) + " " + arguments, kRunMilliseconds, exitCode, output), "%s %s did not finish",
       program.c_str(), arguments.c_str());
    return output;
}

// The doctor names the process with the module, takes the simulator's folder
// from it, tells a copy from the module it checked, and finds the live key's
// entry; the installer will not replace a module a process has loaded.
void CheckDoctorAndInstall()
{
    const std::string sim = ProgramPathOf(Paths.Work + "\\Sim"), module = ProgramPathOf(Paths.Module);
    const std::string panelProgram = ProgramPathOf(Paths.Panel), copy = ProgramPathOf(Paths.Copy);
    std::string error;
    ok(DeleteChannelEntry("124.10", error), "%s", error.c_str());
    ChildProcess panel;
    if (!StartFlyingPanel(panel, "124.10"))
        return;
    DWORD exitCode = 0;
    std::string report = Run(Paths.Channels, "doctor", exitCode);
    std::printf("doctor, with the panel simulator flying:\n%s", report.c_str());
    // The module check looked in the Gauges folder of the simulator's folder that Live gave.
    ok(Has(report, "warning: " + module + " differs from ") &&
           Has(report, "ok: live: " + panelProgram + " (process ") &&
           Has(report, ") has " + module + " loaded; its program folder " + sim +
                           " is the simulator's, used for the checks above") &&
           Has(report, "ok: live: the gauge sees power on | COM 124.10 (124.100, 124.105) | tuner red, retune waiting") &&
           Has(report, "problem: live: no entry for 124.10: add it: kestrune-channels add 124.10 ..."),
       "doctor without --simulator:\n%s", report.c_str());
    report = Run(Paths.Channels, "doctor --simulator " + Quoted(Paths.Work + "\\Sim"), exitCode);
    ok(Has(report, "loaded, the module checked above") && !Has(report, "used for the checks above"),
       "doctor --simulator:\n%s", report.c_str());

    // The installer copies the module beside it, which this older one is not.
    std::string cfg = Paths.Work + "\\Sim\\panel.cfg";
    const std::string panelText = "[Window Titles]\r\nWindow00=Main\r\n\r\n[Window00]\r\nsize_mm=640,480\r\n";
    FILE* file = std::fopen(cfg.c_str(), "wb");
    std::fwrite(panelText.data(), 1, panelText.size(), file);
    std::fclose(file);
    std::string output = Run(Paths.Install, Quoted(cfg) + " --gauges " + Quoted(Paths.Work + "\\Sim\\Gauges"),
                             exitCode);
    std::printf("kestrune-install over the loaded module:\n%s", output.c_str());
    ok(exitCode == 1 && Has(output, "kestrune-install: Kestrune.gau is in use by " + panelProgram + ": close it first"),
       "install over a loaded module: exit %lu, said:\n%s", exitCode, output.c_str());
    file = std::fopen(cfg.c_str(), "rb");
    char bytes[256] = {};
    size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    ok(std::string(bytes, got) == panelText, "the refused install changed the panel configuration");
    EndPanel(panel);

    if (!StartPanel(panel, Paths.Copy))
        return;
    Step(panel, 1, "frame");
    report = Run(Paths.Channels, "doctor --simulator " + Quoted(Paths.Work + "\\Sim"), exitCode);
    std::printf("doctor, the panel simulator flying a copy:\n%s", report.c_str());
    ok(Has(report, "warning: live: " + panelProgram + " (process ") &&
           Has(report, ") has " + copy + " loaded, in an aircraft's panel folder, which the simulator searches "
                                         "first, not " + module + ", the module checked above"),
       "doctor with a copy loaded:\n%s", report.c_str());
    EndPanel(panel);
}

const WineTestCase kCases[] = {
    {"watch", CheckWatchFollowsTheFlight},
    {"once", CheckOnceCases},
    {"unchanged", CheckWatchingChangesNothing},
    {"store", CheckStoreFaults},
    {"doctor-install", CheckDoctorAndInstall},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "store-child") == 0)
        return StoreChild(argv[2]);
    if (argc != 8) {
        std::printf("usage: kestrune-live-test CASE PANEL CHANNELS INSTALL MODULE STANDIN_DIR WORKDIR\n");
        return 2;
    }
    Paths.Self = argv[0];
    Paths.Work = argv[7];
    if (!PrepareSimulator(argv[2], argv[5], argv[6], argv[7]) || !PrepareTools(argv[3], argv[4], argv[5]) ||
        (std::strcmp(argv[1], "watch") == 0 && !PauseTheConnect(argv[7])) ||
        (std::strcmp(argv[1], "doctor-install") == 0 && !MakeOlder(Paths.Module)))
        return WineCheckSummary();
    return RunWineTestCase(kCases, argv[1]);
}
