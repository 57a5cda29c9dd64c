// Scripts as Notepad saves them: one flight in every encoding flies the same
// steps; a byte order mark never makes the first command unknown.
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/panel-tools/PanelToolsTest.h"

#include "tests/wine/common/WineCheck.h"

#include <vector>

namespace {

const DWORD kRunMilliseconds = 30000;

// The first line is a command, so that a byte order mark would spoil it.
// "Übung" is U+00DC, which every ANSI code page of Western Europe holds.
const char kFlightUtf8[] = "power on\r\n# \xC3\x9C" "bung\r\ncom 122.805\r\nframe\r\nhover tuner\r\n";
const char kFlightAnsi[] = "power on\n# \xDC" "bung\ncom 122.805\nframe\nhover tuner\n";   // Windows-1252
const char kFlightAscii[] = "power on\ncom 122.805\nframe\nhover tuner\n";
const int kFlightSteps = 4;

std::string Utf16(const std::string& ascii8859, bool bigEndian)
{
    // The fixtures hold only Latin-1 characters, so each byte is its own code point.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (unsigned char c : ascii8859) {
        char unit[2] = {static_cast<char>(bigEndian ? 0 : c), static_cast<char>(bigEndian ? c : 0)};
        bytes.append(unit, 2);
    }
    return bytes;
}

struct EncodedScript {
    const char* Name;
    std::string Bytes;
};

std::vector<EncodedScript> Flights()
{
    std::string latin1 = kFlightAnsi;   // Windows-1252 and Latin-1 agree on Ü
    return {
        {"ASCII", kFlightAscii},
        {"UTF-8", kFlightUtf8},
        {"UTF-8 with byte order mark", std::string("\xEF\xBB\xBF") + kFlightUtf8},
        {"UTF-16 LE with byte order mark", Utf16(latin1, false)},
        {"UTF-16 BE with byte order mark", Utf16(latin1, true)},
        {"ANSI", kFlightAnsi},
    };
}

struct BadScript {
    const char* Name;
    std::string Bytes;
    std::string Message;   // after "PATH"
};

// False when the script could not be written.
bool WriteAndFly(const ToolPaths& paths, const char* name, const std::string& path, const std::string& bytes,
                 DWORD& exitCode, std::string& output)
{
    if (!ok(WriteWholeFileAt(path, bytes), "%s: cannot write %s", name, path.c_str()))
        return false;
    FlyScriptFile(paths, path, exitCode, output);
    return true;
}

void CheckFlight(const ToolPaths& paths, const EncodedScript& script, int number)
{
    std::string path = paths.Work + "/flight-" + std::to_string(number) + ".txt";
    DWORD exitCode = 0;
    std::string output;
    if (!WriteAndFly(paths, script.Name, path, script.Bytes, exitCode, output))
        return;
    ok(exitCode == 0 && TimelineLineCount(output) == kFlightSteps, "%s: exit %lu, %d steps:\n%s", script.Name,
       exitCode, TimelineLineCount(output), output.c_str());
    ok(TimelineLineStartingWith(output, "#1 power on |") != "", "%s: first step is not power on:\n%s", script.Name,
       output.c_str());
    ok(TimelineLineStartingWith(output, "#2 com 122.805 -> flown as 122.80 |") != "", "%s: no three-decimal com:\n%s",
       script.Name, output.c_str());
}

void CheckBadScript(const ToolPaths& paths, const BadScript& script, int number)
{
    std::string path = paths.Work + "/bad-encoding-" + std::to_string(number) + ".txt";
    DWORD exitCode = 0;
    std::string output;
    if (!WriteAndFly(paths, script.Name, path, script.Bytes, exitCode, output))
        return;
    ok(exitCode == 1 && output.find(path + script.Message) != std::string::npos && TimelineLineCount(output) == 0,
       "%s: exit %lu, no \"PATH%s\" or steps flown in:\n%s", script.Name, exitCode, script.Message.c_str(),
       output.c_str());
}

// Lines piped into the prompt follow the rule for files: UTF-8, else ANSI.
void CheckPromptInput(const ToolPaths& paths)
{
    ChildProcess panel;
    if (!ok(StartChild(Quoted(paths.Panel) + " --module " + Quoted(paths.Module), panel), "cannot start the panel"))
        return;
    SendLine(panel, "picture \xC3\x9C" "bung");   // UTF-8
    SendLine(panel, "picture \xDC" "bung");         // Windows-1252
    SendLine(panel, "power on");
    SendLine(panel, "quit");
    DWORD exitCode = 0;
    std::string output;
    ok(FinishChild(panel, kRunMilliseconds, exitCode, output) && exitCode == 0, "the prompt did not end: %lu\n%s",
       exitCode, output.c_str());
    const std::string refusal = "error: picture: \"\xC3\x9C" "bung\" is not a plain file name";
    size_t first = output.find(refusal);
    ok(first != std::string::npos && output.find(refusal, first + 1) != std::string::npos,
       "not both lines quoted back as \"\xC3\x9C" "bung\":\n%s", output.c_str());
    ok(TimelineLineStartingWith(output, "#1 power on") != "", "the prompt flew no step after the refusals:\n%s",
       output.c_str());
}

}  // namespace

void CheckScriptEncodings(const ToolPaths& paths)
{
    std::vector<EncodedScript> flights = Flights();
    for (size_t i = 0; i < flights.size(); ++i)
        CheckFlight(paths, flights[i], static_cast<int>(i));

    const BadScript bad[] = {
        // Line numbers count the same behind a byte order mark.
        {"bad line in UTF-16", Utf16("power on\r\njump\r\n", false), ":2: unknown command \"jump\""},
        {"bad line behind a UTF-8 mark", "\xEF\xBB\xBFjump\n", ":1: unknown command \"jump\""},
        {"cut-off UTF-16", Utf16("power on\n", false) + "p", ": the UTF-16 text has an odd number of bytes"},
        // A name outside ASCII is quoted back as it was written.
        {"picture name in UTF-8", "picture \xC3\x9C" "bung\n", ":1: picture: \"\xC3\x9C" "bung\" is not a plain"},
        {"picture name in UTF-16", Utf16("picture \xDC" "bung\n", true), ":1: picture: \"\xC3\x9C" "bung\""},
    };
    for (size_t i = 0; i < sizeof bad / sizeof bad[0]; ++i)
        CheckBadScript(paths, bad[i], static_cast<int>(i));
    CheckPromptInput(paths);
}
