// Folders with names outside the ANSI code page: the panel simulator and the
// lamp setter open their module, script and pictures there by the wide file
// functions, find the module beside themselves there, and name the paths as
// typed in their messages.
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/ProgramRun.h"
#include "tests/wine/common/TextFiles.h"
#include "tests/wine/panel-tools/PanelToolsTest.h"

#include "tests/wine/common/WineCheck.h"

namespace {

const DWORD kRunMilliseconds = 30000;
const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

// A Polish user folder and a Japanese one, as pilots have them.
const char* const kFolderNames[] = {"\xC5\x81ukasz", "\xE6\x97\xA5\xE6\x9C\xAC"};

// What the program said on both streams, as one text.
struct Run {
    DWORD ExitCode = 0;
    std::string Output;
};

Run RunTool(const std::string& program, const std::string& arguments)
{
    ProgramRun run = RunProgram(Quoted(program) + " " + arguments, "", kRunMilliseconds);
    return Run{run.ExitCode, run.Out + run.Err};
}

void Expect(const char* what, const Run& run, DWORD exitCode, const std::string& text)
{
    ok(run.ExitCode == exitCode && run.Output.find(text) != std::string::npos,
       "%s: exit %lu (expected %lu), no \"%s\" in:\n%s", what, run.ExitCode, exitCode, text.c_str(),
       run.Output.c_str());
}

void CheckPanelThere(const ToolPaths& paths, const std::string& folder)
{
    std::string module = folder + "/Kestrune.gau", script = folder + "/flight.txt";
    std::string pictures = folder + "/pictures";
    ok(WriteWholeFileAt(script, "power on\nframe\nhover lamp\n"), "cannot write %s", script.c_str());

    Run flown = RunTool(paths.Panel, "--module " + Quoted(module) + " --pictures " + Quoted(pictures) + " " +
                                         Quoted(script));
    Expect("flight from the folder", flown, 0, "#3 hover lamp");
    ok(TimelineLineCount(flown.Output) == 3, "%d steps flown:\n%s", TimelineLineCount(flown.Output),
       flown.Output.c_str());
    std::string picture = ReadWholeFileAt(pictures + "/step-003.png");
    ok(picture.compare(0, 8, kPngSignature, 8) == 0, "no PNG at %s/step-003.png (%u bytes)", pictures.c_str(),
       static_cast<unsigned>(picture.size()));

    Expect("missing script", RunTool(paths.Panel, "--module " + Quoted(module) + " " + Quoted(folder + "/none.txt")),
           1, "cannot read the script " + folder + "/none.txt: ");
    Expect("missing module", RunTool(paths.Panel, "--module " + Quoted(folder + "/none.gau") + " " + Quoted(script)),
           3, "no module file at " + folder + "/none.gau");
    Expect("pictures folder on a file",
           RunTool(paths.Panel, "--module " + Quoted(module) + " --pictures " + Quoted(script) + " " + Quoted(script)),
           1, "cannot make the pictures folder " + script);
}

void CheckLampThere(const ToolPaths& paths, const std::string& folder)
{
    std::string module = folder + "/Kestrune.gau";
    Expect("lamp, module as operand", RunTool(paths.Lamp, "0 " + Quoted(module)), 0, "SetKestrune(0) accepted");
    Expect("lamp, --module", RunTool(paths.Lamp, "0 --module " + Quoted(module)), 0, "SetKestrune(0) accepted");
    Expect("lamp, missing module", RunTool(paths.Lamp, "0 " + Quoted(folder + "/none.gau")), 3,
           "no module file at " + folder + "/none.gau");
}

// Copies of the programs in the folder find the Kestrune.gau beside them.
void CheckModuleBesideThePrograms(const ToolPaths& paths, const std::string& folder)
{
    std::string panel = folder + "/kestrune-panel.exe", lamp = folder + "/kestrune-lamp.exe";
    if (!ok(CopyFileTo(paths.Panel, panel) && CopyFileTo(paths.Lamp, lamp), "cannot copy the programs to %s",
            folder.c_str()))
        return;
    Expect("panel beside its module", RunTool(panel, Quoted(folder + "/flight.txt")), 0, "#3 hover lamp");
    // Without a module named the lamp goes where a running process shows it: with none, nowhere.
    Expect("lamp beside a module no process has loaded", RunTool(lamp, "0"), 1,
           "no running process has a Kestrune.gau loaded");
}

}  // namespace

void CheckWidePaths(const ToolPaths& paths)
{
    for (const char* name : kFolderNames) {
        std::string folder = paths.Work + "/" + name;
        if (!ok(MakeFolder(folder) && CopyFileTo(paths.Module, folder + "/Kestrune.gau"),
                "cannot make %s with the module in it", folder.c_str()))
            continue;
        CheckPanelThere(paths, folder);
        CheckLampThere(paths, folder);
        CheckModuleBesideThePrograms(paths, folder);
    }
}
