/*
 * Runs the doctor on the simulator folder and panel path in the dialog's boxes and shows its
 * report as text. The report is made when the dialog opens and again on Run; browsing only fills a
 * box, so the old report stays until then. Copy takes the text out of the report box, so the
 * clipboard gets what is shown, Windows line ends included.
 */
#include "tools/setup/DoctorDialog.h"

#include <string>

#include "tools/companion/doctor/Doctor.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/setup/FileDialogs.h"
#include "tools/setup/DialogText.h"
#include "tools/setup/SetupControls.h"
#include "tools/setup/SetupMessages.h"
#include "tools/setup/WindowWording.h"

namespace {

// The literal's own closing NUL is the second one that ends the list of pairs.
const wchar_t kPanelFilter[] = L"Panel configuration (panel.cfg)\0panel.cfg\0All files\0*.*\0";

void ShowReport(HWND dialog)
{
    const std::wstring program = OwnProgramPath();
    DoctorRequest request;
    request.SimulatorFolder = ControlText(dialog, IDC_DOCTOR_SIMULATOR);
    request.PanelConfigPath = ControlText(dialog, IDC_DOCTOR_PANEL);
    request.ProgramPath = program;
    request.Face = FaceWindow;
    std::string report = FormatDoctorReport(DoctorHeading(request, "KestruneSetup"), RunDoctor(request));
    SetControlUtf8(dialog, IDC_DOCTOR_REPORT, WithWindowsLineEnds(report));
}

// Another program may hold the clipboard for a moment (a clipboard viewer reading it).
bool OpenClipboardPatiently(HWND owner)
{
    // 20 tries with 50 ms after each: the dialog stands still for about a second at worst before
    // the copy is given up.
    const int kTries = 20;
    const DWORD kPauseMs = 50;
    for (int tries = 0; tries < kTries; ++tries) {
        if (OpenClipboard(owner))
            return true;
        Sleep(kPauseMs);
    }
    return false;
}

bool CopyToClipboard(HWND dialog, const std::wstring& text)
{
    if (!OpenClipboardPatiently(dialog))
        return false;
    // Emptying also makes this window the clipboard's owner, so it has to come between opening and
    // SetClipboardData.
    EmptyClipboard();
    // The closing NUL is copied too: 3 characters take (3 + 1) * 2 = 8 bytes.
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool done = false;
    if (memory) {
        CopyMemory(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // On success the system owns the memory and it must not be freed here; on failure it is
        // still ours.
        done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!done)
            GlobalFree(memory);
    }
    CloseClipboard();
    return done;
}

void OnCommand(HWND dialog, int control)
{
    std::wstring path;
    switch (control) {
    case IDC_DOCTOR_SIMULATOR_BROWSE:
        if (ChooseFolder(dialog, L"Choose the simulator's folder (the one with its program file)", &path))
            SetDlgItemTextW(dialog, IDC_DOCTOR_SIMULATOR, path.c_str());
        break;
    case IDC_DOCTOR_PANEL_BROWSE:
        if (ChooseFileToOpen(dialog, L"Choose the aircraft's panel configuration", kPanelFilter, &path))
            SetDlgItemTextW(dialog, IDC_DOCTOR_PANEL, path.c_str());
        break;
    case IDC_DOCTOR_RUN:
        ShowReport(dialog);
        break;
    case IDC_DOCTOR_COPY:
        // A failed copy leaves the dialog open with its report, so the user can try again.
        if (!CopyToClipboard(dialog, ControlText(dialog, IDC_DOCTOR_REPORT)))
            ShowRefusal(dialog, "The report could not be put on the clipboard.");
        break;
    case IDOK:
    case IDCANCEL:
        EndDialog(dialog, control);
        break;
    default:
        break;
    }
}

INT_PTR CALLBACK DoctorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        ShowReport(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        OnCommand(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void RunDoctorDialog(HWND owner)
{
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_DOCTOR), owner, DoctorDialogProc, 0);
}
