// A bad script line stops the flight with the script's name and the line's
// number; a module that cannot be flown stops it before the first step.
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/TextFiles.h"
#include "tests/wine/panel-tools/PanelToolsTest.h"

#include "tests/wine/common/WineCheck.h"

namespace {

// Bounds each run in CheckBadModule. The script rows go through FlyScriptFile, which is given no
// limit here.
const DWORD kRunMilliseconds = 30000;

struct BadLine {
    const char* Name;
    const char* Script;
    int Line;
    const char* Message;
    int StepsFlown;   // lines are checked before the flight, steps fail as they fly
};

const BadLine kBadLines[] = {
    {"finer than the radio shows", "# approach\npower on\ncom 122.8055\nframe\n", 3,
     "more than three digits after the point", 0},
    {"unknown command", "power on\n\nframe 2\njump\n", 4, "unknown command \"jump\"", 0},
    {"click on the lamp", "power on\nframe\n# the lamp has no click area\nclick lamp\nframe\n", 4, "no click area", 2},
    {"unknown gauge", "power on\nhover radio\n", 2, "no gauge named \"radio\"", 1},
};

struct BadModule {
    const char* Name;
    std::string Module;
    const char* Message;
};

void CheckBadLine(const ToolPaths& paths, const BadLine& row)
{
    // The row's place in kBadLines numbers its file, so row must be a reference to an element of
    // that array and not to a copy. The second row writes bad-1.script.
    std::string script = paths.Work + "/bad-" + std::to_string(&row - kBadLines) + ".script";
    if (!ok(WriteTextFile(script, row.Script), "%s: cannot write %s", row.Name, script.c_str()))
        return;
    DWORD exitCode = 0;
    std::string output;
    bool finished = FlyScriptFile(paths, script, exitCode, output);
    std::string expected = script + ":" + std::to_string(row.Line) + ": ";
    size_t at = output.find(expected);
    ok(finished, "%s: the simulator did not finish", row.Name);
    ok(exitCode == 1, "%s: exit code %lu, output:\n%s", row.Name, exitCode, output.c_str());
    // The message is searched for from the script name and line number onwards, so the same words
    // printed earlier do not count.
    ok(at != std::string::npos && output.find(row.Message, at) != std::string::npos,
       "%s: no \"%s...%s\" in:\n%s", row.Name, expected.c_str(), row.Message, output.c_str());
    ok(TimelineLineCount(output) == row.StepsFlown, "%s: %d steps flown, expected %d:\n%s", row.Name,
       TimelineLineCount(output), row.StepsFlown, output.c_str());
}

void CheckBadModule(const ToolPaths& paths, const std::string& script, const BadModule& row)
{
    DWORD exitCode = 0;
    std::string output;
    RunChild(Quoted(paths.Panel) + " --module " + Quoted(row.Module) + " " + Quoted(script), kRunMilliseconds,
             exitCode, output);
    // exitCode starts at 0, so a run that never sets it fails here too.
    ok(exitCode == 3, "%s: exit code %lu, output:\n%s", row.Name, exitCode, output.c_str());
    ok(output.find(row.Message) != std::string::npos, "%s: no \"%s\" in:\n%s", row.Name, row.Message,
       output.c_str());
    ok(TimelineLineCount(output) == 0, "%s: steps flown:\n%s", row.Name, output.c_str());
}

}  // namespace

void CheckBadScripts(const ToolPaths& paths)
{
    for (const BadLine& row : kBadLines)
        CheckBadLine(paths, row);

    std::string script = paths.Work + "/good.script";
    ok(WriteTextFile(script, "power on\nframe\n"), "cannot write %s", script.c_str());
    // The good script serves twice: as the flight that must not begin, and as a file that exists
    // but is no module. The lamp program covers the next stage, a real Windows binary without the
    // export.
    const BadModule modules[] = {
        {"missing module", paths.Work + "/absent.gau", "no module file at"},
        {"text file as module", script, "not a 32-bit Windows module"},
        {"program as module", paths.Lamp, "exports no Linkage"},
    };
    for (const BadModule& row : modules)
        CheckBadModule(paths, script, row);
}
