// Shared channel lists through the real channel tool: an organiser exports
// servers, ports and channels without identity; a pilot imports them with
// --keep-identity over a table with identities and into an empty one. Each
// step checks the message, the exit status and what the table holds after it.
// Usage: kestrune-shared-list-test TOOL CASE
#include <windows.h>

#include <string>
#include <vector>

#include "tests/common/LineEnds.h"
#include "tests/wine/channel-table/RegistrySnapshot.h"
#include "tests/wine/channel-table/ToolRun.h"
#include "tests/wine/common/WineCheck.h"

namespace {

const DWORD kExitSuccess = 0, kExitRefused = 1, kExitBadArguments = 2;
// The two entries the case works on; every snapshot and clean-up covers just these, so other
// entries in the table are left alone.
const std::vector<std::string> kKeys = {"121.50", "122.80"};

// Drops the last byte, the terminating null of a stored string. A value stored as an empty string
// therefore reads as "", while a missing one reads as "(none)", and the checks can tell the two
// apart.
std::string Stored(const std::string& key, const char* name)
{
    StoredValue value = QueryStoredValue(key, name);
    return value.Result == ERROR_SUCCESS && !value.Bytes.empty() ? value.Bytes.substr(0, value.Bytes.size() - 1)
                                                                 : "(none)";
}

// The first argument must be the entry's key, as the failure message names the entry by it.
void Add(const std::vector<std::string>& arguments)
{
    std::vector<std::string> add = {"add"};
    add.insert(add.end(), arguments.begin(), arguments.end());
    ToolRun run = RunTool(add);
    ok(run.ExitCode == kExitSuccess, "add %s: %s", arguments[0].c_str(), run.Err.c_str());
}

// 121.50 gets a login name and both passwords, 122.80 gets neither, so the export is tried on a
// full entry and on a sparse one.
void OrganiserTable()
{
    for (const std::string& key : kKeys)
        DeleteEntry(key);
    Add({"121.50", "--server", "event.example.org", "--port", "8767", "--login", "organiser", "--password",
         "OrgSecret", "--callsign", "ORG1", "--channel", "Tower", "--channel-password", "TowerPw"});
    Add({"122.80", "--server", "event.example.org", "--port", "8767", "--callsign", "ORG1", "--channel", "Ground"});
}

// What an entry holds, value by value.
struct Expected {
    const char* Key;
    // The order must match the names in CheckStored, which pairs the two arrays by index.
    const char* Values[7];  // IpAddress, Port, LoginName, Password, CallSign, ChannelName, ChannelPassword
};

void CheckStored(const Expected& expected, const char* label)
{
    const char* const names[] = {"IpAddress",  "Port",        "LoginName",      "Password",
                                 "CallSign", "ChannelName", "ChannelPassword"};
    for (int field = 0; field < 7; ++field)
        ok(Stored(expected.Key, names[field]) == expected.Values[field], "%s: %s %s is \"%s\", not \"%s\"", label,
           expected.Key, names[field], Stored(expected.Key, names[field]).c_str(), expected.Values[field]);
}

// The steps build on each other: the file exported first is imported by the later ones, and each
// import starts from the table the step before it left. The file is deleted only at the end.
void SharedLists()
{
    OrganiserTable();
    const std::string shared = TempFilePath("event.txt");
    // A file left by an earlier run could otherwise pass for this export.
    DeleteFileA(shared.c_str());
    ToolRun run = RunTool({"export", shared, "--no-identity"});
    ok(run.ExitCode == kExitSuccess &&
           HoldsText(run.Out, "Exported 2 entries to " + shared + ", without call signs, login names and passwords"),
       "export: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    const std::string text = WithoutCarriageReturns(ReadTextFile(shared));
    ok(BlocksOf(text, kKeys) == "[121.50]\nIpAddress = event.example.org\nPort = 8767\nChannelName = Tower\n\n"
                                "[122.80]\nIpAddress = event.example.org\nPort = 8767\nChannelName = Ground\n",
       "export: the blocks are\n%s", BlocksOf(text, kKeys).c_str());
    // Searches the whole file, comments included, and not only the blocks. "CallSign =" catches
    // even a line with an empty value.
    for (const char* secret : {"ORG1", "organiser", "OrgSecret", "TowerPw", "CallSign ="})
        ok(!HoldsText(text, secret), "export: the file holds %s", secret);
    ok(HoldsText(text, "Import it with: kestrune-channels import --keep-identity --callsign YOURS FILE"),
       "export: no heading for the shared list in\n%s", text.c_str());

    // This version's plain import reads the format, and misses only the call signs.
    run = RunTool({"import", "--check", shared});
    ok(run.ExitCode == kExitRefused && HoldsText(run.Err, "[121.50] CallSign is empty") &&
           HoldsText(run.Err, "[122.80] CallSign is empty") && HoldsText(run.Err, "2 problem(s)"),
       "plain import: exit %lu said %s", run.ExitCode, run.Err.c_str());

    // The pilot's table: 121.50 with the pilot's own identity, no 122.80.
    DeleteEntry("122.80");
    // The organiser's 121.50 is still in the table, hence --replace; every value here differs from
    // the shared file's, so a kept value and a changed one can be told apart.
    Add({"121.50", "--server", "old.example.org", "--port", "9000", "--login", "pilot", "--password", "PilotPw",
         "--callsign", "KST123", "--channel", "Old", "--replace"});
    const std::string before = SnapshotEntries(kKeys);
    run = RunTool({"import", "--keep-identity", shared});
    // One problem and not two: 121.50 already has the call sign KST123 to keep, while 122.80 is
    // new and has none.
    ok(run.ExitCode == kExitRefused && HoldsText(run.Err, "[122.80] CallSign") &&
           HoldsText(run.Err, "refused, nothing imported: 1 problem(s) in " + shared),
       "new entry without a call sign: exit %lu said %s", run.ExitCode, run.Err.c_str());
    // The import is all or nothing: 121.50 could have been changed by itself, but one refused
    // entry holds back the other.
    ok(SnapshotEntries(kKeys) == before, "new entry without a call sign: the table changed");

    run = RunTool({"import", "--keep-identity", "--callsign", "KST123", "--login", "pilot", shared});
    ok(run.ExitCode == kExitSuccess &&
           HoldsText(run.Out, "Changed server, port and channel of the entry 121.50; its call sign, login name and "
                        "passwords are kept\nAdded the entry 122.80"),
       "keep identity: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    // Server, port and channel come from the file (9000 became 8767, Old became Tower), the other
    // values from the pilot's entry. The channel password is empty because the pilot's entry had
    // none and the organiser's TowerPw was not exported.
    CheckStored({"121.50", {"event.example.org", "8767", "pilot", "PilotPw", "KST123", "Tower", ""}}, "kept");
    // A new entry takes its call sign and login name from the options; no option gave a password,
    // so both are stored empty.
    CheckStored({"122.80", {"event.example.org", "8767", "pilot", "", "KST123", "Ground", ""}}, "new");

    // Into an empty table every entry is new.
    for (const std::string& key : kKeys)
        DeleteEntry(key);
    run = RunTool({"import", "--keep-identity", "--callsign", "KST9", shared});
    ok(run.ExitCode == kExitSuccess && HoldsText(run.Out, "Added the entry 121.50\nAdded the entry 122.80"),
       "empty table: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    // Without --login the login name is stored as an empty string, not left out.
    CheckStored({"121.50", {"event.example.org", "8767", "", "", "KST9", "Tower", ""}}, "empty table");

    const struct {
        std::vector<std::string> Arguments;
        const char* Says;
    } bad[] = {
        {{"import", "--callsign", "KST1", shared}, "import takes --callsign and --login only with --keep-identity"},
        {{"export", shared, "--no-identity", "--show-passwords"}, "--no-identity writes no password"},
        {{"list", "--no-identity"}, "list takes no option --no-identity"},
    };
    // Taken after the last successful import, so the refused runs below are compared with a filled
    // table.
    const std::string table = SnapshotEntries(kKeys);
    for (const auto& c : bad) {
        run = RunTool(c.Arguments);
        ok(run.ExitCode == kExitBadArguments && HoldsText(run.Err, c.Says), "%s: exit %lu said %s", c.Says, run.ExitCode,
           run.Err.c_str());
    }
    ok(SnapshotEntries(kKeys) == table, "bad arguments: the table changed");
    // These three bytes are one character in UTF-8, so the message must count characters and say
    // 1. The option itself is well formed, which is why the status is 1 and not 2.
    run = RunTool({"import", "--keep-identity", "--callsign", "\xE6\x97\xA5", shared});
    ok(run.ExitCode == kExitRefused && HoldsText(run.Err, "--callsign: character 1") && SnapshotEntries(kKeys) == table,
       "foreign call sign: exit %lu said %s", run.ExitCode, run.Err.c_str());
    for (const std::string& key : kKeys)
        DeleteEntry(key);
    DeleteFileA(shared.c_str());
}

const WineTestCase kCases[] = {
    {"shared_lists", SharedLists},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: kestrune-shared-list-test TOOL CASE\n");
        return 2;
    }
    // The cases pass no program path to RunTool, so this is set before one of them runs.
    ToolPath = argv[1];
    return RunWineTestCase(kCases, argv[2]);
}
