// Kestrune Setup: the window program that keeps the channel table, a face
// over the companion core like the console programs.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "tools/setup/MainWindow.h"
#include "tools/setup/SetupMessages.h"
#include "tools/companion/check/ChannelCheck.h"
#include "tools/companion/outcome/ExitStatus.h"
#include "tools/companion/text/Version.h"

namespace {

// A window program has no console; when started from one (or with its output
// redirected) the text goes there, otherwise into a message box.
void Say(const std::string& text, bool refusal)
{
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    std::string line = text + "\n";
    if (output != nullptr && output != INVALID_HANDLE_VALUE &&
        WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr))
        return;
    if (refusal)
        ShowRefusal(nullptr, text);
    else
        ShowInformation(nullptr, text);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // Try starts this program again as the check's child, which flies the module.
    // The C runtime has split the command line already (-municode: __wargv), so
    // no shell32 is loaded for it.
    int count = __argc;
    wchar_t** arguments = __wargv;
    int childStatus = RunChannelCheckChildIfAsked(count, arguments);
    if (childStatus >= 0)
        return childStatus;
    if (count > 1) {
        std::wstring option = arguments[1];
        if (IsVersionRequest(option)) {
            Say(VersionLine("KestruneSetup"), false);
            return ExitSuccess;
        }
        bool help = IsHelpRequest(option);
        Say("Usage: KestruneSetup [--version | --help]\n"
            "Without arguments it opens the window that keeps Kestrune's channel table.",
            !help);
        return help ? ExitSuccess : ExitBadArguments;
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RunMainWindow(instance);
    return ExitSuccess;
}
