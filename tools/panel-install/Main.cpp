// kestrune-install: puts Kestrune's two gauges into an aircraft's panel
// configuration, or takes them out; optionally copies Kestrune.gau into the
// simulator's Gauges folder. Every rule and message is the companion core's.
#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/live/ModuleInUse.h"
#include "tools/companion/panel-config/ModuleCopy.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/panel-config/PanelConfigFile.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/panel-install/Arguments.h"

namespace {

const char kProgram[] = "kestrune-install";

void Say(const std::string& text)
{
    WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(text + "\n"));
}

int Refuse(const std::string& text, int status)
{
    WriteConsoleText(ConsoleError, Utf8ToWideForDisplay(std::string(kProgram) + ": " + text + "\n"));
    return status;
}

// Nothing is written unless the module and the folder can be used.
int CheckModuleFirst(const std::wstring& module, const std::wstring& folder)
{
    Outcome preview = PreviewModuleCopyUnlessInUse(module, folder);
    return preview.Succeeded() ? ExitSuccess : WriteOutcome(kProgram, preview);
}

int Install(const InstallArguments& arguments)
{
    std::wstring module = DefaultModulePath(OwnProgramPath());
    bool copy = !arguments.GaugesFolder.empty();
    int status = copy ? CheckModuleFirst(module, arguments.GaugesFolder) : ExitSuccess;
    if (status == ExitSuccess)
        status = WriteOutcome(kProgram, InstallGaugesInPanel(arguments.PanelPath, arguments.Placement));
    if (status != ExitSuccess || !copy)
        return status;
    return WriteOutcome(kProgram, CopyModuleToGaugesUnlessInUse(module, arguments.GaugesFolder));
}

int Run(const InstallArguments& arguments)
{
    switch (arguments.Request) {
    case RequestHelp:
        WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(InstallUsageText()));
        return ExitSuccess;
    case RequestVersion:
        Say(VersionLine(kProgram));
        return ExitSuccess;
    case RequestRemove:
        return WriteOutcome(kProgram, RemoveGaugesFromPanel(arguments.PanelPath));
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
    if (!error.empty()) {
        Refuse(error, ExitBadArguments);
        WriteConsoleText(ConsoleError, Utf8ToWideForDisplay(InstallUsageText()));
        return ExitBadArguments;
    }
    try {
        return Run(arguments);
    } catch (const std::exception& failure) {
        // Out of memory is the one road here; it must not end the program unexplained.
        return Refuse(std::string("failed: ") + failure.what(), ExitRefused);
    }
}
