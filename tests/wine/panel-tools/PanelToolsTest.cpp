// Usage: kestrune-panel-tools-test CASE PANEL LAMP CHANNELS MODULE WORKDIR
//   CASE: bad-script | picture | lamp-setter | wide-paths | script-encodings | conventions

#include "tests/wine/panel-tools/PanelToolsTest.h"

#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/WineCheck.h"

#include <windows.h>

#include <cstring>
#include <sstream>

namespace {

// Runs the one test case named on the command line and supplies the helpers that the cases share:
// flying a script in a child process, picking timeline lines out of its output, and making folders
// and copies. main makes the work folder before the case starts, because cases put their scripts
// there. A flight gets 30 seconds to end.
const DWORD kFlightMilliseconds = 30000;

}  // namespace

bool FlyScriptFile(const ToolPaths& paths, const std::string& script, DWORD& exitCode, std::string& output)
{
    return RunChild(Quoted(paths.Panel) + " --module " + Quoted(paths.Module) + " " + Quoted(script),
                    kFlightMilliseconds, exitCode, output);
}

int TimelineLineCount(const std::string& output)
{
    std::istringstream lines(output);
    // The comparison adds 1 for a line that starts with '#' and 0 otherwise; the empty test guards
    // line[0].
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += !line.empty() && line[0] == '#';
    return count;
}

std::string TimelineLineStartingWith(const std::string& output, const std::string& prefix)
{
    std::istringstream lines(output);
    // getline splits at '\n' only, so a Windows line end leaves a '\r', which is cut off before
    // the line is returned.
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    return "";
}

namespace {

struct TestCase {
    const char* Name;
    void (*Check)(const ToolPaths&);
};

const TestCase kCases[] = {
    {"bad-script", CheckBadScripts},          {"picture", CheckPictures},
    {"lamp-setter", CheckLampSetterAgainstRunningPanel}, {"wide-paths", CheckWidePaths},
    {"script-encodings", CheckScriptEncodings}, {"conventions", CheckProgramConventions},
};

}  // namespace

bool MakeFolder(const std::string& path)
{
    // A folder left by an earlier run counts as success.
    return CreateDirectoryW(Wide(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool CopyFileTo(const std::string& from, const std::string& to)
{
    // FALSE lets the copy replace an existing file.
    return CopyFileW(Wide(from).c_str(), Wide(to).c_str(), FALSE) != 0;
}

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::printf("usage: kestrune-panel-tools-test CASE PANEL LAMP CHANNELS MODULE WORKDIR\n");
        return 2;
    }
    // Filled by position, so the order of the ToolPaths members must match the order of the
    // arguments.
    ToolPaths paths{argv[2], argv[3], argv[4], argv[5], argv[6]};
    MakeFolder(paths.Work);
    for (const TestCase& testCase : kCases)
        if (std::strcmp(argv[1], testCase.Name) == 0) {
            testCase.Check(paths);
            return WineCheckSummary();
        }
    ok(false, "unknown case %s", argv[1]);
    return WineCheckSummary();
}
