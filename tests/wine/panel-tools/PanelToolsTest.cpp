// Usage: kestrune-panel-tools-test CASE PANEL LAMP CHANNELS MODULE WORKDIR
//   CASE: bad-script | picture | lamp-setter | wide-paths | script-encodings | conventions

#include "tests/wine/panel-tools/PanelToolsTest.h"

#include "tests/wine/common/WineCheck.h"
#include "tools/companion/TextEncoding.h"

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

namespace {

std::wstring Wide(const std::string& path)
{
    std::wstring wide;
    Utf8ToWide(path, &wide);
    return wide;
}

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
    return CreateDirectoryW(Wide(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool WriteWholeFileAt(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                 written == bytes.size();
    return CloseHandle(file) && whole;
}

bool CopyFileTo(const std::string& from, const std::string& to)
{
    return CopyFileW(Wide(from).c_str(), Wide(to).c_str(), FALSE) != 0;
}

std::string ReadWholeFileAt(const std::string& path)
{
    HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    std::string bytes;
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::printf("usage: kestrune-panel-tools-test CASE PANEL LAMP CHANNELS MODULE WORKDIR\n");
        return 2;
    }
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
