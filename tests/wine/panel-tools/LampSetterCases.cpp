// The lamp setter in its own process reaches the lamp of a running panel
// simulator through the module's shared state block; a refused value
// changes nothing there.
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/panel-tools/PanelToolsTest.h"

#include "tests/wine/common/SharedBlock.h"
#include "tests/wine/common/WineCheck.h"

#include <cstdint>

namespace {

// How long one command may take to show its timeline line; the next constant bounds a whole
// program run or the wait for the panel's exit.
const DWORD kLineMilliseconds = 20000;
const DWORD kRunMilliseconds = 20000;
// Indexes into the module's shared block, read as an array of 32-bit integers.
const int kPanelStateField = 0;
const int kExternalLampField = 1;

// Sends one command and returns its timeline line, "" when none came in time.
std::string Step(ChildProcess& panel, int step, const std::string& command)
{
    std::string line, skipped;
    // The step number must match the simulator's own count of commands, so callers number them
    // without gaps. The space after the number keeps "#1 " from matching step 10.
    std::string prefix = "#" + std::to_string(step) + " " + command;
    if (!SendLine(panel, command) || !ReadLineStartingWith(panel, prefix, kLineMilliseconds, line, skipped)) {
        ok(false, "no timeline line '%s...' from the panel; it said:\n%s", prefix.c_str(), skipped.c_str());
        return "";
    }
    return line;
}

// Checks only that the program ran to its end; the caller judges the exit code and the output.
void RunLampSetter(const ToolPaths& paths, const std::string& arguments, DWORD& exitCode, std::string& output)
{
    if (!RunChild(Quoted(paths.Lamp) + " " + arguments, kRunMilliseconds, exitCode, output))
        ok(false, "kestrune-lamp %s did not finish", arguments.c_str());
}

void CheckRefusals(const ToolPaths& paths, volatile int32_t* shared)
{
    // Both fields are noted before the refused call and compared after it. The pointer is volatile
    // because other processes write to this memory, so each read must be a real one.
    int32_t panelState = shared[kPanelStateField], externalLamp = shared[kExternalLampField];
    DWORD exitCode = 0;
    std::string output;
    RunLampSetter(paths, "4 " + Quoted(paths.Module), exitCode, output);
    ok(exitCode == 1 && output.find("refused") != std::string::npos, "kestrune-lamp 4: exit %lu, said: %s",
       exitCode, output.c_str());
    ok(shared[kPanelStateField] == panelState && shared[kExternalLampField] == externalLamp,
       "kestrune-lamp 4 changed PanelState %d -> %d, ExternalLamp %d -> %d", panelState,
       static_cast<int>(shared[kPanelStateField]), externalLamp, static_cast<int>(shared[kExternalLampField]));

    // One bad number and one missing module. The second has a valid lamp value, so had it reached
    // the module the lamp would turn green, and the caller's next frame would show it.
    const struct { const char* Arguments; DWORD ExitCode; } bad[] = {
        {"two", 2},
        {"2 absent.gau", 3},
    };
    for (const auto& row : bad) {
        RunLampSetter(paths, row.Arguments, exitCode, output);
        ok(exitCode == row.ExitCode, "kestrune-lamp %s: exit %lu, expected %lu; said: %s", row.Arguments, exitCode,
           row.ExitCode, output.c_str());
    }
}

// The panel simulator flying `module`, powered, its lamp set red and shown after one frame.
bool StartPanelWithRedLamp(const ToolPaths& paths, const std::string& module, ChildProcess& panel)
{
    if (!ok(StartChild(Quoted(paths.Panel) + " --module " + Quoted(module) + " -i", panel),
            "cannot start the panel simulator"))
        return false;
    // Uses up steps 1 to 3, so callers go on with step 4. The lamp is set explicitly because the
    // shared block may hold another value from an earlier run, and it is the frame's line that
    // shows the result.
    Step(panel, 1, "power on");
    Step(panel, 2, "lamp 1");
    std::string line = Step(panel, 3, "frame");
    ok(line.find("| lamp 1 red |") != std::string::npos, "before: '%s'", line.c_str());
    // True means only that the simulator started; a lamp that is not red is reported above, but
    // the case goes on.
    return true;
}

// Before any process has the module loaded: the lamp starts red, the shared
// block's first value, and its tooltip tells the tuner's connection state
// rather than the lamp's colour.
void CheckFreshLamp(const ToolPaths& paths)
{
    // The six lines are steps #1 to #6. The first frame comes before any lamp command and so shows
    // the starting value. Later the lamp is set green while the tuner is still red, so the tooltip
    // can only match if it follows the tuner.
    std::string script = paths.Work + "/fresh-lamp.txt";
    ok(WriteWholeFileAt(script, "power on\nframe\nhover lamp\nlamp 2\nframe\nhover lamp\n"), "cannot write %s",
       script.c_str());
    DWORD exitCode = 0;
    std::string output;
    FlyScriptFile(paths, script, exitCode, output);
    ok(exitCode == 0 && TimelineLineStartingWith(output, "#2 frame | lamp 1 red |") != "",
       "a fresh lamp is not red: exit %lu\n%s", exitCode, output.c_str());
    ok(TimelineLineStartingWith(output, "#6 hover lamp | lamp 2 green | tuner 1 red | lamp tooltip: Comm Status: "
                                        "Power On - Disconnected |") != "",
       "a green lamp's tooltip does not tell the tuner's state:\n%s", output.c_str());
}

// Without a module named, the setter reaches the copy the running panel has
// loaded, not the one beside it: here there is none beside it at all.
void CheckLampWhereLoaded(const ToolPaths& paths)
{
    // Two separate folders: the module lies only in the simulator's one and the setter only in its
    // own, so the setter cannot find a module beside itself.
    const std::string simulator = paths.Work + "/simulator", setter = paths.Work + "/setter";
    const std::string module = simulator + "/Kestrune.gau", lamp = setter + "/kestrune-lamp.exe";
    if (!ok(MakeFolder(simulator) && MakeFolder(setter) && CopyFileTo(paths.Module, module) &&
                CopyFileTo(paths.Lamp, lamp),
            "cannot lay out %s and %s", simulator.c_str(), setter.c_str()))
        return;
    // Only the lamp path changes, which makes RunLampSetter start the copy that has no module next
    // to it.
    ToolPaths copied = paths;
    copied.Lamp = lamp;
    DWORD exitCode = 0;
    std::string output;
    RunLampSetter(copied, "2", exitCode, output);
    // Run before the panel starts, to show that the success further down comes from the running
    // panel.
    ok(exitCode == 1 && output.find("no running process has a Kestrune.gau loaded") != std::string::npos,
       "with no panel running: exit %lu, said: %s", exitCode, output.c_str());

    ChildProcess panel;
    if (!StartPanelWithRedLamp(paths, module, panel))
        return;
    RunLampSetter(copied, "2", exitCode, output);
    // The answer must name the copy in the simulator folder and the process that loaded it, not
    // merely report success.
    ok(exitCode == 0 && output.find("SetKestrune(2) accepted by ") != std::string::npos &&
           output.find("simulator\\Kestrune.gau, loaded by ") != std::string::npos &&
           output.find("kestrune-panel.exe (process ") != std::string::npos,
       "with the panel running: exit %lu, said: %s", exitCode, output.c_str());
    // The setter's word is not enough: the panel's own next frame has to show green.
    std::string line = Step(panel, 4, "frame");
    ok(line.find("| lamp 2 green |") != std::string::npos, "the running panel's lamp: '%s'", line.c_str());
    SendLine(panel, "quit");
    ok(FinishChild(panel, kRunMilliseconds, exitCode, output) && exitCode == 0,
       "the panel simulator did not quit cleanly: exit %lu, said:\n%s", exitCode, output.c_str());
}

}  // namespace

void CheckLampSetterAgainstRunningPanel(const ToolPaths& paths)
{
    // Must come before the LoadLibraryA below. The shared block lives as long as some process has
    // the module loaded, so a fresh one with its first values needs all of them gone.
    CheckFreshLamp(paths);

    // Loading the module here maps the same shared block as in the panel, so the test can read the
    // fields directly. It also keeps the block alive until FreeLibrary.
    HMODULE module = LoadLibraryA(paths.Module.c_str());
    volatile int32_t* shared = SharedFieldsOf(module);
    if (!ok(shared != nullptr, "cannot load %s or find its shared section", paths.Module.c_str()))
        return;

    ChildProcess panel;
    if (!StartPanelWithRedLamp(paths, paths.Module, panel))
        return;
    // Done while the lamp is red, so that the following frame, step 4, proves the refused values
    // did not reach the panel.
    CheckRefusals(paths, shared);
    std::string line = Step(panel, 4, "frame");
    ok(line.find("| lamp 1 red |") != std::string::npos, "after refused values: '%s'", line.c_str());

    DWORD exitCode = 0;
    std::string output;
    // This time the module is named on the command line; CheckLampWhereLoaded covers the setter
    // without it.
    RunLampSetter(paths, "2 " + Quoted(paths.Module), exitCode, output);
    ok(exitCode == 0 && output.find("accepted") != std::string::npos, "kestrune-lamp 2: exit %lu, said: %s",
       exitCode, output.c_str());
    line = Step(panel, 5, "frame");
    ok(line.find("| lamp 2 green |") != std::string::npos, "next powered frame after kestrune-lamp 2: '%s'",
       line.c_str());

    // The panel reads commands until told to quit; without this, FinishChild would wait out its
    // limit and terminate it.
    SendLine(panel, "quit");
    ok(FinishChild(panel, kRunMilliseconds, exitCode, output) && exitCode == 0,
       "the panel simulator did not quit cleanly: exit %lu, said:\n%s", exitCode, output.c_str());
    // Has to happen before CheckLampWhereLoaded, whose first check expects no running process to
    // have the module loaded; until here this test is such a process itself.
    FreeLibrary(module);
    CheckLampWhereLoaded(paths);
}
