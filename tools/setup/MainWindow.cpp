/*
 * Runs the main dialog: the list of channel entries and the commands around it. A command takes
 * the selected key from the list control, passes it to a dialog or a table operation, and where
 * the table may have changed has RefreshList read all of it again. The list control alone holds
 * the selection, so each refresh is told which key to select. Start-up has two stages:
 * WM_INITDIALOG prepares the controls and posts kFillList, whose handler finishes interrupted
 * writes, starts the watch, reads the list and only then sets the timer.
 */
#include "tools/setup/MainWindow.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "tools/companion/channels/EntryOperations.h"
#include "tools/companion/channels/WholeEntries.h"
#include "tools/companion/channels/TableWatch.h"
#include "tools/companion/channels/TableFileOperations.h"
#include "tools/companion/console/ConsoleWording.h"
#include "tools/companion/text/TestPause.h"
#include "tools/companion/simulator/ReleaseFolder.h"
#include "tools/companion/simulator/WriteAccess.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/setup/AboutBox.h"
#include "tools/setup/DialogText.h"
#include "tools/setup/ChannelList.h"
#include "tools/setup/EntryDialog.h"
#include "tools/setup/FileDialogs.h"
#include "tools/setup/DoctorDialog.h"
#include "tools/setup/LiveDialog.h"
#include "tools/setup/InstallDialog.h"
#include "tools/setup/TryDialog.h"
#include "tools/setup/WindowWording.h"
#include "tools/setup/SetupControls.h"
#include "tools/setup/SetupMessages.h"

namespace {

// Pairs of label and pattern, each part ended by a null. The literal's own closing null follows
// the last written one and gives the double null that ends the list.
const wchar_t kTableFilter[] = L"Channel table (*.txt)\0*.txt\0All files\0*.*\0";
// Posted by WM_INITDIALOG: the list is filled once the window is on the screen.
const UINT kFillList = WM_APP + 2;

// How often the window looks whether another program changed the table.
const UINT_PTR kTableWatchTimer = 1;
const UINT kTableWatchMilliseconds = 250;

// The watch is made by the first call, not at program start, and later calls get the same one.
// Where that first call stands therefore decides when watching begins.
ChannelTableWatch& TableWatch()
{
    static ChannelTableWatch watch;
    return watch;
}

// A writer killed half-way left its work keys: every entry is whole again before the list reads it.
void FinishInterruptedWrites(HWND window)
{
    std::string unfinished = FinishInterruptedEntryWrites();
    if (!unfinished.empty())
        ShowRefusal(window, unfinished);
}

HWND ChannelListOf(HWND window)
{
    return GetDlgItem(window, IDC_CHANNELS);
}

// These three buttons act on the selected key, so they follow the selection. It has to run after
// each refill of the list as well as on the list's own notifications.
void EnableEntryButtons(HWND window)
{
    bool selected = !SelectedChannelKey(ChannelListOf(window)).Empty();
    EnableWindow(GetDlgItem(window, IDC_EDIT), selected);
    EnableWindow(GetDlgItem(window, IDC_REMOVE), selected);
    EnableWindow(GetDlgItem(window, IDC_TRY), selected);
}

// A read error is reported but does not end the refresh: the list then shows whatever rows were
// returned, possibly none, and the buttons are set to match. An empty selectKey names no row to
// select.
void RefreshList(HWND window, const AnsiText& selectKey)
{
    std::vector<ChannelRow> rows;
    std::string error = ReadChannelRows(&rows);
    if (!error.empty())
        ShowRefusal(window, "The channel table cannot be read: " + error);
    ShowChannelRows(ChannelListOf(window), rows, selectKey);
    EnableEntryButtons(window);
}

void AddEntry(HWND window)
{
    AnsiText written = RunEntryDialog(window, AnsiText());
    // An empty key means nothing was written, so the list and its selection stay as they are.
    if (!written.Empty())
        RefreshList(window, written);
}

void EditSelected(HWND window)
{
    AnsiText key = SelectedChannelKey(ChannelListOf(window));
    if (key.Empty())
        return;
    AnsiText written = RunEntryDialog(window, key);
    // The list is read again even after a cancelled edit. The key the dialog returns is selected,
    // so a changed key is followed; otherwise the old one stays selected.
    RefreshList(window, written.Empty() ? key : written);
}

void RemoveSelected(HWND window)
{
    AnsiText key = SelectedChannelKey(ChannelListOf(window));
    if (key.Empty())
        return;
    if (!AskYesNo(window, "Remove the entry " + AnsiToUtf8(key) + " from the channel table?\n\n" +
                              RemovalConsequence(key)))
        return;
    // With false, a plain success opens no box, because the list itself shows it; refusals and
    // warnings still appear. The list is read again in either case.
    ShowOperationOutcome(window, RemoveChannelKey(AnsiToWide(key)), false);
    RefreshList(window, AnsiText());
}

void TrySelected(HWND window)
{
    AnsiText key = SelectedChannelKey(ChannelListOf(window));
    if (!key.Empty())
        RunTryDialog(window, AnsiToUtf8(key));
}

void ImportTable(HWND window)
{
    std::wstring path;
    if (!ChooseFileToOpen(window, L"Import a channel table", kTableFilter, &path))
        return;
    ImportOptions options;
    options.KeepIdentity = IsDlgButtonChecked(window, IDC_IMPORT_KEEP) == BST_CHECKED;
    // The call sign and login name count only while the keep box is ticked. Otherwise they are
    // passed on empty, even if their boxes hold text.
    options.CallSign = options.KeepIdentity ? WideToUtf8(ControlText(window, IDC_IMPORT_CALLSIGN)) : "";
    options.LoginName = options.KeepIdentity ? WideToUtf8(ControlText(window, IDC_IMPORT_LOGIN)) : "";
    options.Face = FaceWindow;
    ShowOperationOutcome(window, ImportTableFile(path, options), true);
    // The selected key is fetched before RefreshList refills the list, so the selection can be
    // restored. This also runs after a refused import.
    RefreshList(window, SelectedChannelKey(ChannelListOf(window)));
}

void ExportTable(HWND window)
{
    std::wstring path;
    if (!ChooseFileToSave(window, L"Export the channel table", kTableFilter, L"txt", &path))
        return;
    bool showPasswords = IsDlgButtonChecked(window, IDC_EXPORT_PASSWORDS) == BST_CHECKED;
    // The shared list takes precedence: when it is ticked, the passwords box is read but not
    // passed on.
    bool shared = IsDlgButtonChecked(window, IDC_EXPORT_SHARED) == BST_CHECKED;
    // The list is for pilots at the console: its heading says their command.
    Outcome exported = shared ? ExportSharedTableFile(path, FaceConsole) : ExportTableFile(path, showPasswords);
    ShowOperationOutcome(window, exported, true);
}

// Said at start, in the window: a release not unzipped into a folder of its
// own, and whose table an elevated Setup shows.
void ShowStartNotice(HWND window)
{
    // Two independent notices share one control, with a line break between them only when both
    // apply. When neither does, the control's text is emptied.
    std::string notice = UnpackedReleaseProblem(OwnProgramPath());
    if (RunsElevated())
        notice += (notice.empty() ? "" : "\r\n") + std::string("Kestrune Setup runs as administrator, as ") +
                  AccountName() + ": the channel table shown is that account's. The simulator reads the table of "
                  "the account that starts it; start Kestrune Setup without Run as administrator to see yours.";
    SetControlUtf8(window, IDC_SETUP_NOTICE, notice);
}

void OnCommand(HWND window, int command)
{
    switch (command) {
    case IDC_ADD:
        AddEntry(window);
        break;
    case IDOK:  // Enter on the list
    case IDC_EDIT:
        EditSelected(window);
        break;
    case IDC_REMOVE:
        RemoveSelected(window);
        break;
    case IDC_IMPORT:
        ImportTable(window);
        break;
    case IDC_EXPORT:
        ExportTable(window);
        break;
    case IDC_TRY:
        TrySelected(window);
        break;
    case IDC_DOCTOR:
        RunDoctorDialog(window);
        break;
    case IDC_LIVE:
        // The table is read again only if the live window wrote an entry; just looking leaves the
        // list alone.
        if (RunLiveDialog(window))
            RefreshList(window, SelectedChannelKey(ChannelListOf(window)));
        break;
    case IDC_INSTALL:
        RunInstallDialog(window);
        break;
    case IDC_ABOUT:
        ShowAboutBox(window);
        break;
    // Esc and the title bar's close button arrive here too, since the dialog manager turns them
    // into IDCANCEL.
    case IDCANCEL:
        EndDialog(window, IDCANCEL);
        break;
    default:
        break;
    }
}

// Item changes also arrive while the list is being refilled, so that branch only reads the
// selection and may run any number of times. A double click with nothing selected ends in
// EditSelected's test for an empty key.
void OnListNotify(HWND window, const NMHDR& header)
{
    if (header.code == LVN_ITEMCHANGED)
        EnableEntryButtons(window);
    else if (header.code == NM_DBLCLK)
        EditSelected(window);
}

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetUpChannelColumns(ChannelListOf(window));
        EnableEntryButtons(window);
        ShowStartNotice(window);
        PostMessageW(window, kFillList, 0, 0);
        return TRUE;
    case kFillList:
        // A modal dialog is shown only once its queue is empty: shown and painted
        // here, it is on the screen while the table, which can be long, is read.
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        PauseForTestAt("setup-list-read");
        FinishInterruptedWrites(window);
        TableWatch();  // watching before the first read, so that no change is missed
        RefreshList(window, AnsiText());
        // Set last: a message box from the steps above handles messages while it is open, and an
        // earlier tick would refresh the list in the middle of them.
        SetTimer(window, kTableWatchTimer, kTableWatchMilliseconds, nullptr);
        return TRUE;
    case WM_TIMER:
        // A change by any program (the console, an import, another Setup) shows in the list.
        if (wParam == kTableWatchTimer && TableWatch().TakeChange())
            RefreshList(window, SelectedChannelKey(ChannelListOf(window)));
        return TRUE;
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        // Each notification structure begins with an NMHDR, so the sender can be checked before
        // anything more specific is read.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_CHANNELS)
            OnListNotify(window, *header);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

void RunMainWindow(HINSTANCE instance)
{
    // There is no owner window and no state to hand over. The call returns only after EndDialog.
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainWindowProc, 0);
}
