// The plainest window program: a dialog from a resource, as Kestrune Setup's
// main window is; what the time until Setup's window is visible is measured against.
#include <windows.h>

#include "tools/benchmarks/ClosingDialog.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    DialogBoxParamW(instance, MAKEINTRESOURCEW(1), nullptr, ClosingDialogProc, 0);
    return 0;
}
