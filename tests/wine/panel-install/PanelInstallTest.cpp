// kestrune-install under Wine on the project's panel configuration fixtures:
// the bytes written, the backup, a second run, the removal, the refusals that
// write nothing, the module copied into a Gauges folder, wide paths.
// Usage: kestrune-panel-install-test INSTALLER FIXTURES MODULE CASE
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/common/WineCheck.h"
#include "tests/wine/panel-install/InstallerRun.h"

namespace {

// wmain sets these three to full paths before a case runs. They have to be absolute because
// RelativePath and HelpSpellings change the working folder and still start the installer and read
// fixtures afterwards.
std::wstring Installer;
std::wstring Fixtures;
std::wstring BuiltModule;

// The exit codes the installer is held to. kExitModuleProblem is kept apart from kExitRefused so
// that ModuleCopy can tell a bad module from a bad panel or folder.
const DWORD kExitSuccess = 0, kExitRefused = 1, kExitBadArguments = 2, kExitModuleProblem = 3;

// Resolves against the current working folder and folds "..", purely on the text of the path, so
// the result may name a folder that does not exist.
std::wstring FullPath(const std::wstring& path)
{
    wchar_t full[MAX_PATH * 2] = L"";
    GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr);
    return full;
}

// The name is widened byte by byte, so fixture names must be plain ASCII. An empty fixture is
// reported as missing, and the case goes on with the empty text.
std::string Fixture(const char* name)
{
    std::string bytes = ReadFileBytes(Fixtures + L"\\" + std::wstring(name, name + std::strlen(name)));
    ok(!bytes.empty(), "fixture %s is missing", name);
    return bytes;
}

// An empty part is found in any text, so an expected message must not be empty if the check is to
// prove anything.
bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// An aircraft's panel folder in a new case folder, as the simulator lays them out.
std::wstring PanelFolder(const std::wstring& caseName, const std::wstring& aircraft = L"Club Trainer")
{
    // CreateDirectoryW makes one level per call, so Aircraft, the aircraft and panel are created
    // in turn. For the case "backup" the result ends in \Aircraft\Club Trainer\panel.
    std::wstring folder = CaseFolder(caseName) + L"\\Aircraft";
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\" + aircraft;
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\panel";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// The suffix follows the whole file name: panel.cfg gives panel.cfg.kestrune-backup in the same
// folder, which is why the folder counts below include it.
std::wstring Backup(const std::wstring& panel)
{
    return panel + L".kestrune-backup";
}

// Original and Expected are fixture file names, not contents; Original also names the case folder
// and labels the messages. Options are passed to the installs only, never to --remove.
struct RoundTrip {
    const char* Original;
    const char* Expected;
    std::vector<std::wstring> Options;
};

// Install, install again, remove, remove again: every step byte for byte.
void CheckRoundTrip(const std::wstring& panel, const std::string& original, const std::string& expected,
                    const std::vector<std::wstring>& options, const char* label)
{
    // The four runs share one file, so their order matters: each starts from what the run before
    // it left on disk.
    WriteFileBytes(panel, original);
    std::vector<std::wstring> install = {panel};
    install.insert(install.end(), options.begin(), options.end());
    InstallerRun run = RunInstaller(Installer, install);
    ok(run.ExitCode == kExitSuccess, "%s: install exit %lu, %s", label, run.ExitCode, run.Err.c_str());
    ok(ReadFileBytes(panel) == expected, "%s: installed file is\n%s", label, ReadFileBytes(panel).c_str());
    ok(ReadFileBytes(Backup(panel)) == original, "%s: the backup is not the original", label);
    ok(Has(run.Out, "added to [") && Has(run.Out, "the original is kept in " + Utf8(Backup(panel))),
       "%s: install said %s", label, run.Out.c_str());

    // The same arguments again must recognise the lines already present. Adding a second pair or
    // rewriting the file would break the byte comparison below.
    run = RunInstaller(Installer, install);
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "already") && Has(run.Out, "nothing changed"),
       "%s: second install exit %lu said %s", label, run.ExitCode, run.Out.c_str());
    ok(ReadFileBytes(panel) == expected, "%s: a second install changed the file", label);

    // Only the panel goes with --remove; the "remove with a section" row in Refusals shows that a
    // section option beside it is rejected.
    run = RunInstaller(Installer, {L"--remove", panel});
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "took out of"), "%s: remove exit %lu said %s", label,
       run.ExitCode, run.Out.c_str());
    ok(ReadFileBytes(panel) == original, "%s: after --remove the file is\n%s", label, ReadFileBytes(panel).c_str());
    // Just before the removal the panel held the installed text, so a backup taken again at that
    // point would differ from the original and be caught here.
    ok(ReadFileBytes(Backup(panel)) == original, "%s: --remove overwrote the backup", label);

    // Having nothing to remove counts as success, so --remove can be repeated without an error.
    run = RunInstaller(Installer, {L"--remove", panel});
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "names Kestrune!; nothing changed"),
       "%s: second remove exit %lu said %s", label, run.ExitCode, run.Out.c_str());
}

// Runs the full round trip on each pair of fixtures, then checks a panel that holds the gauge
// lines before the installer has ever touched it.
void InstallFixtures()
{
    // The third row asks for VCockpit02, while the list of windows expected in Refusals shows that
    // fixture's section as [Vcockpit02], so it also covers finding a section whatever its letter
    // case.
    const RoundTrip cases[] = {
        {"plain.cfg", "plain.installed.cfg", {}},
        {"crlf-comments.cfg", "crlf-comments.installed.cfg", {}},
        {"virtual-cockpit.cfg", "virtual-cockpit.installed.cfg", {L"--section", L"VCockpit02", L"--at", L"100,200"}},
        {"lf-last-line.cfg", "lf-last-line.installed.cfg", {}},
        {"mark-comment.cfg", "mark-comment.installed.cfg", {}},
    };
    for (const RoundTrip& c : cases) {
        std::wstring folder = PanelFolder(std::wstring(c.Original, c.Original + std::strlen(c.Original)));
        std::wstring panel = folder + L"\\panel.cfg";
        CheckRoundTrip(panel, Fixture(c.Original), Fixture(c.Expected), c.Options, c.Original);
        // Two names are expected, the panel and its backup, which --remove leaves in place. A
        // third would be a working file the installer did not clean up.
        std::vector<std::wstring> left = FolderNames(folder);
        ok(left.size() == 2, "%s: %u files left in the panel folder, not panel.cfg and its backup", c.Original,
           static_cast<unsigned>(left.size()));
    }

    // Already in by hand: nothing is written, not even a backup.
    std::wstring folder = PanelFolder(L"installed");
    std::wstring panel = folder + L"\\panel.cfg";
    std::string original = Fixture("installed.cfg");
    WriteFileBytes(panel, original);
    InstallerRun run = RunInstaller(Installer, {panel});
    // Both gauge lines must be reported with their own line number and section, so finding just
    // one of them is not enough.
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "line 12 in [Window01] and line 13 in [Window01]"),
       "installed: exit %lu said %s", run.ExitCode, run.Out.c_str());
    ok(ReadFileBytes(panel) == original && FolderNames(folder).size() == 1, "installed: something was written");
}

// The longest panel configuration the installer reads.
const size_t kPanelLimit = 4 * 1024 * 1024;

// The text with comment lines added before its end, to exactly `size` bytes.
std::string Padded(const std::string& text, size_t size)
{
    // All the padding goes in front of the text, starting with an empty line, so the text's own
    // line numbers move but its last line stays last.
    std::string padding = "\r\n";
    // Each pass adds exactly 80 bytes: "; ", 76 dashes and CRLF. The loop stops while at most 80
    // bytes are still to be filled.
    while (text.size() + padding.size() + 80 < size)
        padding += "; " + std::string(76, '-') + "\r\n";
    // Fills the remaining gap exactly; the 3 stands for the semicolon and CRLF, so the gap must be
    // at least 3 bytes. For a text of 100 bytes and a size of 300, two passes bring the padding to
    // 162, the gap is 38, and 35 equal signs make a last line of 38.
    padding += ";" + std::string(size - text.size() - padding.size() - 3, '=') + "\r\n";
    return padding + text;
}

// A copy of the installer in a folder of its own with these bytes as the
// Kestrune.gau beside it, as the release archive has them.
std::wstring InstallerBeside(const std::wstring& folderName, const std::string& module)
{
    // The folder is emptied on each call, so installers needed at the same time must use different
    // folder names. The module bytes are a parameter so that a case can place a file that is no
    // module there.
    std::wstring folder = CaseFolder(folderName);
    CopyFileW(Installer.c_str(), (folder + L"\\kestrune-install.exe").c_str(), FALSE);
    WriteFileBytes(folder + L"\\Kestrune.gau", module);
    return folder + L"\\kestrune-install.exe";
}

// Original holds the panel's contents, unlike the field of that name in RoundTrip. Says is a part
// of the message expected on the error stream, and Options follow the panel path.
struct Refusal {
    const char* Name;
    std::string Original;
    std::vector<std::wstring> Options;
    DWORD ExitCode;
    std::string Says;
};

// Gives each row a new panel folder and expects the given exit code, a message on the error stream
// only, and a folder that holds nothing but the unchanged panel.
void Refusals()
{
    // The two ".." steps climb from Club Trainer\panel to Aircraft, so this becomes
    // ...\Aircraft\Trainer\panel. That folder is not created; only its name in the advice is
    // checked. The path stays valid when the loop makes the case folder anew.
    std::wstring alias = FullPath(PanelFolder(L"refusals") + L"\\..\\..\\Trainer\\panel");
    // A Gauges folder whose Kestrune.gau is a folder: no copy can be made there.
    std::wstring blocked = CaseFolder(L"refusals-gauges");
    // The folder takes the very name the module copy needs.
    CreateDirectoryW((blocked + L"\\Kestrune.gau").c_str(), nullptr);
    // Rows that expect kExitBadArguments use a sound panel, so the arguments alone can be the
    // cause. The last row is one byte over the limit: 4194304 + 1 = 4194305.
    const Refusal cases[] = {
        {"alias", Fixture("alias.cfg"), {}, kExitRefused, "edit the panel.cfg in " + Utf8(alias) + " instead"},
        {"no section", Fixture("virtual-cockpit.cfg"), {L"--section", L"Window05"}, kExitRefused,
         "its panel windows are [Window00], [Vcockpit01], [Vcockpit02]"},
        {"full", Fixture("full.cfg"), {}, kExitRefused, "has no free gauge number"},
        {"aircraft configuration", "[fltsim.0]\r\ntitle=Club Trainer\r\n\r\n[General]\r\natc_type=TRAINER\r\n", {},
         kExitRefused, "is not a panel configuration"},
        {"bad position", Fixture("plain.cfg"), {L"--at", L"10;20"}, kExitBadArguments, "is not X,Y"},
        {"unknown option", Fixture("plain.cfg"), {L"--window", L"Window00"}, kExitBadArguments, "unexpected argument"},
        {"remove with a section", Fixture("plain.cfg"), {L"--remove", L"--section", L"Window00"}, kExitBadArguments,
         "--remove takes only"},
        {"missing gauges folder", Fixture("plain.cfg"), {L"--gauges", L"C:\\no such folder"}, kExitRefused,
         "there is no folder C:\\no such folder"},
        {"module copy onto a folder", Fixture("plain.cfg"), {L"--gauges", blocked}, kExitRefused,
         "cannot replace " + Utf8(blocked) + "\\Kestrune.gau: it is a folder"},
        {"file of more than 4 MiB", Padded(Fixture("plain.cfg"), kPanelLimit + 1), {}, kExitRefused,
         "is 4194305 bytes long; the limit is 4194304 bytes"},
    };
    // This installer has the module beside it. The built one has none, so the --gauges rows would
    // stop with kExitModuleProblem before proving anything about the folder.
    const std::wstring installer = InstallerBeside(L"refusals-release", ReadFileBytes(BuiltModule));
    for (const Refusal& c : cases) {
        // Starting from an empty folder keeps one row's files out of the next row's count.
        std::wstring folder = PanelFolder(L"refusals");
        std::wstring panel = folder + L"\\panel.cfg";
        WriteFileBytes(panel, c.Original);
        std::vector<std::wstring> arguments = {panel};
        arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
        InstallerRun run = RunInstaller(installer, arguments);
        ok(run.ExitCode == c.ExitCode, "%s: exit %lu, not %lu", c.Name, run.ExitCode, c.ExitCode);
        // Output must be empty as well, so a refusal cannot first announce a change it then does
        // not make.
        ok(Has(run.Err, "kestrune-install: ") && Has(run.Err, c.Says) && run.Out.empty(), "%s: said %s%s", c.Name,
           run.Out.c_str(), run.Err.c_str());
        ok(ReadFileBytes(panel) == c.Original, "%s: the file changed", c.Name);
        ok(FolderNames(folder).size() == 1, "%s: a backup or new file was left", c.Name);
    }
    // The file is never created, so this covers --remove on a panel that cannot be read; the loop
    // above always writes one first.
    InstallerRun run = RunInstaller(Installer, {L"--remove", CaseFolder(L"refusals") + L"\\no-panel.cfg"});
    ok(run.ExitCode == kExitRefused && Has(run.Err, "cannot read "), "missing file: exit %lu said %s", run.ExitCode,
       run.Err.c_str());
}

// Takes one Gauges folder through its states in order: no module, a first copy, the same file, a
// different file, a different file held open, and a bad source. Each step relies on the module the
// step before it left.
void ModuleCopy()
{
    std::wstring panel = PanelFolder(L"module") + L"\\panel.cfg";
    std::wstring gauges = CaseFolder(L"module-gauges") + L"\\Gauges";
    CreateDirectoryW(gauges.c_str(), nullptr);
    std::wstring copied = gauges + L"\\Kestrune.gau";
    std::string module = ReadFileBytes(BuiltModule);
    // Apart from proving the file was read, the size makes the half and the third cut from it
    // below non-empty and different from the whole.
    ok(module.size() > 1024, "the built module is missing");
    WriteFileBytes(panel, Fixture("plain.cfg"));

    // The built program has no module beside it, and looks nowhere else.
    std::wstring builtFolder = Installer.substr(0, Installer.find_last_of(L'\\'));
    // The panel is sound and would be accepted, so the unchanged panel afterwards shows that the
    // module is checked before the panel is written.
    InstallerRun run = RunInstaller(Installer, {panel, L"--gauges", gauges});
    ok(run.ExitCode == kExitModuleProblem && Has(run.Err, "cannot use " + Utf8(builtFolder) + "\\Kestrune.gau as the module"),
       "built program: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(panel) == Fixture("plain.cfg") && !FileExists(copied), "built program: something was written");

    const std::wstring installer = InstallerBeside(L"module-release", module);
    run = RunInstaller(installer, {panel, L"--gauges", gauges});
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "copied ") && Has(run.Out, Utf8(copied)),
       "copy: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(copied) == module, "copy: the module in Gauges is not the build's");

    // The panel already has its gauge lines by now, yet the module must still be compared and
    // reported.
    run = RunInstaller(installer, {panel, L"--gauges", gauges});
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "is the same file already; nothing copied"),
       "same: exit %lu said %s", run.ExitCode, run.Out.c_str());

    // The first half of the module stands in for another build under the same name.
    WriteFileBytes(copied, module.substr(0, module.size() / 2));
    run = RunInstaller(installer, {panel, L"--gauges", gauges});
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "replaced a different " + Utf8(copied)),
       "different: exit %lu said %s", run.ExitCode, run.Out.c_str());
    ok(ReadFileBytes(copied) == module, "different: the module was not replaced");
    // A replacement that goes through a second file must not leave that file behind.
    ok(FolderNames(gauges).size() == 1, "a new file was left in Gauges");

    // A different module held open by another program cannot be replaced: the
    // copy fails with the reason and leaves nothing beside it.
    const std::string older = module.substr(0, module.size() / 3);
    WriteFileBytes(copied, older);
    // FILE_SHARE_DELETE is left out on purpose: while this handle is open others may read and
    // write the file, but Windows does not let them delete it or rename another over it.
    HANDLE held = CreateFileW(copied.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    run = RunInstaller(installer, {panel, L"--gauges", gauges});
    // Closed before the checks, because the handle would also get in the way of later steps that
    // replace or clear this file.
    CloseHandle(held);
    // Any failing exit code will do here; what counts is that the message names the file and gives
    // the system's error number.
    ok(run.ExitCode != kExitSuccess && Has(run.Err, Utf8(copied)) && Has(run.Err, "(error "),
       "held open: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(copied) == older && FolderNames(gauges).size() == 1,
       "held open: the module changed or %u files are in Gauges", static_cast<unsigned>(FolderNames(gauges).size()));
    // Puts the full module back, so the last check compares against a known state and not the
    // shortened one.
    WriteFileBytes(copied, module);

    // A copy of the program beside a file that is no module: a module problem, nothing written.
    std::wstring fresh = PanelFolder(L"module-fresh") + L"\\panel.cfg";
    // A new panel is needed because the first one already has the gauge lines, and an unchanged
    // file there would not show that nothing was written.
    WriteFileBytes(fresh, Fixture("plain.cfg"));
    run = RunInstaller(InstallerBeside(L"module-beside", "[not a module]\r\n"), {fresh, L"--gauges", gauges});
    ok(run.ExitCode == kExitModuleProblem && Has(run.Err, "not a Windows program file"),
       "bad module: exit %lu said %s", run.ExitCode, run.Err.c_str());
    ok(ReadFileBytes(fresh) == Fixture("plain.cfg") && !FileExists(Backup(fresh)), "bad module: the panel changed");
    ok(ReadFileBytes(copied) == module, "bad module: Gauges changed");
}

// The same ASCII text as UTF-16 LE with its byte order mark.
std::string Utf16Le(const std::string& text)
{
    // FF FE is the little-endian byte order mark, so "A" becomes FF FE 41 00.
    std::string bytes = "\xFF\xFE";
    // A zero high byte is right for ASCII only. The braces build a string of two characters, zero
    // included; a "\0" literal would append nothing, since it ends at its first zero.
    for (char c : text)
        bytes += std::string{c, '\0'};
    return bytes;
}

// Repeats the round trip on the plain fixture in two other encodings. Original and expected text
// are converted alike, so the installer must keep both the encoding and the mark at the start.
void EncodingsAndWidePaths()
{
    // An aircraft folder name that no ANSI code page holds whole.
    const wchar_t aircraft[] = L"Segelflugzeug \u00DCberland \u6ED1\u7FD4\u6A5F";
    std::string original = Fixture("plain.cfg"), expected = Fixture("plain.installed.cfg");
    std::wstring panel = PanelFolder(L"utf16", aircraft) + L"\\panel.cfg";
    CheckRoundTrip(panel, Utf16Le(original), Utf16Le(expected), {}, "UTF-16 LE");
    panel = PanelFolder(L"utf8bom", aircraft) + L"\\panel.cfg";
    CheckRoundTrip(panel, "\xEF\xBB\xBF" + original, "\xEF\xBB\xBF" + expected, {}, "UTF-8 with BOM");
    // The round trip ended with the gauges removed, so this is a real install again, and its
    // output must give the path in UTF-8 with no character replaced.
    InstallerRun run = RunInstaller(Installer, {panel});
    ok(Has(run.Out, Utf8(panel)), "the wide path is not shown as given: %s", run.Out.c_str());
}

// Shows that the backup belongs to the first change: a later install on an edited panel must
// neither renew it nor claim that it matches the edited file.
void BackupKeptOnce()
{
    std::wstring panel = PanelFolder(L"backup") + L"\\panel.cfg";
    std::string original = Fixture("crlf-comments.cfg");
    WriteFileBytes(panel, original);
    // After this pair the panel is back to its original text, and the backup stays beside it.
    RunInstaller(Installer, {panel});
    RunInstaller(Installer, {L"--remove", panel});
    // The new section makes the panel differ from the backup, so overwriting would show. It ends
    // without a line break on purpose, to test adding lines after an unfinished last line.
    std::string edited = original + "\r\n\r\n[Window01]\r\nsize_mm=100,100";
    WriteFileBytes(panel, edited);
    InstallerRun run = RunInstaller(Installer, {panel, L"--section", L"Window01"});
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "still holds the original from before the first change"),
       "later install: exit %lu said %s", run.ExitCode, run.Out.c_str());
    ok(ReadFileBytes(Backup(panel)) == original, "the backup was overwritten by a later change");
    // The CRLF in front completes the unfinished line, and the last added line again has none, as
    // the file ended before. With a width of 100, the second gauge spans 66 to 90 and the first
    // starts 30 to its left, at 36.
    ok(ReadFileBytes(panel) == edited + "\r\ngauge00=Kestrune!Kestrune, 36, 10, 24, 24\r\n"
                                    "gauge01=Kestrune!Pallomer, 66, 10, 24, 24",
       "later install wrote\n%s", ReadFileBytes(panel).c_str());
}

// Lines that name the module in another case, or a gauge it does not have,
// make an install refuse; --remove takes them all out, and the install then works.
void RemoveAnyCase()
{
    // The lines differ in two ways: gauge01 has the module name in capitals, gauge02 has the right
    // module but a gauge name in lower case.
    std::wstring folder = PanelFolder(L"any-case");
    std::wstring panel = folder + L"\\panel.cfg";
    const std::string kept = "[Window00]\r\ngauge00=A!B, 0, 0, 9, 9\r\n";
    const std::string original = kept + "gauge01=KESTRUNE!Kestrune, 5, 5, 24, 24\r\ngauge02=Kestrune!pallomer, 35, 5, 24, 24\r\n";
    WriteFileBytes(panel, original);
    InstallerRun run = RunInstaller(Installer, {panel});
    ok(run.ExitCode == kExitRefused && Has(run.Err, "take the Kestrune lines out first"), "first install: exit %lu said %s",
       run.ExitCode, run.Err.c_str());
    run = RunInstaller(Installer, {L"--remove", panel});
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "  line 3 [Window00]: gauge01=KESTRUNE!Kestrune, 5, 5, 24, 24\r\n") &&
           Has(run.Out, "  line 4 [Window00]: gauge02=Kestrune!pallomer, 35, 5, 24, 24\r\n"),
       "remove: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(panel) == kept, "remove left\n%s", ReadFileBytes(panel).c_str());
    // The foreign gauge00 stays, so numbering resumes at gauge01. This section has no size, and
    // the gauges are expected at 10 and 40, not at the right-hand positions seen in
    // BackupKeptOnce.
    run = RunInstaller(Installer, {panel});
    ok(run.ExitCode == kExitSuccess &&
           ReadFileBytes(panel) == kept + "gauge01=Kestrune!Kestrune, 10, 10, 24, 24\r\n"
                                          "gauge02=Kestrune!Pallomer, 40, 10, 24, 24\r\n",
       "install after remove: exit %lu said %s%s; the file is\n%s", run.ExitCode, run.Out.c_str(), run.Err.c_str(),
       ReadFileBytes(panel).c_str());
}

// Another program holds the panel open without letting it be replaced: the
// install fails with the reason, the panel is as it was and no new file is left.
void HeldOpen()
{
    std::wstring folder = PanelFolder(L"held-open");
    std::wstring panel = folder + L"\\panel.cfg";
    std::string original = Fixture("plain.cfg");
    WriteFileBytes(panel, original);
    // As in ModuleCopy, FILE_SHARE_DELETE is missing, so the panel can be read but not replaced
    // while this handle is open.
    HANDLE held = CreateFileW(panel.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without the handle the install would simply succeed and the later failures would mislead, so
    // the setup is checked first.
    ok(held != INVALID_HANDLE_VALUE, "cannot hold %s open: %lu", Utf8(panel).c_str(), GetLastError());
    InstallerRun run = RunInstaller(Installer, {panel});
    CloseHandle(held);
    ok(run.ExitCode == kExitRefused && Has(run.Err, "kestrune-install: ") && Has(run.Err, "(error "),
       "held open: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(panel) == original, "held open: the panel changed");
    // The backup may or may not exist, since it can be made before the replacement fails. If it
    // does, it must hold the original bytes; any other name is a leftover.
    for (const std::wstring& name : FolderNames(folder))
        ok(name == L"panel.cfg" || (name == L"panel.cfg.kestrune-backup" && ReadFileBytes(folder + L"\\" + name) == original),
           "held open: %s is left in the panel folder", Utf8(name).c_str());
}

// A panel named relatively, from inside its folder: the messages and the
// alias advice name the full folder, not the working folder's idea of it.
void RelativePath()
{
    // Both runs are started from inside the panel folder, first with a bare file name and then
    // with a path that leaves the folder and comes back.
    std::wstring folder = PanelFolder(L"relative");
    std::wstring panel = folder + L"\\panel.cfg";
    // The previous folder is kept and set again at the end, so the test process does not stay
    // inside a case folder, which Windows would then not let anyone remove.
    wchar_t previous[MAX_PATH * 2] = L"";
    GetCurrentDirectoryW(MAX_PATH * 2, previous);
    SetCurrentDirectoryW(folder.c_str());
    WriteFileBytes(panel, Fixture("alias.cfg"));
    InstallerRun run = RunInstaller(Installer, {L"panel.cfg"});
    // Worked out from the panel's own folder: ...\Club Trainer\panel with two steps up and
    // Trainer\panel added gives ...\Aircraft\Trainer\panel.
    std::wstring trainer = FullPath(folder + L"\\..\\..\\Trainer\\panel");
    ok(run.ExitCode == kExitRefused && Has(run.Err, Utf8(panel) + " uses the panel of another aircraft") &&
           Has(run.Err, "edit the panel.cfg in " + Utf8(trainer) + " instead"),
       "relative alias: exit %lu said %s", run.ExitCode, run.Err.c_str());
    WriteFileBytes(panel, Fixture("plain.cfg"));
    // Names the same file as before, but the message must show the folded full path without the
    // ".." in it.
    run = RunInstaller(Installer, {L"..\\panel\\panel.cfg"});
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "added to [Window00] of " + Utf8(panel) + ", after line 15:\r\n") &&
           Has(run.Out, "the original is kept in " + Utf8(Backup(panel)) + "\r\n"),
       "relative install: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(panel) == Fixture("plain.installed.cfg"), "relative install wrote\n%s", ReadFileBytes(panel).c_str());
    SetCurrentDirectoryW(previous);
}

// A file of exactly the limit is read; one byte more is refused (in Refusals).
void AtTheSizeLimit()
{
    // Together with the oversized row in Refusals this fixes the limit from both sides: 4194304
    // bytes pass, 4194305 do not.
    std::wstring panel = PanelFolder(L"size-limit") + L"\\panel.cfg";
    std::string original = Padded(Fixture("plain.cfg"), kPanelLimit);
    // Checks Padded itself, because a file even one byte short would pass without testing the
    // limit.
    ok(original.size() == kPanelLimit, "the padded panel is %u bytes", static_cast<unsigned>(original.size()));
    WriteFileBytes(panel, original);
    InstallerRun run = RunInstaller(Installer, {panel});
    ok(run.ExitCode == kExitSuccess && Has(run.Out, "added to [Window00]"), "4 MiB: exit %lu said %s%s", run.ExitCode,
       run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(Backup(panel)) == original, "4 MiB: the backup is not the original");
}

// Every help spelling prints the usage and does nothing else, even beside a
// panel file of that name.
void HelpSpellings()
{
    // Files named like the help arguments lie in the working folder, so an installer that took
    // such an argument for a panel path would find a sound panel and change it. "/?" gets no file,
    // as Windows does not allow a question mark in a name.
    std::wstring folder = PanelFolder(L"help");
    wchar_t previous[MAX_PATH * 2] = L"";
    GetCurrentDirectoryW(MAX_PATH * 2, previous);
    SetCurrentDirectoryW(folder.c_str());
    std::string panel = Fixture("plain.cfg");
    WriteFileBytes(folder + L"\\-h", panel);
    WriteFileBytes(folder + L"\\help", panel);
    // This output is the reference: the other spellings must print exactly the same text.
    // Searching backwards from position 0 can match only at the start, so the comparison with 0
    // means "begins with".
    InstallerRun help = RunInstaller(Installer, {L"--help"});
    ok(help.ExitCode == kExitSuccess && help.Out.rfind("Usage: kestrune-install PANEL_CFG", 0) == 0 &&
           Has(help.Out, "--remove") && help.Err.empty(),
       "--help: exit %lu said %s%s", help.ExitCode, help.Out.c_str(), help.Err.c_str());
    for (const wchar_t* spelling : {L"-h", L"/?"}) {
        InstallerRun run = RunInstaller(Installer, {spelling});
        ok(run.ExitCode == kExitSuccess && run.Out == help.Out && run.Err.empty(), "%s: exit %lu said %s%s",
           Utf8(spelling).c_str(), run.ExitCode, run.Out.c_str(), run.Err.c_str());
    }
    InstallerRun version = RunInstaller(Installer, {L"--version"});
    ok(version.ExitCode == kExitSuccess && version.Out.rfind("kestrune-install ", 0) == 0 && version.Err.empty(),
       "--version: exit %lu said %s%s", version.ExitCode, version.Out.c_str(), version.Err.c_str());
    std::vector<std::wstring> names = FolderNames(folder);
    // Two names and unchanged bytes rule out both an edit and a backup.
    ok(names.size() == 2 && ReadFileBytes(folder + L"\\-h") == panel && ReadFileBytes(folder + L"\\help") == panel,
       "a help request touched the panel files beside it: %u files", static_cast<unsigned>(names.size()));
    SetCurrentDirectoryW(previous);
}

// Pairs the name given on the command line with the function to run.
struct Case {
    const char* Name;
    void (*Run)();
};

// A new case has to be entered here to be reachable. Names must differ, since wmain runs every row
// that matches.
const Case kCases[] = {
    {"install_fixtures", InstallFixtures}, {"refusals", Refusals},
    {"module_copy", ModuleCopy},           {"encodings_wide_paths", EncodingsAndWidePaths},
    {"backup_kept_once", BackupKeptOnce},  {"remove_any_case", RemoveAnyCase},
    {"held_open", HeldOpen},               {"relative_path", RelativePath},
    {"size_limit", AtTheSizeLimit},        {"help_spellings", HelpSpellings},
};

}  // namespace

// The wide entry point keeps paths whole that the ANSI code page cannot hold.
int wmain(int argc, wchar_t** argv)
{
    // The program's own name counts as one, so 5 means the four arguments of the usage line.
    if (argc != 5) {
        std::printf("usage: kestrune-panel-install-test INSTALLER FIXTURES MODULE CASE\n");
        return 2;
    }
    // Resolved here, while the working folder is still the caller's, so relative arguments mean
    // what the caller intended.
    Installer = FullPath(argv[1]);
    Fixtures = FullPath(argv[2]);
    BuiltModule = FullPath(argv[3]);
    for (const Case& c : kCases)
        if (Utf8(argv[4]) == c.Name)
            c.Run();
    return WineCheckSummary();
}
