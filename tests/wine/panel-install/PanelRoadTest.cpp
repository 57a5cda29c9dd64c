// kestrune-install on the panels a new pilot brings: Kestrune lines placed by
// hand, windows of every size, gauge numbers with gaps, odd sections.
// Usage: kestrune-panel-road-test INSTALLER MODULE CASE
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/common/PausedRun.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/panel-install/InstallerRun.h"

namespace {

std::wstring Installer;
std::wstring BuiltModule;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::wstring PanelIn(const std::wstring& caseName)
{
    return CaseFolder(caseName) + L"\\panel.cfg";
}

// The lamp the pilot placed by hand stays through an install and a removal.
void CaseRemoveKeepsHandLines()
{
    const std::string original = "[Window Titles]\r\nWindow00=Main\r\n\r\n[Window00]\r\nsize_mm=640,480\r\n"
                                 "gauge00=Trainer!Clock, 10, 10, 40, 40\r\ngauge01=Kestrune!Kestrune, 500, 20, 24, 24\r\n";
    const std::wstring panel = PanelIn(L"hand-lines");
    WriteFileBytes(panel, original);
    InstallerRun run = RunInstaller(Installer, {panel});
    ok(run.ExitCode == 0 && Has(run.Out, "gauge02=Kestrune!Pallomer") && !Has(run.Out, "gauge03"),
       "install adds only the tuner: exit %lu, %s %s", run.ExitCode, run.Out.c_str(), run.Err.c_str());

    run = RunInstaller(Installer, {L"--remove", panel});
    ok(run.ExitCode == 0 && Has(run.Out, "gauge02=Kestrune!Pallomer") &&
           Has(run.Out, "keeping line 7 [Window00] gauge01=Kestrune!Kestrune, 500, 20, 24, 24"),
       "--remove takes out the tuner only: exit %lu, %s %s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(panel) == original, "after --remove the file is\n%s", ReadFileBytes(panel).c_str());

    run = RunInstaller(Installer, {L"--remove", panel});
    ok(run.ExitCode == 0 && Has(run.Out, "were there before the first change") && Has(run.Out, "nothing changed"),
       "a second --remove changes nothing: exit %lu, %s %s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(panel) == original, "a second --remove changed the file");
}

// Refused as it would not show: the file is as it was and no backup is made.
void ExpectRefused(const std::string& original, const std::vector<std::wstring>& options, const std::string& says,
                   const char* label)
{
    const std::wstring panel = PanelIn(Wide(label));
    WriteFileBytes(panel, original);
    std::vector<std::wstring> arguments = {panel};
    arguments.insert(arguments.end(), options.begin(), options.end());
    InstallerRun run = RunInstaller(Installer, arguments);
    ok(run.ExitCode == 1 && Has(run.Err, says), "%s: exit %lu, wanted 1 and '%s': %s %s", label, run.ExitCode,
       says.c_str(), run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(panel) == original && !FileExists(panel + L".kestrune-backup"), "%s: something was written",
       label);
}

// The gauges go where the simulator shows them, or nowhere.
void CasePlacement()
{
    const std::string window = "[Window Titles]\r\nWindow00=Main\r\n[Window00]\r\nsize_mm=1024,768\r\n"
                               "gauge00=Trainer!Clock, 10, 10, 40, 40\r\n";
    ExpectRefused(window, {L"--at", L"5000,5000"}, "the gauges at 5000,5000 would reach 5054,5024, outside [Window00]",
                  "outside");
    ExpectRefused("[Window00]\r\ngauge00=Trainer!Clock, 10, 10, 40, 40\r\n", {L"--at", L"32767,32767"},
                  "the tuner would sit at 32797,32767, past 32767", "past-the-limit");
    ExpectRefused("[Window00]\r\nsize_mm=40,30\r\n", {}, "is 40 by 30 (size_mm), too small for the two gauges",
                  "small-window");
    ExpectRefused("[Window00]\r\ngauge00=A!B, 0, 0, 9, 9\r\n[Window01]\r\n[Window00]\r\ngauge01=A!C, 0, 0, 9, 9\r\n",
                  {}, "has more than one section [Window00] (lines 1 and 4)", "two-sections");

    // Numbers with gaps: the gauges take the first free ones, which the simulator reads.
    const std::string gaps = "[Window00]\r\nsize_mm=1024,768\r\ngauge00=A!B, 0, 0, 9, 9\r\ngauge03=A!B, 0, 0, 9, 9\r\n"
                             "gauge05=A!B, 0, 0, 9, 9\r\ngauge17=A!B, 0, 0, 9, 9\r\n";
    const std::wstring panel = PanelIn(L"gaps");
    WriteFileBytes(panel, gaps);
    InstallerRun run = RunInstaller(Installer, {panel});
    ok(run.ExitCode == 0 && ReadFileBytes(panel) == gaps + "gauge01=Kestrune!Kestrune, 960, 10, 24, 24\r\n"
                                                           "gauge02=Kestrune!Pallomer, 990, 10, 24, 24\r\n",
       "gaps: exit %lu, %s %s; the file is\n%s", run.ExitCode, run.Out.c_str(), run.Err.c_str(),
       ReadFileBytes(panel).c_str());
}

// Help and version words and single-dash options are never taken for a panel file.
void CaseArguments()
{
    struct Line {
        std::vector<std::wstring> Arguments;
        DWORD ExitCode;
        const char* Out;  // a part of standard output; null: the usage on standard error
    } lines[] = {
        {{L"help"}, 0, "Usage: kestrune-install PANEL_CFG"},
        {{L"-h"}, 0, "Usage: kestrune-install PANEL_CFG"},
        {{L"--version"}, 0, "kestrune-install 1."},
        {{L"-V"}, 2, nullptr},
        {{L"-v"}, 2, nullptr},
        {{L"panel.cfg", L"help"}, 2, nullptr},
        {{L"panel.cfg", L"--help"}, 2, nullptr},
    };
    for (const Line& line : lines) {
        InstallerRun run = RunInstaller(Installer, line.Arguments);
        const std::string label = Utf8(line.Arguments.back());
        ok(run.ExitCode == line.ExitCode, "%s: exit %lu, wanted %lu; %s %s", label.c_str(), run.ExitCode,
           line.ExitCode, run.Out.c_str(), run.Err.c_str());
        if (line.Out)
            ok(Has(run.Out, line.Out), "%s: '%s'", label.c_str(), run.Out.c_str());
        else
            ok(Has(run.Err, "Usage: kestrune-install") && !Has(run.Err, "cannot read"), "%s: '%s'", label.c_str(),
               run.Err.c_str());
    }
}

// A panel that cannot be written is refused as it was, and no backup of it is left.
void CaseReadOnlyPanel()
{
    const std::string original = "[Window00]\r\nsize_mm=640,480\r\ngauge00=A!B, 0, 0, 9, 9\r\n";
    const std::wstring panel = PanelIn(L"read-only");
    WriteFileBytes(panel, original);
    SetFileAttributesW(panel.c_str(), FILE_ATTRIBUTE_READONLY);
    InstallerRun run = RunInstaller(Installer, {panel});
    ok(run.ExitCode == 1 && Has(run.Err, "panel.cfg: it is read-only; nothing changed"), "exit %lu: %s %s", run.ExitCode, run.Out.c_str(),
       run.Err.c_str());
    ok(ReadFileBytes(panel) == original, "the panel changed");
    ok(!FileExists(panel + L".kestrune-backup"), "a backup of a change that did not happen is left");
    SetFileAttributesW(panel.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A copy of the installer with the built module beside it, and a Gauges
// folder holding an older Kestrune.gau, as a simulator has it.
struct InstallWorld {
    std::wstring Installer;
    std::wstring Panel;
    std::wstring Gauges;
    std::wstring GaugeFile;
};

const char kOldModule[] = "an older Kestrune.gau";

InstallWorld MakeInstallWorld(const std::wstring& name, const std::string& panelText)
{
    InstallWorld world;
    const std::wstring folder = CaseFolder(name);
    world.Installer = folder + L"\\kestrune-install.exe";
    CopyFileW(Installer.c_str(), world.Installer.c_str(), FALSE);
    CopyFileW(BuiltModule.c_str(), (folder + L"\\Kestrune.gau").c_str(), FALSE);
    world.Gauges = folder + L"\\Gauges";
    CreateDirectoryW(world.Gauges.c_str(), nullptr);
    world.GaugeFile = world.Gauges + L"\\Kestrune.gau";
    WriteFileBytes(world.GaugeFile, kOldModule);
    world.Panel = folder + L"\\panel.cfg";
    WriteFileBytes(world.Panel, panelText);
    return world;
}

const char kPanelText[] = "[Window00]\r\nsize_mm=640,480\r\ngauge00=A!B, 0, 0, 9, 9\r\n";

// The Gauges folder's Kestrune.gau held open as a running simulator holds it:
// refused before anything is written, saying it is in use.
void CaseModuleInUse()
{
    InstallWorld world = MakeInstallWorld(L"in-use", kPanelText);
    HANDLE held = CreateFileW(world.GaugeFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ok(held != INVALID_HANDLE_VALUE, "cannot hold the module open");
    InstallerRun run = RunInstaller(world.Installer, {world.Panel, L"--gauges", world.Gauges});
    CloseHandle(held);
    ok(run.ExitCode == 1 && Has(run.Err, "cannot write " + Utf8(world.GaugeFile) + ": it is in use") &&
           Has(run.Err, "nothing changed") && !Has(run.Out, "added to"),
       "exit %lu: out '%s' err '%s'", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    ok(ReadFileBytes(world.Panel) == kPanelText && !FileExists(world.Panel + L".kestrune-backup") &&
           ReadFileBytes(world.GaugeFile) == kOldModule,
       "something was written");
}

// The module copy fails after the panel was written (the file is taken, held
// at the test pause between the two): the panel is put back, the backup goes.
void CaseUndoneWhenTheCopyFails()
{
    InstallWorld world = MakeInstallWorld(L"undone", kPanelText);
    PausedChild child;
    ok(child.Start("\"" + Utf8(world.Installer) + "\" \"" + Utf8(world.Panel) + "\" --gauges \"" +
                       Utf8(world.Gauges) + "\"",
                   "install-panel-written"),
       "cannot start the installer");
    PausedRunEnd end = PausedRunEnd::Stuck;
    if (!ok(child.WaitForPause(30000, &end), "the installer never reached its pause (%d)", static_cast<int>(end)))
        return;
    ok(ReadFileBytes(world.Panel) != kPanelText && FileExists(world.Panel + L".kestrune-backup"),
       "at the pause the panel is written and backed up");
    HANDLE taken = CreateFileW(world.GaugeFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ok(taken != INVALID_HANDLE_VALUE, "cannot take the module file");
    child.Resume();
    PausedRun run;
    child.Finish(&run);
    CloseHandle(taken);
    ok(run.ExitCode == 1 && Has(run.Output, "put back as it was, without the gauge lines: nothing changed") &&
           !Has(run.Output, "added to"),
       "exit %lu: '%s'", run.ExitCode, run.Output.c_str());
    ok(ReadFileBytes(world.Panel) == kPanelText, "the panel is not as it was:\n%s", ReadFileBytes(world.Panel).c_str());
    ok(!FileExists(world.Panel + L".kestrune-backup"), "the backup of the undone change is left");
    ok(ReadFileBytes(world.GaugeFile) == kOldModule, "the module file changed");
}

const WineTestCase kCases[] = {
    {"remove_keeps_hand_lines", CaseRemoveKeepsHandLines},
    {"placement", CasePlacement},
    {"arguments", CaseArguments},
    {"read_only", CaseReadOnlyPanel},
    {"module_in_use", CaseModuleInUse},
    {"undone_when_the_copy_fails", CaseUndoneWhenTheCopyFails},
};

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        std::printf("usage: kestrune-panel-road-test INSTALLER MODULE CASE\n");
        return 2;
    }
    Installer = argv[1];
    BuiltModule = argv[2];
    return RunWineTestCase(kCases, Utf8(argv[3]).c_str());
}
