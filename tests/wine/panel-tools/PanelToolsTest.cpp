// Usage: kestrune-panel-tools-test CASE PANEL LAMP MODULE WORKDIR
//   CASE: bad-script | picture | lamp-setter

#include "tests/wine/panel-tools/PanelToolsTest.h"

#include "tests/wine/common/WineCheck.h"

#include <windows.h>

#include <cstring>
#include <sstream>

int TimelineLineCount(const std::string& output)
{
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += !line.empty() && line[0] == '#';
    return count;
}

std::string TimelineLineStartingWith(const std::string& output, const std::string& prefix)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    return "";
}

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::printf("usage: kestrune-panel-tools-test bad-script|picture|lamp-setter PANEL LAMP MODULE WORKDIR\n");
        return 2;
    }
    ToolPaths paths{argv[2], argv[3], argv[4], argv[5]};
    CreateDirectoryA(paths.Work.c_str(), nullptr);
    if (std::strcmp(argv[1], "bad-script") == 0)
        CheckBadScripts(paths);
    else if (std::strcmp(argv[1], "picture") == 0)
        CheckPictures(paths);
    else if (std::strcmp(argv[1], "lamp-setter") == 0)
        CheckLampSetterAgainstRunningPanel(paths);
    else
        ok(false, "unknown case %s", argv[1]);
    return WineCheckSummary();
}
