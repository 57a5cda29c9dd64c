// Runs kestrune-channels against Wine's registry and reads back what it wrote
// with the registry calls the module makes.
//
// Usage: kestrune-channel-table-test TOOL CASE
//   CASE: round_trip, export_import, refusals or import_refusals. Each case
//   owns its channel keys (121.xx, 122.xx, 123.xx, 124.xx), so the cases can
//   run side by side in one prefix.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/channel-table/RegistrySnapshot.h"
#include "tests/wine/channel-table/ToolRun.h"
#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/WineCheck.h"

namespace {

const char* const kValueNames[7] = {"IpAddress", "Port",        "LoginName",      "Password",
                                    "CallSign",  "ChannelName", "ChannelPassword"};

// Every test password starts so; masked output must not hold this anywhere.
const char* const kPasswordMark = "pw-";

void CheckEntry(const std::string& key, const std::vector<std::string>& expected, const char* label)
{
    long count = StoredValueCount(key);
    ok(count == 7, "%s: entry %s holds %ld values", label, key.c_str(), count);
    for (int field = 0; field < 7; ++field) {
        StoredValue value = QueryStoredValue(key, kValueNames[field]);
        std::string wanted = expected[field];
        wanted.push_back('\0');
        ok(value.Result == ERROR_SUCCESS && value.Type == REG_SZ && value.Count == wanted.size() &&
               value.Bytes == wanted,
           "%s: %s: result %ld type %lu count %lu '%s', wanted REG_SZ count %u '%s'", label, kValueNames[field],
           value.Result, value.Type, value.Count, value.Bytes.c_str(), static_cast<unsigned>(wanted.size()),
           expected[field].c_str());
    }
}

bool Ran(const ToolRun& run, DWORD exitCode, const char* label)
{
    return ok(run.ExitCode == exitCode, "%s: exit %lu, wanted %lu; out '%s' err '%s'", label, run.ExitCode,
              exitCode, run.Out.c_str(), run.Err.c_str());
}

// The 1-based number of the first line holding part, 0 if none does.
int LineOf(const std::string& text, const std::string& part)
{
    size_t at = text.find(part);
    if (at == std::string::npos)
        return 0;
    int line = 1;
    for (size_t i = 0; i < at; ++i)
        line += text[i] == '\n';
    return line;
}

void CaseRoundTrip()
{
    const std::string key = "121.05";
    DeleteEntry(key);
    ToolRun run = RunTool({"add", key, "--server", "ts.example.org", "--port", "8767", "--login", "pilot one",
                           "--password", "pw-Secret?1", "--callsign", "KST 123", "--channel", "Lobby",
                           "--channel-password", "pw-Chan-2"});
    if (Ran(run, 0, "first add"))
        ok(Contains(run.Out, "Added"), "first add says '%s'", run.Out.c_str());
    ok(Contains(run.Err, "warning") && Contains(run.Err, "Password") && !Contains(run.Err, kPasswordMark),
       "a \"?\" in the password is warned of without showing it: '%s'", run.Err.c_str());
    CheckEntry(key, {"ts.example.org", "8767", "pilot one", "pw-Secret?1", "KST 123", "Lobby", "pw-Chan-2"},
               "first add");

    run = RunTool({"show", key});
    if (Ran(run, 0, "show"))
        ok(Contains(run.Out, "[121.05]") && Contains(run.Out, "IpAddress = ts.example.org") &&
               Contains(run.Out, "Password = ********") && Contains(run.Out, "ChannelPassword = ********") &&
               !Contains(run.Out, kPasswordMark),
           "show masks the passwords: '%s'", run.Out.c_str());
    run = RunTool({"show", key, "--show-passwords"});
    if (Ran(run, 0, "show --show-passwords"))
        ok(Contains(run.Out, "Password = pw-Secret?1") && Contains(run.Out, "ChannelPassword = pw-Chan-2"),
           "show --show-passwords: '%s'", run.Out.c_str());
    run = RunTool({"list"});
    if (Ran(run, 0, "list"))
        ok(Contains(run.Out, "121.05  dialled 121.050 121.055  ts.example.org:8767  login=pilot one password=********  callsign=KST 123"
                             "  channel=Lobby channel-password=********") &&
               !Contains(run.Out, kPasswordMark),
           "list masks the passwords: '%s'", run.Out.c_str());
    run = RunTool({"list", "--show-passwords"});
    if (Ran(run, 0, "list --show-passwords"))
        ok(Contains(run.Out, "password=pw-Secret?1") && Contains(run.Out, "channel-password=pw-Chan-2"),
           "list --show-passwords: '%s'", run.Out.c_str());

    // At the limits: 57 + 5 characters of address, 63 of call sign; the optional values left out.
    std::string address(57, 'a');
    std::string callSign(63, 'c');
    run = RunTool({"add", key, "--server", address, "--port", "65535", "--callsign", callSign});
    if (Ran(run, 0, "replacing add"))
        ok(Contains(run.Out, "Replaced"), "replacing add says '%s'", run.Out.c_str());
    CheckEntry(key, {address, "65535", "", "", callSign, "", ""}, "replacing add");

    // A value another program stored without its terminator is shown whole,
    // and a set of another value writes it back whole, terminated.
    std::string error;
    ok(WriteRawChannelValue(key, "CallSign", REG_SZ, "KST1", error), "%s", error.c_str());
    run = RunTool({"show", key});
    if (Ran(run, 0, "show of an unterminated value"))
        ok(Contains(run.Out, "\r\nCallSign = KST1\r\n"), "show of an unterminated value: '%s'", run.Out.c_str());
    run = RunTool({"list"});
    if (Ran(run, 0, "list of an unterminated value"))
        ok(Contains(run.Out, "callsign=KST1  "), "list of an unterminated value: '%s'", run.Out.c_str());
    Ran(RunTool({"set", key, "--port", "8767"}), 0, "set beside an unterminated value");
    CheckEntry(key, {address, "8767", "", "", "KST1", "", ""}, "set beside an unterminated value");

    run = RunTool({"remove", key});
    if (Ran(run, 0, "remove"))
        ok(Contains(run.Out, "Removed"), "remove says '%s'", run.Out.c_str());
    ok(StoredValueCount(key) == -1, "the entry is gone after remove");
    run = RunTool({"remove", key});
    if (Ran(run, 1, "second remove"))
        ok(Contains(run.Err, "no entry 121.05"), "second remove says '%s'", run.Err.c_str());
    Ran(RunTool({"show", key}), 1, "show of a removed entry");
}

void CaseExportImport()
{
    const std::vector<std::string> keys = {"122.05", "122.10", "122.15"};
    for (const std::string& key : keys)
        DeleteEntry(key);
    Ran(RunTool({"add", "122.05", "--server", "ts.example.org", "--port", "8767", "--login", "pilot", "--password",
                 "pw-Exp-1", "--callsign", "KST 5", "--channel", "Ops", "--channel-password", "pw-Exp-2"}),
        0, "add 122.05");
    // Values whose quotes and end blanks the text format must keep.
    Ran(RunTool({"add", "122.10", "--server", "10.0.0.7", "--port", "1", "--callsign", "\"KST\"", "--channel",
                 " Tower = #1 "}),
        0, "add 122.10");
    // A blank at one end only, in every value that may hold one.
    Ran(RunTool({"add", "122.15", "--server", " 10.0.0.8", "--port", "2", "--login", "pilot ", "--password", " pw-Exp-3",
                 "--callsign", "KST ", "--channel", " Tower", "--channel-password", "pw-Exp-4 "}),
        0, "add 122.15");
    std::string original = SnapshotEntries(keys);

    std::string maskedPath = TempFilePath("masked.txt");
    ToolRun run = RunTool({"export", maskedPath});
    Ran(run, 0, "masked export");
    std::string masked = BlocksOf(ReadTextFile(maskedPath), keys);
    ok(Contains(masked, "[122.05]") && Contains(masked, "[122.10]") && Contains(masked, "Password = ********") &&
           !Contains(ReadTextFile(maskedPath), kPasswordMark),
       "masked export: '%s'", masked.c_str());
    std::string shownPath = TempFilePath("shown.txt");
    Ran(RunTool({"export", shownPath, "--show-passwords"}), 0, "export --show-passwords");
    std::string shown = BlocksOf(ReadTextFile(shownPath), keys);
    ok(Contains(shown, "Password = pw-Exp-1") && Contains(shown, "ChannelPassword = pw-Exp-2"),
       "export --show-passwords: '%s'", shown.c_str());

    // A masked password with no stored entry to keep it from refuses the whole file.
    for (const std::string& key : keys)
        DeleteEntry(key);
    std::string importPath = TempFilePath("import.txt");
    WriteTextFile(importPath, masked);
    run = RunTool({"import", importPath});
    std::string where = importPath + ":" + std::to_string(LineOf(masked, "Password = ********")) + ":";
    if (Ran(run, 1, "import of masked passwords without entries"))
        ok(Contains(run.Err, where) && Contains(run.Err, "masked"), "wanted '%s' in '%s'", where.c_str(),
           run.Err.c_str());
    ok(SnapshotEntries(keys) == "122.05: absent\n122.10: absent\n122.15: absent\n",
       "a refused import writes nothing: %s", SnapshotEntries(keys).c_str());

    WriteTextFile(importPath, shown);
    Ran(RunTool({"import", importPath}), 0, "import of the shown export");
    ok(SnapshotEntries(keys) == original, "import restores the entries byte for byte:\n%s\nwanted\n%s",
       SnapshotEntries(keys).c_str(), original.c_str());

    // Over stored entries, a masked password keeps the stored one.
    std::string edited = masked;
    edited.replace(edited.find("IpAddress = ts.example.org"), 26, "IpAddress = ts2.example.org");
    WriteTextFile(importPath, edited);
    run = RunTool({"import", importPath});
    if (Ran(run, 0, "masked import over stored entries")) {
        // Plain ASCII: no "Read ... as" line, one line per entry.
        std::string difference = RunOutputDifference(run, "Replaced the values of the existing entry 122.05\n"
                                                          "Replaced the values of the existing entry 122.10\n"
                                                          "Replaced the values of the existing entry 122.15\n");
        ok(difference.empty(), "masked import: %s", difference.c_str());
    }
    CheckEntry("122.05", {"ts2.example.org", "8767", "pilot", "pw-Exp-1", "KST 5", "Ops", "pw-Exp-2"},
               "masked import");
    CheckEntry("122.10", {"10.0.0.7", "1", "", "", "\"KST\"", " Tower = #1 ", ""}, "masked import");
    CheckEntry("122.15", {" 10.0.0.8", "2", "pilot ", " pw-Exp-3", "KST ", " Tower", "pw-Exp-4 "}, "masked import");

    for (const std::string& key : keys)
        Ran(RunTool({"remove", key}), 0, "remove after import");
    for (const std::string& path : {maskedPath, shownPath, importPath})
        DeleteFileA(path.c_str());
}

struct AddRefusal {
    const char* Label;
    const char* Key;
    const char* Options[7];  // --server --port --login --password --callsign --channel --channel-password; null: left out
    const char* Expected[2];
};

std::vector<std::string> AddArguments(const AddRefusal& row)
{
    static const char* const names[7] = {"--server",   "--port",    "--login",           "--password",
                                         "--callsign", "--channel", "--channel-password"};
    std::vector<std::string> arguments = {"add", row.Key};
    for (int i = 0; i < 7; ++i)
        if (row.Options[i]) {
            arguments.push_back(names[i]);
            arguments.push_back(row.Options[i]);
        }
    return arguments;
}

void CheckRefusal(const std::vector<std::string>& arguments, DWORD exitCode, const char* const expected[2],
                  const std::vector<std::string>& watched, const char* label)
{
    std::string before = SnapshotEntries(watched);
    ToolRun run = RunTool(arguments);
    if (Ran(run, exitCode, label))
        for (int i = 0; i < 2; ++i)
            ok(!expected[i] || Contains(run.Err, expected[i]), "%s: wanted '%s' in '%s'", label, expected[i],
               run.Err.c_str());
    ok(!Contains(run.Out + run.Err, kPasswordMark), "%s: a password is shown: '%s'", label, run.Err.c_str());
    ok(SnapshotEntries(watched) == before, "%s: the table changed:\n%s", label, SnapshotEntries(watched).c_str());
}

void CaseRefusals()
{
    // 123.05 exists and must keep its values; 123.10 does not and must not appear.
    const std::vector<std::string> watched = {"123.05", "123.10", "117.99", "136.98", "12.345", "123.4",
                                              "123.456", "1a3.45", "123,45"};
    for (const std::string& key : watched)
        DeleteEntry(key);
    Ran(RunTool({"add", "123.05", "--server", "ts.example.org", "--port", "8767", "--login", "pilot", "--password",
                 "pw-Ref-1", "--callsign", "KST"}),
        0, "setup add");
    const std::string v64(64, 'v');
    const std::string pw64 = "pw-" + std::string(61, 'p');
    const std::string a59(59, 'a');
    const std::string a64(64, 'a');
    const std::string c32(32, 'c');
    const char* const key = "118.00 to 136.97";
    const AddRefusal rows[] = {
        {"below the range", "117.99", {"ts", "8767", 0, 0, "KST", 0, 0}, {"117.99", key}},
        {"above the range", "136.98", {"ts", "8767", 0, 0, "KST", 0, 0}, {"136.98", key}},
        {"two digits before the point", "12.345", {"ts", "8767", 0, 0, "KST", 0, 0}, {"three digits", "123.455"}},
        {"one digit after the point", "123.4", {"ts", "8767", 0, 0, "KST", 0, 0}, {"two digits", key}},
        {"three decimals, but not a channel", "123.456", {"ts", "8767", 0, 0, "KST", 0, 0},
         {"123.456 is not a channel", "8.33 kHz"}},
        {"a letter in the key", "1a3.45", {"ts", "8767", 0, 0, "KST", 0, 0}, {"three digits", key}},
        {"a comma for the point", "123,45", {"ts", "8767", 0, 0, "KST", 0, 0}, {"a point", key}},
        {"call sign of 64", "123.05", {"ts", "8767", 0, 0, v64.c_str(), 0, 0}, {"CallSign is 64", "limit is 63"}},
        {"password of 64", "123.05", {"ts", "8767", "pilot", pw64.c_str(), "KST", 0, 0}, {"Password is 64", "limit is 63"}},
        {"address of 64", "123.10", {a64.c_str(), "1", 0, 0, "KST", 0, 0}, {"IpAddress is 64", "limit is 63"}},
        {"address and port of 63", "123.10", {a59.c_str(), "8767", 0, 0, "KST", 0, 0},
         {"IpAddress and Port together are 63", "limit is 62"}},
        {"port 0", "123.05", {"ts", "0", 0, 0, "KST", 0, 0}, {"Port \"0\"", "1 to 65535"}},
        {"port 65536", "123.05", {"ts", "65536", 0, 0, "KST", 0, 0}, {"Port \"65536\"", "1 to 65535"}},
        {"port 4294967297", "123.05", {"ts", "4294967297", 0, 0, "KST", 0, 0}, {"Port", "1 to 65535"}},
        {"port with a letter", "123.10", {"ts", "87a7", 0, 0, "KST", 0, 0}, {"Port", "digits only"}},
        {"port with a sign", "123.10", {"ts", "+8767", 0, 0, "KST", 0, 0}, {"Port", "digits only"}},
        {"port with a blank", "123.10", {"ts", " 8767", 0, 0, "KST", 0, 0}, {"Port", "digits only"}},
        {"port with a leading zero", "123.10", {"ts", "08767", 0, 0, "KST", 0, 0}, {"Port", "leading zero"}},
        {"empty port", "123.10", {"ts", "", 0, 0, "KST", 0, 0}, {"Port", "1 to 65535"}},
        {"password without login", "123.05", {"ts", "8767", 0, "pw-Ref-2", "KST", 0, 0}, {"Password", "LoginName"}},
        {"channel password without channel", "123.10", {"ts", "8767", 0, 0, "KST", 0, "pw-Ref-3"},
         {"ChannelPassword", "ChannelName"}},
        {"channel name of 32", "123.05", {"ts", "8767", 0, 0, "KST", c32.c_str(), 0}, {"ChannelName is 32", "31"}},
        {"address with its port", "123.10", {"ts:8767", "8767", 0, 0, "KST", 0, 0}, {"IpAddress", "\":\""}},
        {"empty address", "123.05", {"", "8767", 0, 0, "KST", 0, 0}, {"IpAddress is empty", 0}},
        {"empty call sign", "123.05", {"ts", "8767", 0, 0, "", 0, 0}, {"CallSign is empty", 0}},
        {"tab in the call sign", "123.10", {"ts", "8767", 0, 0, "K\tST", 0, 0}, {"CallSign", "control character"}},
        {"DEL in the call sign", "123.10", {"ts", "8767", 0, 0, "K\x7FST", 0, 0}, {"CallSign", "control character"}},
        {"line break in the channel", "123.10", {"ts", "8767", 0, 0, "KST", "Tow\ner", 0},
         {"ChannelName", "control character"}},
    };
    for (const AddRefusal& row : rows)
        CheckRefusal(AddArguments(row), 1, row.Expected, watched, row.Label);

    struct UsageRow {
        const char* Label;
        std::vector<std::string> Arguments;
        const char* Expected;
    };
    const UsageRow usageRows[] = {
        {"no command", {}, "no command"},
        {"unknown command", {"frobnicate"}, "unknown command"},
        {"add without --callsign", {"add", "123.10", "--server", "ts", "--port", "1"}, "needs --callsign"},
        {"add without key", {"add", "--server", "ts", "--port", "1", "--callsign", "KST"}, "needs a KEY"},
        {"unknown option", {"add", "123.10", "--server", "ts", "--port", "1", "--callsign", "K", "--colour", "red"},
         "--colour"},
        {"option without value", {"add", "123.10", "--server", "ts", "--port", "1", "--callsign"}, "needs a value"},
        {"option given twice", {"add", "123.05", "--server", "a", "--server", "b", "--port", "1", "--callsign", "K"},
         "twice"},
        {"list with an operand", {"list", "123.05"}, "unexpected argument"},
        {"remove without key", {"remove"}, "needs a KEY"},
        {"show with an add option", {"show", "123.05", "--server", "ts"}, "takes no option"},
    };
    for (const UsageRow& row : usageRows) {
        const char* const expected[2] = {row.Expected, "usage:"};
        CheckRefusal(row.Arguments, 2, expected, watched, row.Label);
    }
    const char* const subKey[2] = {"cannot name an entry", 0};
    CheckRefusal({"remove", "123.05\\x"}, 1, subKey, watched, "remove of a deeper key");

    ToolRun help = RunTool({"help"});
    if (Ran(help, 0, "help"))
        ok(Contains(help.Out, "usage:"), "help prints the usage: '%s'", help.Out.c_str());
    Ran(RunTool({"remove", "123.05"}), 0, "cleanup");
}

struct ImportRefusal {
    const char* Label;
    std::string Text;
    std::vector<int> Lines;  // the lines the report must name
    const char* Expected;
};

void CaseImportRefusals()
{
    const std::vector<std::string> watched = {"124.05", "124.10"};
    for (const std::string& key : watched)
        DeleteEntry(key);
    // Lines 1 to 4; the faulty block follows from line 6 on.
    const std::string good = "[124.05]\nIpAddress = ts.example.org\nPort = 8767\nCallSign = KST\n\n";
    const std::string rest = "IpAddress = ts\nPort = 1\n";
    const ImportRefusal rows[] = {
        {"value of 64", good + "[124.10]\n" + rest + "CallSign = " + std::string(64, 'c') + "\n", {9}, "limit is 63"},
        {"masked password without a stored entry", good + "[124.10]\n" + rest + "LoginName = a\nPassword = ********\n",
         {10}, "masked"},
        {"key given twice", good + "[124.05]\n" + rest, {6}, "twice"},
        {"unknown value name", good + "[124.10]\nServer = ts\n", {7}, "unknown value name"},
        {"value before any block", "Port = 1\n" + good, {1}, "before the first"},
        {"line without =", good + "[124.10]\n" + rest + "KST\n", {9}, "NAME = VALUE"},
        {"key outside the range", good + "[139.00]\n" + rest + "CallSign = K\n", {6}, "118.00 to 136.97"},
        {"header without bracket", good + "[124.10\n" + rest + "CallSign = K\n", {6}, "no closing \"]\""},
        {"password without login", good + "[124.10]\n" + rest + "CallSign = K\nPassword = pw-Imp-1\n", {10},
         "LoginName"},
        {"block without call sign", good + "[124.10]\n" + rest, {6}, "CallSign is empty"},
        {"value given twice", good + "[124.10]\n" + rest + "Port = 2\nCallSign = K\n", {9}, "twice"},
        {"every bad block is named", good + "[124.10]\n" + rest + "CallSign = K\nPort = 0\n\n[117.00]\n", {10, 12},
         "nothing imported"},
        {"DEL in a value", good + "[124.10]\n" + rest + "CallSign = K\x7FST\n", {9}, "control character"},
    };
    std::string path = TempFilePath("refused.txt");
    for (const ImportRefusal& row : rows) {
        WriteTextFile(path, row.Text);
        ToolRun run = RunTool({"import", path});
        if (Ran(run, 1, row.Label)) {
            ok(Contains(run.Err, row.Expected) && Contains(run.Err, "nothing imported"), "%s: wanted '%s' in '%s'",
               row.Label, row.Expected, run.Err.c_str());
            for (int line : row.Lines) {
                std::string where = path + ":" + std::to_string(line) + ":";
                ok(Contains(run.Err, where), "%s: wanted '%s' in '%s'", row.Label, where.c_str(), run.Err.c_str());
            }
        }
        ok(!Contains(run.Out + run.Err, kPasswordMark), "%s: a password is shown: '%s'", row.Label, run.Err.c_str());
        ok(SnapshotEntries(watched) == "124.05: absent\n124.10: absent\n", "%s: the table changed:\n%s", row.Label,
           SnapshotEntries(watched).c_str());
    }
    // A masked password keeps a stored one; over an entry that has none it is refused at its line.
    Ran(RunTool({"add", "124.10", "--server", "ts", "--port", "1", "--login", "a", "--callsign", "K", "--channel", "c"}),
        0, "entry without passwords");
    const std::string stored = SnapshotEntries(watched);
    for (const char* masked : {"Password = ********\n", "ChannelPassword = ********\n"}) {
        WriteTextFile(path, "[124.10]\n" + rest + "LoginName = a\nCallSign = K\nChannelName = c\n" + masked);
        ToolRun run = RunTool({"import", path});
        if (Ran(run, 1, masked))
            ok(Contains(run.Err, path + ":7: ") && Contains(run.Err, "the stored entry has no "), "%s: '%s'", masked,
               run.Err.c_str());
        ok(SnapshotEntries(watched) == stored, "%s: the table changed:\n%s", masked, SnapshotEntries(watched).c_str());
    }
    DeleteEntry("124.10");
    DeleteFileA(path.c_str());
    ToolRun run = RunTool({"import", path});
    if (Ran(run, 1, "missing file"))
        ok(Contains(run.Err, "cannot read"), "missing file says '%s'", run.Err.c_str());
}

const WineTestCase kCases[] = {
    {"round_trip", CaseRoundTrip},
    {"export_import", CaseExportImport},
    {"refusals", CaseRefusals},
    {"import_refusals", CaseImportRefusals},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: kestrune-channel-table-test TOOL CASE\n");
        return 2;
    }
    ToolPath = argv[1];
    return RunWineTestCase(kCases, argv[2]);
}
