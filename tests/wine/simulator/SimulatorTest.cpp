// Simulators as pilots have them, on fake trees the cases write: several
// found and one chosen and remembered, a remembered folder removed, an
// aircraft of three variations over two panel folders and an alias, folders
// that refuse writes, shadow copies, a stale module in a panel folder and a
// break in [Window Titles]. Each case checks the message, the exit status and
// that nothing was written where nothing should be.
// Usage: kestrune-simulator-test INSTALLER CHANNELS MODULE PANEL_HOST CASE
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "tests/common/LineEnds.h"
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/ReleaseFolder.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/panel-install/InstallerRun.h"
#include "tests/wine/simulator/SimulatorTrees.h"

namespace {

// Set once in wmain before the case runs; the cases only read them.
std::wstring Installer;
std::wstring Channels;
std::wstring BuiltModule;
std::wstring PanelHost;

// 1 is for a command that was understood but declined, such as an unclear choice or a locked
// folder; 2 is for options that do not go together.
const DWORD kExitSuccess = 0, kExitRefused = 1, kExitBadArguments = 2;

std::wstring ProgramFiles()
{
    return KnownFolder(CSIDL_PROGRAM_FILES);
}

// A case's trees lie three levels below C:\, where the search does not look.
std::wstring HiddenFolder(const std::wstring& name)
{
    std::wstring folder = L"C:\\kestrune-cases\\simulator\\" + name;
    // What an earlier run left is removed first, so a case starts from an empty folder even if the
    // last run stopped halfway.
    DeleteTree(folder);
    MakeFolders(folder);
    return folder;
}

// Follows one pilot through a series of runs, each relying on the last: two simulators found and
// refused, one chosen and remembered, the remembered one used, then removed so that the other
// takes its place.
void FindAndChoose()
{
    ForgetRememberedFolder();
    const std::wstring simA = ProgramFiles() + L"\\Kestrune Sim A";
    const std::wstring games = L"C:\\Kestrune Games";
    const std::wstring simB = games + L"\\Sim B";
    DeleteTree(simA);
    DeleteTree(games);
    MakeSimulator(simA, L"Aircraft", L"Trio");
    MakeSimulator(simB, L"SimObjects\\Airplanes", L"Trio");
    MakeFolders(games + L"\\Not A Sim\\Gauges");  // no aircraft, no program: not found
    MakeFolders(games + L"\\Not A Sim\\Aircraft");
    // Sim A's snapshot comes first because a later check takes it back as the leading part of this
    // string.
    const std::string before = TreeSnapshot(simA) + TreeSnapshot(games);

    InstallerRun run = RunInstaller(Installer, {L"--find-simulators"});
    ok(run.ExitCode == kExitSuccess && HoldsText(run.Out, "found 2 simulator folders:\n  1  " + Utf8(simA) + "\n  2  " +
                                                        Utf8(simB) + "\n"),
       "find: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());

    run = RunInstaller(Installer, {L"--aircraft", L"Trio"});
    ok(run.ExitCode == kExitRefused &&
           HoldsText(run.Err, "kestrune-install: found 2 simulator folders: choose one with --simulator DIR (it is "
                        "remembered for next time)\nkestrune-install:   1  " + Utf8(simA)),
       "two found: exit %lu said %s", run.ExitCode, run.Err.c_str());
    // The refusal must leave no trace in either tree, and must not remember one of the two on its
    // own.
    ok(TreeSnapshot(simA) + TreeSnapshot(games) == before && RememberedFolderValue().empty(),
       "two found: something was written");

    run = RunInstaller(Installer, {L"--simulator", simB, L"--aircraft", L"Trio"});
    ok(run.ExitCode == kExitSuccess && HoldsText(run.Out, "simulator: " + Utf8(simB) + " (given)\n") &&
           HoldsText(run.Out, "added to [Window00] of " + Utf8(simB) + "\\SimObjects\\Airplanes\\Trio\\panel\\panel.cfg") &&
           HoldsText(run.Out, "to " + Utf8(simB) + "\\Gauges\\Kestrune.gau"),
       "chosen: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    // Giving --simulator is what makes the choice last; the next run leaves the option out and
    // depends on this value.
    ok(RememberedFolderValue() == simB, "chosen: remembered %s", Utf8(RememberedFolderValue()).c_str());
    ok(TreeSnapshot(simA) == before.substr(0, TreeSnapshot(simA).size()), "chosen: Sim A was written to");

    // The gauge and the module are already in Sim B from the run before, so a second run must find
    // nothing to do.
    run = RunInstaller(Installer, {L"--aircraft", L"Trio"});
    ok(run.ExitCode == kExitSuccess && HoldsText(run.Out, "simulator: " + Utf8(simB) + " (remembered from last time)") &&
           HoldsText(run.Out, "nothing changed"),
       "remembered: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());

    // The remembered folder is removed: the one simulator left is used, and said so.
    DeleteTree(games);
    run = RunInstaller(Installer, {L"--aircraft", L"Trio"});
    // Sim A has had no gauge until now, so "added" shows that the run really moved over to it
    // instead of only naming it.
    ok(run.ExitCode == kExitSuccess &&
           HoldsText(run.Err, "warning: the simulator folder remembered from last time, " + Utf8(simB) +
                            ", is no simulator folder any more") &&
           HoldsText(run.Out, "simulator: " + Utf8(simA) + " (found)") && HoldsText(run.Out, "added to [Window00] of " + Utf8(simA)),
       "removed: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());

    // The doctor uses it too, and says so.
    std::vector<std::wstring> doctor = {L"doctor"};
    run = RunInstaller(Channels, doctor);
    // The first line tells what the command line gave, the second what the doctor found by itself;
    // the module there is the one the installer run before it copied.
    ok(HoldsText(run.Out, "simulator: (not given)\n") && HoldsText(run.Out, "ok: simulator: " + Utf8(simA) + " (found)") &&
           HoldsText(run.Out, "ok: the module is " + Utf8(simA) + "\\Gauges\\Kestrune.gau"),
       "doctor: said %s%s", run.Out.c_str(), run.Err.c_str());
    DeleteTree(simA);
    ForgetRememberedFolder();
}

// The panel stand-in, copied in as a simulator's program, has the module loaded:
// that simulator comes first, before the one found under Program Files.
void Running()
{
    ForgetRememberedFolder();
    const std::wstring simA = ProgramFiles() + L"\\Kestrune Sim A";
    // Live Sim lies too deep for the folder search, so it can be listed only because a running
    // program has the module loaded from it.
    const std::wstring live = HiddenFolder(L"running") + L"\\Live Sim";
    DeleteTree(simA);
    MakeSimulator(simA, L"Aircraft", L"Trio");
    MakeSimulator(live, L"Aircraft", L"Trio");
    CopyFileW(PanelHost.c_str(), (live + L"\\simulator.exe").c_str(), FALSE);
    CopyFileW(BuiltModule.c_str(), (live + L"\\Gauges\\Kestrune.gau").c_str(), FALSE);
    ChildProcess simulator;
    ok(StartChild(Quoted(Utf8(live + L"\\simulator.exe")) + " --module " +
                      Quoted(Utf8(live + L"\\Gauges\\Kestrune.gau")),
                  simulator, ChildOutput::Merged),
       "the stand-in did not start");
    std::string line, skipped;
    ok(SendLine(simulator, "power on") && ReadLineStartingWith(simulator, "", 30000, line, skipped),
       "the stand-in did not fly: %s", skipped.c_str());

    InstallerRun run = RunInstaller(Installer, {L"--find-simulators"});
    ok(run.ExitCode == kExitSuccess &&
           HoldsText(run.Out, "found 2 simulator folders:\n  1  " + Utf8(live) +
                            "  (a running simulator has Kestrune.gau loaded from there)\n  2  " + Utf8(simA) + "\n"),
       "find: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    // Two simulators are found here as well, yet this run is not refused as in FindAndChoose: the
    // running one settles the choice.
    run = RunInstaller(Installer, {L"--aircraft", L"Trio"});
    ok(run.ExitCode == kExitSuccess &&
           HoldsText(run.Out, "simulator: " + Utf8(live) + " (a running simulator has Kestrune.gau loaded from there)") &&
           HoldsText(run.Out, "added to [Window00] of " + Utf8(live)),
       "running: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    // The folder was picked by the installer and not given with --simulator, so it must not bind
    // later runs.
    ok(RememberedFolderValue().empty(), "running: the folder was remembered without a choice");

    DWORD exitCode = 0;
    std::string output;
    SendLine(simulator, "quit");
    FinishChild(simulator, 30000, exitCode, output);
    DeleteTree(simA);
}

// An empty panel= and a missing one both mean the folder panel, so Blue and Red share it;
// panel=IFR means panel.IFR. [General] is no variation and must not be counted as one.
const char* const kTrioAircraft =
    "[fltsim.0]\r\ntitle=Trio Blue\r\npanel=\r\n\r\n"
    "[fltsim.1]\r\ntitle=Trio Red\r\n\r\n"
    "[fltsim.2]\r\ntitle=Trio IFR\r\npanel=IFR\r\n\r\n"
    "[General]\r\natc_type=TRIO\r\n";

// Three variations lead to two panel files, one of them in another aircraft. The case checks that
// the installer asks which is meant, and that it then edits only the file the chosen variation
// really uses.
void Aircraft()
{
    const std::wstring sim = HiddenFolder(L"aircraft") + L"\\Sim";
    MakeSimulator(sim, L"Aircraft", L"Solo");
    const std::wstring trio = sim + L"\\Aircraft\\Trio";
    MakeFolders(trio + L"\\panel");
    MakeFolders(trio + L"\\panel.IFR");
    MakeFolders(trio + L"\\panel.old");
    WriteFileBytes(trio + L"\\aircraft.cfg", kTrioAircraft);
    WriteFileBytes(trio + L"\\panel\\panel.cfg", PlainPanel);
    // The alias is relative to the Aircraft folder: Solo\panel leads to Sim\Aircraft\Solo\panel,
    // and this file holds no windows of its own.
    WriteFileBytes(trio + L"\\panel.IFR\\panel.cfg", "[fltsim]\r\nalias=Solo\\panel\r\n");
    // No panel= line names "old", so this folder must be reported as unused and stay as it is
    // through all the runs.
    WriteFileBytes(trio + L"\\panel.old\\panel.cfg", PlainPanel);
    const std::string before = TreeSnapshot(sim);

    InstallerRun run = RunInstaller(Installer, {L"--simulator", sim, L"--aircraft", trio});
    // Kept as one string so that the order of the lines is checked too, and that nothing stands
    // between them. The count is 2 because Blue and Red share one file and IFR uses Solo's.
    const std::string list =
        "kestrune-install: the variations of " + Utf8(trio) + " use 2 panels: choose one with --variation TITLE\n"
        "kestrune-install:   \"Trio Blue\" uses panel: " + Utf8(trio) + "\\panel\\panel.cfg; shared with \"Trio Red\"\n"
        "kestrune-install:   \"Trio Red\" uses panel: " + Utf8(trio) + "\\panel\\panel.cfg; shared with \"Trio Blue\"\n"
        "kestrune-install:   \"Trio IFR\" uses panel.IFR: " + Utf8(sim) + "\\Aircraft\\Solo\\panel\\panel.cfg (alias=Solo\\panel in " + Utf8(trio) + "\\panel.IFR)\n"
        "kestrune-install:   " + Utf8(trio) + "\\panel.old is used by no variation: the simulator never reads it\n";
    ok(run.ExitCode == kExitRefused && HoldsText(run.Err, list), "no variation: exit %lu said %s", run.ExitCode,
       run.Err.c_str());
    ok(TreeSnapshot(sim) == before, "no variation: something was written");

    run = RunInstaller(Installer, {L"--aircraft", trio, L"--variation", L"Trio IFR"});
    ok(run.ExitCode == kExitSuccess &&
           HoldsText(run.Out, "aircraft: " + Utf8(trio) + "; \"Trio IFR\" uses " + Utf8(sim) + "\\Aircraft\\Solo\\panel\\panel.cfg") &&
           HoldsText(run.Err, "warning: " + Utf8(trio) + "\\panel.IFR borrows that panel (alias=Solo\\panel)") &&
           HoldsText(run.Out, "added to [Window00] of " + Utf8(sim) + "\\Aircraft\\Solo\\panel\\panel.cfg"),
       "alias: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    // The gauge belongs in Solo's panel, where the alias leads. Writing it into the alias file
    // would not reach the panel that is shown, and Trio's plain panel is not the one chosen.
    ok(ReadFileBytes(trio + L"\\panel\\panel.cfg") == PlainPanel &&
           ReadFileBytes(trio + L"\\panel.IFR\\panel.cfg") == "[fltsim]\r\nalias=Solo\\panel\r\n",
       "alias: Trio's own panels were written");

    // By its name in the remembered simulator's Aircraft, the title in any case.
    run = RunInstaller(Installer, {L"--aircraft", L"Trio", L"--variation", L"trio red"});
    // Only Trio Red was asked for, but the message names Trio Blue too, because the edit changes
    // the panel of both.
    ok(run.ExitCode == kExitSuccess &&
           HoldsText(run.Out, "\"Trio Blue\", \"Trio Red\" use " + Utf8(trio) + "\\panel\\panel.cfg") &&
           HoldsText(ReadFileBytes(trio + L"\\panel\\panel.cfg"), "Kestrune!Pallomer") &&
           ReadFileBytes(trio + L"\\panel.old\\panel.cfg") == PlainPanel,
       "by name: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());

    run = RunInstaller(Installer, {L"--aircraft", trio, L"--variation", L"Trio Green"});
    ok(run.ExitCode == kExitRefused && HoldsText(run.Err, "has no variation titled \"Trio Green\"; its variations are:"),
       "unknown title: exit %lu said %s", run.ExitCode, run.Err.c_str());
    // The paths in these commands exist, so it is the combination of arguments alone that must be
    // turned down.
    const struct {
        std::vector<std::wstring> Arguments;
        const char* Says;
    } bad[] = {
        {{L"--variation", L"Trio Red"}, "--variation needs --aircraft DIR"},
        {{trio + L"\\panel\\panel.cfg", L"--aircraft", trio}, "give PANEL_CFG or --aircraft DIR, not both"},
        {{L"--find-simulators", L"--aircraft", trio}, "--find-simulators takes nothing else"},
    };
    for (const auto& c : bad) {
        run = RunInstaller(Installer, c.Arguments);
        ok(run.ExitCode == kExitBadArguments && HoldsText(run.Err, c.Says), "%s: exit %lu said %s", c.Says, run.ExitCode,
           run.Err.c_str());
    }
    // The runs above leave this tree as the remembered folder, which would sway a later case.
    ForgetRememberedFolder();
}

// protected.sh sets the immutable flag between these steps: Wine cannot wait for a Unix program.
const std::wstring kProtectedSim = L"C:\\kestrune-cases\\simulator\\protected\\Sim";
// Must stay below kProtectedSim: objects at this level are initialised in the order they are
// defined.
const std::wstring kProtectedPanel = kProtectedSim + L"\\Aircraft\\Club\\panel\\panel.cfg";

// The protected cases are separate runs that share this tree on disk. Only this one builds it, and
// since HiddenFolder deletes the old tree, it has to run while nothing there is locked.
void ProtectedPrepare()
{
    HiddenFolder(L"protected");
    MakeSimulator(kProtectedSim, L"Aircraft", L"Club");
    ok(ReadFileBytes(kProtectedPanel) == PlainPanel, "the tree was not made");
}

// Runs the same command whichever folder is locked; only the folder named in the message differs.
// The installer must find out that it may not write before it writes anything, so that no
// half-done installation is left.
void CheckProtectedRefusal(const std::wstring& locked)
{
    InstallerRun run = RunInstaller(Installer, {kProtectedPanel, L"--gauges", kProtectedSim + L"\\Gauges"});
    ok(run.ExitCode == kExitRefused &&
           HoldsText(run.Err, "kestrune-install: refused, nothing written: this program may not write in " + Utf8(locked) +
                            " (Access denied") &&
           HoldsText(run.Err, "open a Command Prompt as administrator (right-click Command Prompt, Run as administrator) "
                        "and run the same kestrune-install command there"),
       "exit %lu said %s", run.ExitCode, run.Err.c_str());
    // The panel folder must hold panel.cfg and nothing else, so a leftover backup or temporary
    // file fails the check as well. A snapshot line is the path, " = ", the bytes and a line end.
    ok(run.Out.empty() && ReadFileBytes(kProtectedPanel) == PlainPanel &&
           TreeSnapshot(kProtectedSim + L"\\Aircraft\\Club\\panel") == Utf8(kProtectedPanel) + " = " + PlainPanel + "\n" &&
           TreeSnapshot(kProtectedSim + L"\\Gauges").empty(),
       "something was written: %s", run.Out.c_str());
}

// Gauges can still be written to here, so a module copied before the panel was tried would show up
// in the check.
void ProtectedPanel()
{
    CheckProtectedRefusal(kProtectedSim + L"\\Aircraft\\Club\\panel");
}

// The other way round: the panel could be edited, but must not call for a module that cannot be
// copied.
void ProtectedGauges()
{
    CheckProtectedRefusal(kProtectedSim + L"\\Gauges");
}

// The same command as in the refusals, run once the flag is off: it shows that the flag alone was
// the cause.
void ProtectedUnlocked()
{
    InstallerRun run = RunInstaller(Installer, {kProtectedPanel, L"--gauges", kProtectedSim + L"\\Gauges"});
    ok(run.ExitCode == kExitSuccess && HoldsText(run.Out, "added to [Window00]") && HoldsText(run.Out, "copied "),
       "unlocked: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
}

// Needs a full path with a drive letter, as the first two characters are cut off:
// C:\Games\panel.cfg becomes VirtualStore\Games\panel.cfg under the local application data folder.
std::wstring ShadowOf(const std::wstring& path)
{
    return KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\VirtualStore" + path.substr(2);
}

// Everything before the last backslash is the folder, which is made first because the file cannot
// be created without it.
void PlantShadow(const std::wstring& path, const std::string& bytes)
{
    std::wstring shadow = ShadowOf(path);
    MakeFolders(shadow.substr(0, shadow.rfind(L'\\')));
    WriteFileBytes(shadow, bytes);
}

// The titles go 00, 01, 03, and both gauges sit in Window03, the window behind the gap.
const char* const kGapPanel =
    "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Radio Stack\r\nWindow03=Voice\r\n\r\n"
    "[Window00]\r\nsize_mm=1024,768\r\n\r\n[Window01]\r\nsize_mm=340,290\r\n\r\n"
    "[Window03]\r\nsize_mm=100,50\r\ngauge00=Kestrune!Kestrune, 10, 10, 24, 24\r\n"
    "gauge01=Kestrune!Pallomer, 40, 10, 24, 24\r\n";

// Plants one fault of each kind in a single tree and expects the doctor to report them all in one
// run without changing anything. The second half repairs the panel and checks how the installer
// deals with a shadow.
void DoctorShadows()
{
    const std::wstring sim = ProgramFiles() + L"\\Kestrune Shadow Sim";
    const std::wstring store = KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\VirtualStore";
    DeleteTree(sim);
    DeleteTree(ShadowOf(sim));
    MakeSimulator(sim, L"Aircraft", L"Kite");
    const std::wstring panel = sim + L"\\Aircraft\\Kite\\panel\\panel.cfg";
    const std::string module = ReadFileBytes(BuiltModule);
    WriteFileBytes(panel, kGapPanel);
    WriteFileBytes(sim + L"\\Gauges\\Kestrune.gau", module);
    // The extra text makes this copy differ from the one in Gauges, which is what turns a second
    // module into a problem.
    WriteFileBytes(sim + L"\\Aircraft\\Kite\\panel\\Kestrune.gau", module + "an older build");
    // The contents do not matter, only that the shadow planted below has the same bytes: that
    // makes it a warning and not a problem.
    WriteFileBytes(sim + L"\\TSRemote.dll", module);
    // The two panels part at byte 61: in the gap panel the heading line takes 17 bytes and the
    // first two titles 21 and 22, 60 in all, and the Window03 line follows.
    PlantShadow(panel, PlainPanel);
    // A shadow cut off after 4096 bytes agrees with the real file as far as it goes, so the first
    // difference, counted from 1, is byte 4097.
    PlantShadow(sim + L"\\Gauges\\Kestrune.gau", module.substr(0, 4096));
    PlantShadow(sim + L"\\TSRemote.dll", module);
    const std::string before = TreeSnapshot(sim) + TreeSnapshot(store);

    InstallerRun run = RunInstaller(Channels, {L"doctor", L"--simulator", sim, L"--panel", panel});
    // Sizes are computed from the planted bytes, so the expected texts stay right when the module
    // is rebuilt.
    const std::string lines[] = {
        "problem: a shadow copy of " + Utf8(panel) + " is in " + Utf8(ShadowOf(panel)) + " (it is " +
            std::to_string(std::string(PlainPanel).size()) + " bytes, the real file " +
            std::to_string(std::string(kGapPanel).size()) + "; they differ from byte 61): Windows keeps it for a "
            "program without a manifest, which reads it instead of the real file; make the change in the real file "
            "(as administrator), then delete the shadow copy",
        "problem: a shadow copy of " + Utf8(sim) + "\\Gauges\\Kestrune.gau is in " +
            Utf8(ShadowOf(sim + L"\\Gauges\\Kestrune.gau")) + " (it is 4096 bytes, the real file " +
            std::to_string(module.size()) + "; they differ from byte 4097)",
        "warning: a shadow copy of " + Utf8(sim) + "\\TSRemote.dll is in " + Utf8(ShadowOf(sim + L"\\TSRemote.dll")) +
            " (the same bytes)",
        "problem: " + Utf8(sim) + "\\Aircraft\\Kite\\panel\\Kestrune.gau differs from " + Utf8(sim) +
            "\\Gauges\\Kestrune.gau, and the simulator loads the one in the aircraft's panel folder first: delete " +
            Utf8(sim) + "\\Aircraft\\Kite\\panel\\Kestrune.gau (or copy the one in Gauges over it)",
        "problem: [Window Titles] of " + Utf8(panel) + " has no Window02, so the simulator does not create Window03, "
            "which holds Kestrune's gauges: number the titles without a gap",
    };
    ok(run.ExitCode == kExitRefused, "doctor: exit %lu", run.ExitCode);
    // Some of the expected texts stop before the end of the doctor's line, so a colon or a closing
    // bracket may follow as well as a line end.
    for (const std::string& line : lines)
        ok(HoldsText(run.Out, line + "\n") || HoldsText(run.Out, line + ":") || HoldsText(run.Out, line + ")"),
           "doctor lacks\n%s\nin\n%s", line.c_str(), run.Out.c_str());
    ok(!HoldsText(run.Out, "shadow copy of " + Utf8(sim) + "\\Aircraft\\Kite\\aircraft.cfg"),
       "doctor: an aircraft.cfg without a shadow was reported");
    ok(TreeSnapshot(sim) + TreeSnapshot(store) == before, "doctor: something was written");

    // The installer warns before it edits a panel that has a shadow copy.
    PlantShadow(sim + L"\\Aircraft\\Kite\\aircraft.cfg", "[fltsim.0]\r\ntitle=Kite Old\r\n");
    // The real panel now equals its shadow, hence "the same bytes" in the warning below; the gap
    // in the titles is gone too.
    WriteFileBytes(panel, PlainPanel);
    run = RunInstaller(Installer, {panel});
    ok(run.ExitCode == kExitSuccess &&
           HoldsText(run.Err, "kestrune-install: warning: " + Utf8(panel) + " has a shadow copy, " + Utf8(ShadowOf(panel)) +
                            " (the same bytes), that Windows keeps for programs without a manifest: the simulator "
                            "may be reading the shadow") &&
           HoldsText(run.Out, "added to [Window00]"),
       "install over a shadow: exit %lu said %s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    // Only the real file may get the gauge; the shadow still has the bytes planted at the start.
    ok(ReadFileBytes(ShadowOf(panel)) == PlainPanel, "install over a shadow: the shadow was written");
    run = RunInstaller(Channels, {L"doctor", L"--simulator", sim, L"--panel", panel});
    // The aircraft.cfg shadow was planted only after the first doctor run, so the same doctor must
    // be silent about it before and report it now.
    ok(HoldsText(run.Out, "a shadow copy of " + Utf8(sim) + "\\Aircraft\\Kite\\aircraft.cfg is in " +
                        Utf8(ShadowOf(sim + L"\\Aircraft\\Kite\\aircraft.cfg"))),
       "doctor: no aircraft.cfg shadow in %s", run.Out.c_str());
    DeleteTree(sim);
    DeleteTree(ShadowOf(sim));
}

// The one program Install as administrator starts elevated cannot write the
// channel table: the table's key is nowhere in it, as ANSI or as wide text.
void InstallerKeepsOffTheTable()
{
    const std::string program = ReadFileBytes(Installer);
    // Wide text has a zero byte after each of these letters, so 8 letters take 16 bytes. The
    // length must be given, because without it the string would end at the first zero, after the
    // V.
    const std::string wide = std::string("V\0i\0n\0t\0r\0a\0s\0k\0", 16);
    // An unreadable program would come back without the key in it and pass the next check, so its
    // size is checked first.
    ok(program.size() > 4096, "cannot read %s", Utf8(Installer).c_str());
    ok(program.find("Vintrask") == std::string::npos && program.find(wide) == std::string::npos,
       "kestrune-install holds the channel table's key");
}

// A run carries out one case, chosen by name, so the order here does not order the protected
// cases; whoever starts them must run protected_prepare first.
const WineTestCase kCases[] = {
    {"installer_keeps_off_the_table", InstallerKeepsOffTheTable},
    {"find_and_choose", FindAndChoose},
    {"running", Running},
    {"aircraft", Aircraft},
    {"protected_prepare", ProtectedPrepare},
    {"protected_panel", ProtectedPanel},
    {"protected_gauges", ProtectedGauges},
    {"protected_unlocked", ProtectedUnlocked},
    {"doctor_shadows", DoctorShadows},
};

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // The program's own name counts as the first of the six.
    if (argc != 6) {
        std::printf("usage: kestrune-simulator-test INSTALLER CHANNELS MODULE PANEL_HOST CASE\n");
        return 2;
    }
    // Has to be set before the two calls below, which pass it on.
    BuiltModule = argv[3];
    // Both programs get the same folder, and the cases run the paths returned here instead of
    // those on the command line. PanelHost is kept as given, since Running makes its own copy.
    const std::wstring tools = CaseFolder(L"simulator", L"tools");
    Installer = ProgramBesideModule(argv[1], BuiltModule, tools);
    Channels = ProgramBesideModule(argv[2], BuiltModule, tools);
    PanelHost = argv[4];
    return RunWineTestCase(kCases, Utf8(argv[5]).c_str());
}
