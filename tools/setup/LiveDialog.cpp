/*
 * Runs the modal window that shows the live report and lets the user add or try the key it names.
 * A single LiveState on the caller's stack serves the whole dialog, reached through DWLP_USER.
 * Opening starts the watch; after that a timer drives Refresh, which polls and then brings the
 * text and both buttons in line with the new snapshot. Closing kills the timer and stops the watch
 * before the dialog ends, and the caller learns only whether an entry was written.
 */
#include "tools/setup/LiveDialog.h"

#include <string>

#include "tools/companion/live/LiveReport.h"
#include "tools/companion/live/LiveWatch.h"
#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/setup/DialogText.h"
#include "tools/setup/EntryDialog.h"
#include "tools/setup/SetupControls.h"
#include "tools/setup/TryDialog.h"
#include "tools/setup/WindowWording.h"

namespace {

const UINT_PTR kRefreshTimer = 1;

struct LiveState {
    LiveWatch Watch;
    std::string Shown;       // the text in the box, set again only when it changes
    // Set when an entry is written and not cleared again, so a later cancelled add does not hide
    // the earlier change from the caller.
    bool TableChanged = false;
};

// Null until WM_INITDIALOG has stored the pointer. A dialog gets messages such as WM_SETFONT
// before that, so the handlers test it.
LiveState* StateOf(HWND dialog)
{
    return reinterpret_cast<LiveState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// An empty key means there is nothing to add or try: the entry's key is used only while the
// snapshot's state is known.
std::string LiveKeyOf(const LiveState& state)
{
    return LiveStateKnown(state.Watch.Snapshot) ? state.Watch.Snapshot.Entry.Key : "";
}

std::string ReportText(const LiveState& state)
{
    std::string text = "Kestrune.gau asked about: " + WideToUtf8(state.Watch.AskedPath) + "\n";
    for (const std::string& line : LiveReportLines(state.Watch.Snapshot, FaceWindow))
        text += line + "\n";
    return text;
}

// A disabled button keeps no focus: it goes on to the next control first, so
// that the keyboard still reaches the window.
void EnableButton(HWND dialog, int control, bool enabled)
{
    HWND button = GetDlgItem(dialog, control);
    if (!enabled && GetFocus() == button)
        SendMessageW(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EnableWindow(button, enabled);
}

void Refresh(HWND dialog, LiveState* state, bool forceListing)
{
    PollLiveWatch(&state->Watch, GetTickCount(), forceListing);
    std::string text = WithWindowsLineEnds(ReportText(*state));
    if (text != state->Shown) {
        state->Shown = text;
        SetControlUtf8(dialog, IDC_LIVE_REPORT, text);
    }
    const std::string key = LiveKeyOf(*state);
    const LiveEntry& entry = state->Watch.Snapshot.Entry;
    // Add and Try are never enabled together. A known key without an entry enables Add, one with
    // an entry enables Try, and one not found whose Problem has text enables neither.
    EnableButton(dialog, IDC_LIVE_ADD, !key.empty() && !entry.Found && entry.Problem.empty());
    EnableButton(dialog, IDC_LIVE_TRY, !key.empty() && entry.Found);
}

void OnCommand(HWND dialog, LiveState* state, int control)
{
    // A copy, taken before any dialog opens: the refresh timer goes on ticking under a modal
    // dialog and may replace the snapshot.
    const std::string key = LiveKeyOf(*state);
    switch (control) {
    case IDC_LIVE_ADD:
        // A key the gauge makes is ASCII: the same bytes in the code page.
        if (!key.empty() && !RunEntryDialogFor(dialog, AnsiText(key)).Empty())
            state->TableChanged = true;
        Refresh(dialog, state, true);
        break;
    case IDC_LIVE_TRY:
        if (!key.empty())
            RunTryDialog(dialog, key);
        break;
    case IDOK:
    case IDCANCEL:
        // The timer goes first, since a tick would have Refresh poll a watch that is already
        // stopped.
        KillTimer(dialog, kRefreshTimer);
        StopLiveWatch(&state->Watch);
        EndDialog(dialog, control);
        break;
    default:
        break;
    }
}

INT_PTR CALLBACK LiveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    LiveState* state = StateOf(dialog);
    switch (message) {
    case WM_INITDIALOG:
        // StateOf ran before anything was stored, so the pointer has to come from lParam this
        // once.
        state = reinterpret_cast<LiveState*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
        // Without a module named, the window shows whichever Kestrune.gau the simulator loaded.
        StartLiveWatch(ModuleBesideProgram(), true, &state->Watch);
        // Filled once by hand, so that the window does not stay empty until the first tick.
        Refresh(dialog, state, true);
        SetTimer(dialog, kRefreshTimer, DefaultLiveIntervalMilliseconds, nullptr);
        return TRUE;
    case WM_TIMER:
        if (state && wParam == kRefreshTimer)
            Refresh(dialog, state, false);
        return TRUE;
    case WM_COMMAND:
        if (state)
            OnCommand(dialog, state, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool RunLiveDialog(HWND owner)
{
    LiveState state;
    // Returns only after EndDialog, which keeps the address of the local state valid for as long
    // as the dialog uses it.
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_LIVE), owner, LiveDialogProc,
                    reinterpret_cast<LPARAM>(&state));
    return state.TableChanged;
}
