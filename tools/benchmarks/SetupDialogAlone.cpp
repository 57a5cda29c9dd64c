// Kestrune Setup's main window shown by a program that does nothing else: the
// common controls loaded, the same dialog from Setup's own resources, no table
// and no core. Against it, the time until Setup's window is visible tells what
// Setup's own start adds; against the trivial dialog, what its controls cost.
#include <windows.h>
#include <commctrl.h>

#include "tools/benchmarks/ClosingDialog.h"
#include "tools/setup/SetupControls.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, ClosingDialogProc, 0);
    return 0;
}
