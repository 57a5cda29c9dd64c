// kestrune-install: puts Kestrune's two gauges into an aircraft's panel
// configuration, or takes them out; optionally copies Kestrune.gau into the
// simulator's Gauges folder. Every rule and message is the companion core's.
#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/console/ConsoleWording.h"
#include "tools/companion/live/ModuleInUse.h"
#include "tools/companion/panel-config/GaugeInstall.h"
#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/panel-config/PanelConfigFile.h"
#include "tools/companion/simulator/InstallTarget.h"
#include "tools/companion/simulator/SimulatorSearch.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/panel-install/Arguments.h"

namespace {

const char kProgram[] = "kestrune-install";

// Everything said, as the console shows it, for --report.
std::string Said;

// The text goes into Said as UTF-8 before it goes to the console as wide text, so the report also
// has lines that were printed before a later failure.
void Say(const std::string& text)
{
    Said += text + "\n";
    WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(text + "\n"));
}

// Hands back the status it was given, so a caller can report a failure and set its exit status in
// one expression. Unlike Say it writes to the error stream, with the program's name in front.
int Refuse(const std::string& text, int status)
{
    Said += std::string(kProgram) + ": " + text + "\n";
    WriteConsoleText(ConsoleError, Utf8ToWideForDisplay(std::string(kProgram) + ": " + text + "\n"));
    return status;
}

int Show(const Outcome& outcome)
{
    // This loop only fills Said; the console output and the returned status come from
    // WriteOutcome. A result stands bare, a warning gets "kestrune-install: warning: " and every
    // other kind just the program's name, so a change to the console wording needs the same change
    // here.
    for (const OutcomeMessage& message : outcome.Messages)
        Said += message.Kind == MessageResult   ? message.Text + "\n"
                : message.Kind == MessageWarning ? std::string(kProgram) + ": warning: " + message.Text + "\n"
                                                 : std::string(kProgram) + ": " + message.Text + "\n";
    return WriteOutcome(kProgram, outcome);
}

int FindSimulatorsCommand()
{
    SimulatorSearch search = FindSimulators(SimulatorSearchRoots());
    // With nothing found, ChooseSimulator is called for its Result, which supplies both the
    // message and the exit status for an empty search.
    if (search.Candidates.empty())
        return Show(ChooseSimulator(search, FaceConsole).Result);
    Say("found " + std::to_string(search.Candidates.size()) + " simulator folders:");
    for (const std::string& line : SimulatorListLines(search))
        Say(line);
    return ExitSuccess;
}

int Install(const InstallArguments& arguments)
{
    InstallWhere where = {arguments.PanelPath, arguments.Aircraft, WideToUtf8(arguments.Variation),
                          arguments.Simulator, arguments.GaugesFolder};
    InstallTarget target = ResolveInstallTarget(where, FaceConsole);
    int status = Show(target.Result);
    // The check runs only on a target that was resolved, and its status replaces the first one.
    // Both must succeed before InstallGauges is called.
    if (status == ExitSuccess)
        status = Show(CheckInstallTarget(target, FaceConsole));
    if (status != ExitSuccess)
        return status;
    // The module is copied only when the resolved target has a Gauges folder; otherwise the
    // request is for the panel edit alone. Preview and copy are handed over as functions for
    // InstallGauges to call.
    GaugeInstallRequest request = {target.PanelPath, arguments.Placement, !target.GaugesFolder.empty(),
                                   ModuleBesideProgram(), target.GaugesFolder, PreviewModuleCopyUnlessInUse,
                                   CopyModuleToGaugesUnlessInUse};
    return Show(InstallGauges(request));
}

int Run(const InstallArguments& arguments)
{
    switch (arguments.Request) {
    // The usage text bypasses Say, so a report of a help request holds only the exit status line,
    // while the version line below is recorded.
    case RequestHelp:
        WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(InstallUsageText()));
        return ExitSuccess;
    case RequestVersion:
        Say(VersionLine(kProgram));
        return ExitSuccess;
    case RequestRemove:
        return Show(RemoveGaugesFromPanel(arguments.PanelPath));
    case RequestFindSimulators:
        return FindSimulatorsCommand();
    case RequestInstall:
        break;
    }
    return Install(arguments);
}

}  // namespace

// Wide arguments: a path keeps every character the user typed.
int wmain(int argc, wchar_t** argv)
{
    InstallArguments arguments;
    std::string error = ParseInstallArguments(std::vector<std::wstring>(argv + 1, argv + argc), &arguments);
    // Bad arguments end the program here, ahead of the report code, so no report file is written
    // for them even if --report was among them.
    if (!error.empty()) {
        Refuse(error, ExitBadArguments);
        WriteConsoleText(ConsoleError, Utf8ToWideForDisplay(InstallUsageText()));
        return ExitBadArguments;
    }
    int status = ExitRefused;
    try {
        status = Run(arguments);
    } catch (const std::exception& failure) {
        // Out of memory is the one road here; it must not end the program unexplained.
        status = Refuse(std::string("failed: ") + failure.what(), ExitRefused);
    }
    bool replaced = false;
    // The report is written last because it ends with the final status. WriteWholeFile returns an
    // empty string on success; any other answer turns the exit status into ExitRefused, even after
    // an install that worked.
    if (!arguments.ReportFile.empty() &&
        !WriteWholeFile(arguments.ReportFile, Said + "exit status " + std::to_string(status) + "\n", &replaced)
             .empty())
        status = ExitRefused;
    return status;
}
