// The one install both faces call, step by step: which steps spoke, how it
// ended, and what was written, for each way it can go.
//
// Usage: kestrune-gauge-install-test MODULE
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/WideFiles.h"
#include "tests/wine/common/WineCheck.h"
#include "tools/companion/panel-config/GaugeInstall.h"

namespace {

// The first text has a window with one gauge already in it; the second has no window section,
// which makes the install refuse at its plan step.
const char kPanel[] = "[Window00]\r\nsize_mm=640,480\r\ngauge00=Trainer!Clock, 20, 30, 60, 60\r\n";
const char kNoPanel[] = "[fltsim.0]\r\ntitle=Club Trainer\r\n";

// Path of the real module, set by main before the cases run; CheckCase copies its bytes into each
// case's folder.
std::string BuiltModule;

// Module is the file to copy from, Gauges the folder to copy into, which need not exist.
struct Place {
    std::wstring Panel, Module, Gauges;
};

// A panel, a module to copy and a Gauges folder of the case's own.
Place MakePlace(const std::wstring& name, const std::string& panel, const std::string& module, bool gaugesFolder)
{
    // `panel` and `module` are file contents, not paths, so a case can put plain text where the
    // module belongs.
    std::wstring folder = CaseFolder(L"gauge-install", name);
    Place place = {folder + L"\\panel.cfg", folder + L"\\Kestrune.gau", folder + L"\\Gauges"};
    WriteFileBytes(place.Panel, panel);
    WriteFileBytes(place.Module, module);
    if (gaugesFolder)
        CreateDirectoryW(place.Gauges.c_str(), nullptr);
    return place;
}

// Turns the step of each message into a word, so a whole run compares as one string such as "plan
// copy". The names are indexed by the step's value and must keep the order of the steps; a value
// outside the range shows as "?".
std::string Fields(const Outcome& outcome)
{
    const char* const names[] = {"check", "plan", "write", "copy"};
    std::string text;
    for (const OutcomeMessage& message : outcome.Messages)
        text += std::string(text.empty() ? "" : " ") +
                (message.Field >= InstallCheckModule && message.Field <= InstallCopyModule ? names[message.Field]
                                                                                          : "?");
    return text;
}

// Every message on a line of its own, for the text of a failed check.
std::string Texts(const Outcome& outcome)
{
    std::string text;
    for (const OutcomeMessage& message : outcome.Messages)
        text += message.Text + "\n";
    return text;
}

// The flags up to InstallFirst set the scene; the fields from Status on are what must come out of
// it.
struct InstallCase {
    const char* Name;
    const char* Panel;
    // When false, the module file holds only the text "not a module".
    bool GoodModule;
    bool GaugesFolder;
    bool CopiesModule;
    bool ModuleFirst;    // the same Kestrune.gau is in Gauges already
    bool InstallFirst;   // the gauges and the module are there already from an install before
    OutcomeStatus Status;
    const char* Steps;   // the step of each message, in order
    bool PanelChanged;
    // Says what Gauges holds afterwards, not that this run copied it: true as well when an earlier
    // install put the module there.
    bool ModuleCopied;
};

// A bad module or a missing Gauges folder ends the install at the check, before the panel is
// touched. A panel refused at the plan likewise keeps the module from being copied.
const InstallCase kCases[] = {
    {"panel only", kPanel, true, true, false, false, false, OutcomeDone, "write write write write", true, false},
    {"panel and module", kPanel, true, true, true, false, false, OutcomeDone, "write write write write copy", true,
     true},
    {"module there already", kPanel, true, true, true, true, false, OutcomeDone, "write write write write copy",
     true, true},
    {"module no module", kPanel, false, true, true, false, false, OutcomeModuleUnusable, "check", false, false},
    {"no gauges folder", kPanel, true, false, true, false, false, OutcomeFailed, "check", false, false},
    {"no panel configuration", kNoPanel, true, true, true, false, false, OutcomeRefused, "plan", false, false},
    {"everything there", kPanel, true, true, true, false, true, OutcomeNothingToDo, "plan copy", false, true},
};

// Sets the scene, runs the install once more for the record, then compares its status, its steps,
// both files and the outcome of each part with the row.
void CheckCase(const InstallCase& c)
{
    Place place = MakePlace(Wide(c.Name), c.Panel, c.GoodModule ? ReadFileBytes(Wide(BuiltModule)) : "not a module",
                            c.GaugesFolder);
    GaugeInstallRequest request = {place.Panel, DefaultPlacement(), c.CopiesModule, place.Module, place.Gauges};
    if (c.ModuleFirst)
        WriteFileBytes(place.Gauges + L"\\Kestrune.gau", ReadFileBytes(place.Module));
    if (c.InstallFirst)
        InstallGauges(request);
    // Taken after the earlier install, if there was one, so that only changes by the install under
    // test count.
    const std::string before = ReadFileBytes(place.Panel);
    Outcome install = InstallGauges(request);

    ok(install.Status == c.Status, "%s: status %d, wanted %d; said\n%s", c.Name, install.Status, c.Status,
       Texts(install).c_str());
    ok(Fields(install) == c.Steps, "%s: steps \"%s\", wanted \"%s\"; said\n%s", c.Name, Fields(install).c_str(),
       c.Steps, Texts(install).c_str());
    ok((ReadFileBytes(place.Panel) != before) == c.PanelChanged, "%s: the panel %s", c.Name,
       c.PanelChanged ? "did not change" : "changed");
    // A missing file reads as empty, which is how the rows without a copy are checked, even where
    // there is no Gauges folder.
    std::string copied = ReadFileBytes(place.Gauges + L"\\Kestrune.gau");
    ok(c.ModuleCopied ? copied == ReadFileBytes(place.Module) : copied.empty(), "%s: Gauges holds %u bytes", c.Name,
       static_cast<unsigned>(copied.size()));

    // The faces show a box per part the install reached; each part's outcome says whether it went well.
    const bool stoppedAtCheck = std::string(c.Steps) == "check";
    // Both ways to stop here, an unusable module and a missing folder, leave "check" as the only
    // step.
    ok(StepsOutcome(install, InstallCheckModule, InstallCheckModule).Succeeded() == !stoppedAtCheck,
       "%s: the check's part", c.Name);
    // An install stopped at the check never reached the panel, and the panel's part is then
    // expected to count as succeeded. Only a failure past the check is charged to it.
    const bool panelRefused = !install.Succeeded() && !stoppedAtCheck;
    ok(StepsOutcome(install, InstallPlanPanel, InstallWritePanel).Succeeded() == !panelRefused,
       "%s: the panel's part", c.Name);
}

// A copy that fails after the panel was written: the panel's part went well, the copy's did not.
void CheckCopyFailsAfterPanel()
{
    // Built by hand rather than by an install: the whole is marked failed, while only the copy's
    // message is a refusal. StepsOutcome must therefore judge a range of steps by its own messages
    // and leave out the others.
    Outcome panelWritten;
    panelWritten.Status = OutcomeFailed;
    panelWritten.Add(MessageResult, "added", InstallWritePanel);
    panelWritten.Add(MessageRefusal, "cannot write", InstallCopyModule);
    ok(StepsOutcome(panelWritten, InstallPlanPanel, InstallWritePanel).Succeeded() &&
           StepsOutcome(panelWritten, InstallPlanPanel, InstallWritePanel).Messages.size() == 1,
       "copy failed: the panel's part");
    // The same outcome seen from the copy: the failure stays, and the panel's message is gone.
    Outcome copy = StepsOutcome(panelWritten, InstallCopyModule, InstallCopyModule);
    ok(copy.Status == OutcomeFailed && copy.Messages.size() == 1 && copy.Messages[0].Text == "cannot write",
       "copy failed: the copy's part");
}

}  // namespace

// A wrong call exits with 2, which keeps it apart from the 1 of failed checks.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::printf("usage: kestrune-gauge-install-test MODULE\n");
        return 2;
    }
    BuiltModule = argv[1];
    for (const InstallCase& c : kCases)
        CheckCase(c);
    CheckCopyFailsAfterPanel();
    return WineCheckSummary();
}
