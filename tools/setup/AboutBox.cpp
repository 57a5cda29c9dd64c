#include "tools/setup/AboutBox.h"

#include <string>

#include "tools/setup/SetupControls.h"
#include "tools/setup/SetupVersion.h"
#include "tools/setup/WideText.h"

namespace {

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        std::string version = std::string("Kestrune Setup ") + SetupVersion();
        SetDlgItemTextW(dialog, IDC_VERSION, TableTextToWide(version).c_str());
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
