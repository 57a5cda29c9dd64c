// Whole-file writes of the companion programs: installs and exports killed at
// each step of their writes (test pauses), two installs into one file at once,
// and the writer's rules (left-overs, a file changed since it was read, a file
// only the user may read).
//
// Usage: kestrune-file-writer-test INSTALLER CHANNELS FIXTURES CASE
//   CASE: rules, killed_install, killed_export, two_installs or changed_meanwhile.

#include <windows.h>
#include <aclapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/PausedRun.h"
#include "tests/wine/common/TextFiles.h"
#include "tests/wine/common/WineCheck.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

std::string InstallerPath;
std::string ChannelsPath;
std::string FixturesPath;

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Names ending in .kestrune-new: a temporary file that outlived its writer.
std::string LeftOvers(const std::string& folder)
{
    std::string found;
    for (const std::string& name : FolderNames(folder))
        if (name.find(".kestrune-new") != std::string::npos)
            found += " " + name;
    return found;
}

std::string Fixture(const std::string& name)
{
    return ReadTextFile(FixturesPath + "\\" + name);
}

std::string Install(const std::vector<std::string>& arguments)
{
    return Quoted(InstallerPath) + " " + QuotedArguments(arguments);
}

bool IsSid(PSID sid, WELL_KNOWN_SID_TYPE type)
{
    BYTE known[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof known;
    return CreateWellKnownSid(type, nullptr, known, &size) && EqualSid(sid, known);
}

// Access entries of the file's DACL for anyone but the user and the system; -1 when unreadable.
int OthersAllowed(const std::wstring& path)
{
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &descriptor) != ERROR_SUCCESS || dacl == nullptr)
        return -1;
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    BYTE user[256];
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, user, sizeof user, &size);
    CloseHandle(token);
    int others = 0;
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        GetAce(dacl, index, reinterpret_cast<void**>(&ace));
        PSID sid = &ace->SidStart;
        if (ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE &&
            !EqualSid(sid, reinterpret_cast<TOKEN_USER*>(user)->User.Sid) && !IsSid(sid, WinLocalSystemSid))
            ++others;
    }
    LocalFree(descriptor);
    return others;
}

void Rules()
{
    std::string folder = CaseFolder(std::string("writer"), "rules");
    std::wstring path = AnsiToWide(AnsiText(folder + "\\table.txt"));  // a temp path: the code page
    std::string leftFromOld = folder + "\\table.txt.kestrune-new";
    std::string leftFromKilled = folder + "\\table.txt.99-1.kestrune-new";
    std::string notOurs = folder + "\\table.txt2.kestrune-new";
    WriteTextFile(leftFromOld, "half");
    WriteTextFile(leftFromKilled, "half");
    WriteTextFile(notOurs, "other");
    ok(LeftOverNewFiles(path).size() == 2, "both left-overs of table.txt are found, %u",
       static_cast<unsigned>(LeftOverNewFiles(path).size()));
    bool replaced = false;
    ok(WriteWholeFile(path, "first", &replaced).empty(), "written");
    ok(!Exists(leftFromOld) && !Exists(leftFromKilled) && Exists(notOurs),
       "the write removed the left-overs of its own file, and only those");

    // Someone else wrote the file after we read it: refused, their bytes stay.
    std::string readBefore = "first";
    WriteTextFile(folder + "\\table.txt", "someone else's");
    FileWriteOptions options;
    options.ReadBefore = &readBefore;
    std::string reason = WriteWholeFile(path, "ours", &replaced, options);
    ok(reason.find("changed since it was read") != std::string::npos, "refusal: \"%s\"", reason.c_str());
    ok(ReadTextFile(folder + "\\table.txt") == "someone else's", "their bytes stay");

    // Plain-text passwords: only the user may open the file. (Wine shows SYSTEM
    // too, for every file; a plain file also lets everyone read.)
    options = FileWriteOptions();
    options.OwnerOnly = true;
    ok(WriteWholeFile(path, "Password = secret", &replaced, options).empty(), "owner-only file written");
    ok(OthersAllowed(path) == 0, "owner-only: %d access entries for others", OthersAllowed(path));
    std::wstring plain = AnsiToWide(AnsiText(folder + "\\plain.txt"));
    ok(WriteWholeFile(plain, "CallSign = KST", &replaced).empty() && OthersAllowed(plain) > 0,
       "a plain file lets others read it: %d entries", OthersAllowed(plain));
    DeleteFileW(plain.c_str());
    ok(LeftOvers(folder) == " table.txt2.kestrune-new", "left: %s", LeftOvers(folder).c_str());
}

struct InstallStep {
    const char* Point;
    bool Removal;   // --remove of an installed panel, else an install
    bool Backup;    // the backup is there already
};

// Install into the original (backup written first: file-written#1 is the
// backup's), install again with the backup there, and remove.
const InstallStep kInstallSteps[] = {
    {"panel-read", false, false},    {"file-written#1", false, false}, {"file-replaced#1", false, false},
    {"file-written#2", false, false}, {"file-replaced#2", false, false}, {"panel-read", false, true},
    {"file-written", false, true},   {"file-replaced", false, true},   {"file-written", true, true},
    {"file-replaced", true, true},
};

void KilledInstall()
{
    const int rounds = 5;
    int interruptions = 0;
    std::string original = Fixture("plain.cfg");
    std::string installed = Fixture("plain.installed.cfg");
    for (int round = 0; round < rounds; ++round)
        for (const InstallStep& step : kInstallSteps) {
            std::string label = std::string(step.Removal ? "remove" : "install") + " killed at " + step.Point +
                                (step.Backup ? " (backup there)" : "") + ", round " + std::to_string(round + 1);
            std::string folder = CaseFolder(std::string("writer"), "install-" + std::to_string(interruptions));
            std::string panel = folder + "\\panel.cfg";
            WriteTextFile(panel, step.Removal ? installed : original);
            if (step.Backup)
                WriteTextFile(panel + ".kestrune-backup", original);
            // What an earlier version left: named by nothing, removed by the next write.
            WriteTextFile(panel + ".kestrune-new", "half");
            std::vector<std::string> arguments = {panel};
            if (step.Removal)
                arguments.insert(arguments.begin(), "--remove");
            PausedRun run = RunUntilPause(Install(arguments), step.Point);
            ++interruptions;
            if (!ok(run.End == PausedRunEnd::KilledAtPause, "%s: did not pause (exit %lu): %s", label.c_str(),
                    run.ExitCode, run.Output.c_str()))
                continue;
            std::string before = step.Removal ? installed : original;
            std::string after = step.Removal ? original : installed;
            std::string panelNow = ReadTextFile(panel);
            ok(panelNow == before || panelNow == after, "%s: panel.cfg is neither old nor new (%u bytes)",
               label.c_str(), static_cast<unsigned>(panelNow.size()));
            std::string backup = panel + ".kestrune-backup";
            ok(!Exists(backup) || ReadTextFile(backup) == original, "%s: the backup is not the whole original",
               label.c_str());
            ok(LeftOvers(folder) == " panel.cfg.kestrune-new", "%s: left behind:%s", label.c_str(),
               LeftOvers(folder).c_str());
            DWORD exitCode = 1;
            std::string output;
            RunChild(Quoted(ChannelsPath) + " " + QuotedArguments({"doctor", "--panel", panel}), 60000, exitCode,
                     output);
            ok(output.find(panel + ".kestrune-new") != std::string::npos, "%s: the doctor does not name it: %s",
               label.c_str(), output.c_str());
            // The next write of the panel: the same change when the killed one did not replace it, else its undoing.
            bool undo = panelNow == after;
            std::vector<std::string> next = {panel};
            if (step.Removal != undo)
                next.insert(next.begin(), "--remove");
            RunChild(Install(next), 60000, exitCode, output);
            ok(exitCode == 0 && ReadTextFile(panel) == (undo ? before : after) && LeftOvers(folder).empty(),
               "%s: the next run (exit %lu, %s) left:%s", label.c_str(), exitCode, output.c_str(),
               LeftOvers(folder).c_str());
        }
    std::printf("%d interruptions\n", interruptions);
}

void KilledExport()
{
    int interruptions = 0;
    std::string folder = CaseFolder(std::string("writer"), "export");
    std::string table = folder + "\\t.txt";
    for (int round = 0; round < 25; ++round)
        for (const char* point : {"file-written", "file-replaced"}) {
            std::string label = std::string("export killed at ") + point + ", round " + std::to_string(round + 1);
            WriteTextFile(table, "old table\r\n");
            PausedRun run =
                RunUntilPause(Quoted(ChannelsPath) + " " + QuotedArguments({"export", table, "--show-passwords"}),
                              point);
            ++interruptions;
            ok(run.End == PausedRunEnd::KilledAtPause, "%s: did not pause (exit %lu): %s", label.c_str(),
               run.ExitCode, run.Output.c_str());
            std::string now = ReadTextFile(table);
            ok(now == "old table\r\n" || now.find("# Kestrune channel table") != std::string::npos,
               "%s: t.txt is neither old nor new: %s", label.c_str(), now.c_str());
            ok(LeftOvers(folder).empty(), "%s: left behind:%s", label.c_str(), LeftOvers(folder).c_str());
        }
    std::printf("%d interruptions\n", interruptions);
}

// Two installs into two sections of one file: the first holds after reading
// it, the second is already waiting for the file when the first goes on.
void TwoInstalls()
{
    const int rounds = 50;
    int bothThere = 0;
    for (int round = 0; round < rounds; ++round) {
        std::string label = "round " + std::to_string(round + 1);
        std::string folder = CaseFolder(std::string("writer"), "two-" + std::to_string(round));
        std::string panel = folder + "\\panel.cfg";
        WriteTextFile(panel, Fixture("plain.cfg"));
        PausedChild first;
        PausedChild second;
        PausedRunEnd end;
        first.Start(Install({panel}), "panel-read");
        bool firstHolds = first.WaitForPause(30000, &end);
        second.Start(Install({panel, "--section", "Window01"}), "lock-wait");
        bool secondWaits = second.WaitForPause(30000, &end);
        if (!ok(firstHolds && secondWaits, "%s: the installs did not reach their points", label.c_str()))
            continue;
        second.Resume();
        first.Resume();
        PausedRun firstRun;
        PausedRun secondRun;
        first.Finish(&firstRun);
        second.Finish(&secondRun);
        // The second plans on what the first wrote: the gauges are in the panel
        // (in [Window00]) already, and it says so instead of adding them again.
        bool right = firstRun.ExitCode == 0 && firstRun.Output.find("added to [Window00]") != std::string::npos &&
                     secondRun.ExitCode == 0 && secondRun.Output.find("already") != std::string::npos &&
                     ReadTextFile(panel) == Fixture("plain.installed.cfg");
        ok(right, "%s: first exit %lu (%s), second exit %lu (%s)", label.c_str(), firstRun.ExitCode,
           firstRun.Output.c_str(), secondRun.ExitCode, secondRun.Output.c_str());
        ok(LeftOvers(folder).empty(), "%s: left behind:%s", label.c_str(), LeftOvers(folder).c_str());
        bothThere += right;
    }
    std::printf("%d of %d rounds: both installs reported and the file holds what each said\n", bothThere, rounds);
}

// Another program writes the panel while an install holds between reading and
// writing it: the install is refused and says why, and removes what it made.
void ChangedMeanwhile()
{
    const int rounds = 10;
    int refused = 0;
    for (int round = 1; round <= rounds; ++round) {
        std::string label = "round " + std::to_string(round);
        std::string folder = CaseFolder(std::string("writer"), "meanwhile-" + std::to_string(round));
        std::string panel = folder + "\\panel.cfg";
        WriteTextFile(panel, Fixture("plain.cfg"));
        PausedChild install;
        PausedRunEnd end;
        if (!ok(install.Start(Install({panel}), "panel-read") && install.WaitForPause(30000, &end),
                "%s: the install did not reach its point", label.c_str()))
            continue;
        std::string theirs = Fixture("plain.cfg") + "; an editor's line\r\n";
        WriteTextFile(panel, theirs);
        install.Resume();
        PausedRun run;
        install.Finish(&run);
        bool right = run.ExitCode == 1 && run.Output.find("changed since it was read") != std::string::npos &&
                     ReadTextFile(panel) == theirs && !Exists(panel + ".kestrune-backup") &&
                     LeftOvers(folder).empty();
        ok(right, "%s: exit %lu (%s), backup left %d, left-overs:%s", label.c_str(), run.ExitCode,
           run.Output.c_str(), Exists(panel + ".kestrune-backup"), LeftOvers(folder).c_str());
        refused += right;
    }
    std::printf("%d of %d installs refused, the other program's bytes kept, nothing of theirs left\n", refused,
                rounds);
}

const WineTestCase kCases[] = {
    {"changed_meanwhile", ChangedMeanwhile},
    {"rules", Rules},
    {"killed_install", KilledInstall},
    {"killed_export", KilledExport},
    {"two_installs", TwoInstalls},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::printf("usage: kestrune-file-writer-test INSTALLER CHANNELS FIXTURES CASE\n");
        return 2;
    }
    InstallerPath = argv[1];
    ChannelsPath = argv[2];
    FixturesPath = argv[3];
    return RunWineTestCase(kCases, argv[4]);
}
