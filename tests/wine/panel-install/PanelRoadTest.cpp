// kestrune-install on the panels a new pilot brings: Kestrune lines placed by
// hand, windows of every size, gauge numbers with gaps, odd sections.
// Usage: kestrune-panel-road-test INSTALLER CASE
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/common/WineCheck.h"
#include "tests/wine/panel-install/InstallerRun.h"

namespace {

std::wstring Installer;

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

const WineTestCase kCases[] = {
    {"remove_keeps_hand_lines", CaseRemoveKeepsHandLines},
};

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::printf("usage: kestrune-panel-road-test INSTALLER CASE\n");
        return 2;
    }
    Installer = argv[1];
    return RunWineTestCase(kCases, Utf8(argv[2]).c_str());
}
