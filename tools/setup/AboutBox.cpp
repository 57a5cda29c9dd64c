#include "tools/setup/AboutBox.h"

#include <string>

#include "tools/companion/ProgramConventions.h"
#include "tools/companion/TextEncoding.h"
#include "tools/setup/SetupControls.h"

namespace {

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        std::string version = std::string("Kestrune Setup ") + KestruneVersion();
        SetDlgItemTextW(dialog, IDC_VERSION, Utf8ToWideForDisplay(version).c_str());
        return TRUE;
    }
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
