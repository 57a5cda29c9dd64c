// The whole dialog procedure of the benchmarks' plainest window programs: it
// only ends the dialog when it is closed, as the benchmark closes it.
#pragma once

#include <windows.h>

inline INT_PTR CALLBACK ClosingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}
