// The three console programs alike: help, version and the exit statuses
// (0 success, 1 refused or failed, 2 bad arguments, 3 module problem), with a
// message for every usage error. None of these rows writes the channel table.
#include "tests/common/LineEnds.h"
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/panel-tools/PanelToolsTest.h"

#include "tests/wine/common/WineCheck.h"

#include <iterator>
#include <vector>

namespace {

// The limit for one row's run, not for the whole table.
const DWORD kRunMilliseconds = 30000;

enum Program { Panel, Lamp, Channels };

struct Row {
    Program Tool;
    std::string Arguments;   // MODULE and WORK stand for the paths
    // The expected status; the text must match as well, so a right status with the wrong reason
    // still fails.
    DWORD ExitCode;
    std::string Text;        // a part of what the program printed
};

const char* NameOf(Program tool)
{
    return tool == Panel ? "kestrune-panel" : tool == Lamp ? "kestrune-lamp" : "kestrune-channels";
}

// Builds the table at run time, since the usage and version rows depend on the program's name.
// Three programs with three help spellings and one version row give 12 rows, and the particular
// ones follow.
std::vector<Row> Rows()
{
    // The leading space joins the version to the program's name, so the row looks for the name, a
    // space and the version text.
    const std::string version = std::string(" ") + PROJECT_VERSION_TEXT;
    std::vector<Row> rows;
    for (Program tool : {Panel, Lamp, Channels}) {
        std::string usage = std::string("usage: ") + NameOf(tool);
        for (const char* help : {"--help", "-h", "/?"})
            rows.push_back({tool, help, 0, usage});
        rows.push_back({tool, "--version", 0, NameOf(tool) + version});
    }
    // Arguments go onto the command line as written, so a row adds its own quotes where a space
    // must reach the program, as in "\" 1\" MODULE". A text with a line break inside also pins
    // what follows: the usage must come directly after the error. For the lamp, 2147483648 is one
    // past the largest accepted number and gives 2, while 4 and -1 are proper numbers that the
    // module itself refuses, which gives 1.
    const Row others[] = {
        {Panel, "--help", 0, "commands, one a line"},
        {Panel, "--help", 0, "exit status: 0 done; 1 "},
        {Panel, "--bogus", 2, "kestrune-panel: unknown option \"--bogus\"\nusage: kestrune-panel"},
        {Panel, "--module", 2, "kestrune-panel: --module needs a path after it"},
        {Panel, "--module MODULE --module MODULE", 2, "--module is given twice"},
        {Panel, "--module MODULE WORK/a.txt WORK/b.txt", 2, "\"WORK/b.txt\" is a second one"},
        {Panel, "--module MODULE WORK/absent.txt", 1, "cannot read the script WORK/absent.txt: "},
        {Panel, "--module MODULE WORK/bad.txt", 1, "WORK/bad.txt:1: lamp: \"+2\" is not a whole number"},
        {Panel, "--module WORK/absent.gau WORK/good.txt", 3, "no module file at WORK/absent.gau"},
        {Panel, "--module MODULE WORK/good.txt", 0, "#1 power on"},
        {Lamp, "--help", 0, "exit status: 0 accepted; 1 refused by the module, or no process has Kestrune.gau loaded;"},
        {Lamp, "", 2, "kestrune-lamp: the lamp's value N is missing\nusage: kestrune-lamp"},
        {Lamp, "\" 1\" MODULE", 2, "N: \" 1\" is not a whole number from -2147483648 to 2147483647"},
        {Lamp, "+1 MODULE", 2, "N: \"+1\" is not a whole number"},
        {Lamp, "\xEF\xBC\x91 MODULE", 2, "N: \"\xEF\xBC\x91\" is not a whole number"},   // fullwidth 1
        {Lamp, "2147483648 MODULE", 2, "not a whole number"},
        {Lamp, "1 MODULE extra", 2, "too many arguments: \"extra\""},
        {Lamp, "1 --module", 2, "--module needs a path after it"},
        {Lamp, "1 -x", 2, "unknown option \"-x\""},
        {Lamp, "4 MODULE", 1, "SetKestrune(4) refused"},
        {Lamp, "-1 MODULE", 1, "SetKestrune(-1) refused"},
        {Lamp, "1 WORK/absent.gau", 3, "no module file at WORK/absent.gau"},
        // Whole lines: the loader's reason, never a system text with its %1 left in.
        {Lamp, "1 WORK/good.txt", 3,
         "kestrune-lamp: cannot load WORK/good.txt: not a 32-bit Windows module (error 193)\n"},
        {Lamp, "1 WORK", 3, "kestrune-lamp: WORK is a folder, not a module file\n"},
        {Lamp, "0 MODULE", 0, "SetKestrune(0) accepted"},
        {Channels, "", 2, "kestrune-channels: no command given\nusage: kestrune-channels"},
        {Channels, "frob", 2, "unknown command \"frob\""},
        {Channels, "add", 2, "add needs a KEY"},
        {Channels, "list extra", 2, "unexpected argument \"extra\""},
        {Channels, "show 999.99", 1, "kestrune-channels: "},
    };
    rows.insert(rows.end(), std::begin(others), std::end(others));
    return rows;
}

// Puts the real paths in for the two words, in capitals only: with a work folder C:/t,
// "WORK/a.txt" becomes "C:/t/a.txt". Each search resumes behind the path just inserted, so a path
// that contains the word itself cannot make the loop endless.
std::string Filled(std::string text, const ToolPaths& paths)
{
    for (const std::string& name : {std::string("MODULE"), std::string("WORK")}) {
        const std::string& path = name == "MODULE" ? paths.Module : paths.Work;
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + path.size()))
            text.replace(at, name.size(), path);
    }
    return text;
}

void CheckRow(const ToolPaths& paths, const Row& row)
{
    const std::string& program = row.Tool == Panel ? paths.Panel : row.Tool == Lamp ? paths.Lamp : paths.Channels;
    // The expected text is filled in as well, because the programs name the paths in their
    // messages.
    std::string arguments = Filled(row.Arguments, paths), text = Filled(row.Text, paths);
    // No row expects this value, so a run that leaves the exit code unset cannot pass for a
    // result.
    DWORD exitCode = 0xDEADBEEF;
    std::string output;
    bool finished = RunChild(Quoted(program) + " " + arguments, kRunMilliseconds, exitCode, output);
    // The expected texts end their lines with \n alone, so the carriage returns must go before the
    // search.
    output = WithoutCarriageReturns(output);
    ok(finished && exitCode == row.ExitCode && output.find(text) != std::string::npos,
       "%s %s: exit %lu (expected %lu), no \"%s\" in:\n%s", NameOf(row.Tool), arguments.c_str(), exitCode,
       row.ExitCode, text.c_str(), output.c_str());
}

}  // namespace

void CheckProgramConventions(const ToolPaths& paths)
{
    ok(WriteWholeFileAt(paths.Work + "/good.txt", "power on\n") &&
           WriteWholeFileAt(paths.Work + "/bad.txt", "lamp +2\n") &&
           WriteWholeFileAt(paths.Work + "/a.txt", "power on\n") && WriteWholeFileAt(paths.Work + "/b.txt", "frame\n"),
       "cannot write the scripts into %s", paths.Work.c_str());
    // Each row starts a process of its own, so no program carries state over from the row before.
    for (const Row& row : Rows())
        CheckRow(paths, row);
}
