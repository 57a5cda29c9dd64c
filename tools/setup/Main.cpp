// Kestrune Setup: the window program that keeps the channel table, a face
// over the companion core like the console programs.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <string>

#include "tools/setup/MainWindow.h"
#include "tools/setup/SetupVersion.h"

namespace {

const int kExitSuccess = 0;
const int kExitBadArguments = 2;

// A window program has no console; when started from one (or with its output
// redirected) the text goes there, otherwise into a message box.
void Say(const std::string& text, UINT style)
{
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    std::string line = text + "\n";
    if (output != nullptr && output != INVALID_HANDLE_VALUE &&
        WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr))
        return;
    MessageBoxA(nullptr, text.c_str(), "Kestrune Setup", style);
}

bool IsOption(const wchar_t* argument, const wchar_t* option)
{
    return std::wcscmp(argument, option) == 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count > 1) {
        const wchar_t* option = arguments[1];
        if (IsOption(option, L"--version")) {
            Say(std::string("Kestrune Setup ") + SetupVersion(), MB_ICONINFORMATION);
            return kExitSuccess;
        }
        bool help = IsOption(option, L"--help") || IsOption(option, L"-h") || IsOption(option, L"/?");
        Say("Usage: KestruneSetup [--version | --help]\n"
            "Without arguments it opens the window that keeps Kestrune's channel table.",
            help ? MB_ICONINFORMATION : MB_ICONERROR);
        return help ? kExitSuccess : kExitBadArguments;
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RunMainWindow(instance);
    return kExitSuccess;
}
