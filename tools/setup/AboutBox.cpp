/*
 * Runs the modal About box, fills in its version as it opens, and returns to the caller when it is
 * closed.
 */
#include "tools/setup/AboutBox.h"

#include <string>

#include "tools/companion/text/Version.h"
#include "tools/setup/DialogText.h"
#include "tools/setup/SetupControls.h"

namespace {

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        std::string version = std::string("Kestrune Setup ") + KestruneVersion();
        SetControlUtf8(dialog, IDC_VERSION, version);
        return TRUE;
    }
    // Escape and the title bar's close button arrive as IDCANCEL too, so WM_CLOSE needs no case of
    // its own.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void ShowAboutBox(HWND owner)
{
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutProc, 0);
}
