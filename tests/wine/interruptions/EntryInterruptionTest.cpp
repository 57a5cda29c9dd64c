// Kills kestrune-channels at every step of an import (test pauses between the
// registry writes) and reads the table the way the module does: each entry is
// wholly the old one or wholly the new one, before and after the next program
// start finishes or undoes the cut-off write, and no work key is left.
//
// Usage: kestrune-entry-interruption-test TOOL CASE
//   CASE: import_values, import_swaps, import_into_empty or left_of_short_keys.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/PausedRun.h"
#include "tests/wine/common/TextFiles.h"
#include "tests/wine/common/WineCheck.h"
#include "tuning/ChannelTableLocation.h"

namespace {

const char* const kValueNames[7] = {"IpAddress", "Port",        "LoginName",      "Password",
                                    "CallSign",  "ChannelName", "ChannelPassword"};
const int kEntries = 6;
const int kValuesPerEntry = 7;

std::string ToolPath;

enum class Seen { Old, New, Missing, Mixed };

const char* SeenName(Seen seen)
{
    switch (seen) {
    case Seen::Old: return "old";
    case Seen::New: return "new";
    case Seen::Missing: return "missing";
    default: return "MIXED or unreadable";
    }
}

std::string KeyAt(int index)
{
    char key[16];
    std::snprintf(key, sizeof key, "131.%02d", 10 + index * 5);
    return key;
}

// Every value of table A differs from that of table B, so a mix shows.
std::vector<std::string> ValuesOf(char table, int index)
{
    std::string tag = std::string(1, table) + std::to_string(index);
    return {tag + ".example.org", table == 'A' ? "1111" : "2222", "login-" + tag, "pw-" + tag,
            "CALL" + tag,         "channel-" + tag,                 "chanpw-" + tag};
}

std::string TableText(char table)
{
    std::string text = "# table " + std::string(1, table) + "\r\n";
    for (int index = 0; index < kEntries; ++index) {
        text += "[" + KeyAt(index) + "]\r\n";
        std::vector<std::string> values = ValuesOf(table, index);
        for (int field = 0; field < kValuesPerEntry; ++field)
            text += std::string(kValueNames[field]) + " = " + values[field] + "\r\n";
    }
    return text;
}

// What the module would read: the seven values into 64-byte buffers, in order.
Seen ReadAsModule(int index)
{
    HKEY key = nullptr;
    std::string path = std::string(kChannelTablePath) + "\\" + KeyAt(index);
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return Seen::Missing;
    std::vector<std::string> read;
    for (const char* name : kValueNames) {
        char buffer[64];
        DWORD count = sizeof buffer;
        DWORD type = 0;
        if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &count) != ERROR_SUCCESS)
            break;
        buffer[count > 0 ? count - 1 : 0] = '\0';
        read.push_back(buffer);
    }
    RegCloseKey(key);
    if (read == ValuesOf('A', index))
        return Seen::Old;
    if (read == ValuesOf('B', index))
        return Seen::New;
    return Seen::Mixed;
}

// Names under the table that are no channel key: a writer's left-overs.
std::vector<std::string> WorkKeys()
{
    std::vector<std::string> names;
    HKEY table = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kChannelTablePath, 0, KEY_ENUMERATE_SUB_KEYS, &table) != ERROR_SUCCESS)
        return names;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof name;
        if (RegEnumKeyExA(table, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (std::string(name).find(".kestrune-") != std::string::npos)
            names.push_back(name);
    }
    RegCloseKey(table);
    return names;
}

std::string Tool(const std::vector<std::string>& arguments)
{
    return Quoted(ToolPath) + " " + QuotedArguments(arguments);
}

bool RunTool(const std::vector<std::string>& arguments, const char* label)
{
    DWORD exitCode = 1;
    std::string output;
    bool ran = RunChild(Tool(arguments), 60000, exitCode, output);
    return ok(ran && exitCode == 0, "%s: %s exit %lu: %s", label, arguments[0].c_str(), exitCode, output.c_str());
}

std::string TempPath(const std::string& name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + "kestrune-interrupt-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

void RemoveEntries()
{
    for (int index = 0; index < kEntries; ++index)
        RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(kChannelTablePath) + "\\" + KeyAt(index)).c_str());
}

// Entries before the cut one are new, after it old (or missing in an empty
// table); the cut one is either, whole. `cutSeen` may also be missing while
// the writer stood between its renames, but only before the next start.
void CheckTable(int cut, bool emptyBefore, bool recovered, const std::string& label)
{
    Seen before = emptyBefore ? Seen::Missing : Seen::Old;
    for (int index = 0; index < kEntries; ++index) {
        Seen seen = ReadAsModule(index);
        bool whole;
        if (index < cut)
            whole = seen == Seen::New;
        else if (index > cut)
            whole = seen == before;
        else
            whole = seen == Seen::New || seen == before || (!recovered && seen == Seen::Missing);
        ok(whole, "%s, %s: entry %s is %s", label.c_str(), recovered ? "after the next start" : "as left",
           KeyAt(index).c_str(), SeenName(seen));
    }
}

// Import A (or nothing), then import B killed at `point`, which is in entry `cut`.
void InterruptImport(const std::string& point, int cut, bool emptyBefore, const std::string& tableA,
                     const std::string& tableB)
{
    std::string label = "import killed at " + point;
    RemoveEntries();
    if (!emptyBefore && !RunTool({"import", tableA}, label.c_str()))
        return;
    PausedRun run = RunUntilPause(Tool({"import", tableB}), point);
    if (!ok(run.End == PausedRunEnd::KilledAtPause, "%s: the import did not pause there (exit %lu): %s",
            label.c_str(), run.ExitCode, run.Output.c_str()))
        return;
    CheckTable(cut, emptyBefore, false, label);
    RunTool({"list"}, label.c_str());
    CheckTable(cut, emptyBefore, true, label);
    std::vector<std::string> left = WorkKeys();
    ok(left.empty(), "%s: %u work keys left after the next start, the first %s", label.c_str(),
       static_cast<unsigned>(left.size()), left.empty() ? "" : left[0].c_str());
}

void RunPoints(const std::vector<std::pair<std::string, int>>& points, bool emptyBefore)
{
    std::string tableA = TempPath("a.txt");
    std::string tableB = TempPath("b.txt");
    ok(WriteTextFile(tableA, TableText('A')) && WriteTextFile(tableB, TableText('B')), "cannot write the tables");
    for (const auto& point : points)
        InterruptImport(point.first, point.second, emptyBefore, tableA, tableB);
    std::printf("%u interruptions\n", static_cast<unsigned>(points.size()));
    RemoveEntries();
    DeleteFileA(tableA.c_str());
    DeleteFileA(tableB.c_str());
}

// After every value of every entry.
std::vector<std::pair<std::string, int>> ValuePoints()
{
    std::vector<std::pair<std::string, int>> points;
    for (int arrival = 1; arrival <= kEntries * kValuesPerEntry; ++arrival)
        points.push_back({"entry-value#" + std::to_string(arrival), (arrival - 1) / kValuesPerEntry});
    return points;
}

void ImportValues()
{
    RunPoints(ValuePoints(), false);
}

// Between the new values' completion, the two renames and the clean-up.
void ImportSwaps()
{
    std::vector<std::pair<std::string, int>> points;
    for (int entry = 1; entry <= kEntries; ++entry)
        for (const char* point : {"entry-staged", "entry-retired", "entry-swapped"})
            points.push_back({std::string(point) + "#" + std::to_string(entry), entry - 1});
    RunPoints(points, false);
}

void ImportIntoEmpty()
{
    std::vector<std::pair<std::string, int>> points = ValuePoints();
    for (int entry = 1; entry <= kEntries; ++entry)
        points.push_back({"entry-swapped#" + std::to_string(entry), entry - 1});
    RunPoints(points, true);
}

bool PlantKey(const std::string& name, const char* callSign)
{
    HKEY key = nullptr;
    std::string path = std::string(kChannelTablePath) + "\\" + name;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExA(key, "CallSign", 0, REG_SZ, reinterpret_cast<const BYTE*>(callSign),
                                 static_cast<DWORD>(std::strlen(callSign) + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

std::string CallSignOf(const std::string& name)
{
    char buffer[64] = "";
    DWORD count = sizeof buffer;
    std::string path = std::string(kChannelTablePath) + "\\" + name;
    if (RegGetValueA(HKEY_CURRENT_USER, path.c_str(), "CallSign", RRF_RT_REG_SZ, nullptr, buffer, &count) !=
        ERROR_SUCCESS)
        return "(none)";
    return buffer;
}

// The shortest work keys a writer can leave, in a table of short keys only:
// one-character entries, moved aside and half staged. The next start still
// finds them, and puts each entry back as it was.
void LeftOfShortKeys()
{
    RemoveEntries();
    ok(PlantKey("7.kestrune-old", "SEVEN") && PlantKey("8", "EIGHT") && PlantKey("8.kestrune-new", "HALF"),
       "cannot plant the work keys");
    RunTool({"list"}, "list after a writer's left-overs");
    ok(CallSignOf("7") == "SEVEN", "the entry put aside is not back: %s", CallSignOf("7").c_str());
    ok(CallSignOf("8") == "EIGHT", "the entry with half its new values changed: %s", CallSignOf("8").c_str());
    std::vector<std::string> left = WorkKeys();
    ok(left.empty(), "%u work keys left after the next start, the first %s", static_cast<unsigned>(left.size()),
       left.empty() ? "" : left[0].c_str());
    for (const char* name : {"7", "8"})
        RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(kChannelTablePath) + "\\" + name).c_str());
}

const WineTestCase kCases[] = {
    {"import_values", ImportValues},
    {"import_swaps", ImportSwaps},
    {"import_into_empty", ImportIntoEmpty},
    {"left_of_short_keys", LeftOfShortKeys},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: kestrune-entry-interruption-test TOOL CASE\n");
        return 2;
    }
    ToolPath = argv[1];
    return RunWineTestCase(kCases, argv[2]);
}
