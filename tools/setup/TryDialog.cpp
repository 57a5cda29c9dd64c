/*
 * Runs one channel check from a modal dialog, showing its progress and then its report. Start
 * launches the check; from then on timer ticks and a message posted from a pool thread both lead
 * to Poll, so the controls are touched only on the dialog's own thread. Finish follows from a poll
 * that finds the check ended or from a cancel, and the Running flag keeps it from happening twice.
 */
#include "tools/setup/TryDialog.h"

#include <cstdio>

#include "tools/companion/check/ChannelCheck.h"
#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/setup/DialogText.h"
#include "tools/setup/SetupControls.h"
#include "tools/setup/WindowWording.h"

namespace {

// The timer only moves the seconds on; the child's end comes as kCheckEnded at once.
const UINT_PTR kPollTimer = 1;
const UINT kPollMs = 250;
const UINT kCheckEnded = WM_APP + 1;

struct TryState {
    std::string Key;
    ChannelCheck Check;
    // True from a successful start until Finish. It decides whether late messages count and
    // whether the button cancels or closes.
    bool Running = false;
    // Must be set before the notification is registered, because CheckEnded reads it on another
    // thread.
    HWND Dialog = nullptr;
};

// On a pool thread: the dialog polls the finished check on its own thread.
void CheckEnded(void* context)
{
    PostMessageW(static_cast<TryState*>(context)->Dialog, kCheckEnded, 0, 0);
}

// Retuning is tested first and wins over the part being loaded; it shows its own seconds, not
// those of the whole check.
std::string ProgressText(const ChannelCheckProgress& progress)
{
    char text[160];
    if (progress.Retuning)
        std::snprintf(text, sizeof text, "Waiting on the voice client: %.0f s of at most %d s", progress.RetuneSeconds,
                      kWorstRetuneSeconds);
    else if (progress.Part == CheckPartLoadingLibrary)
        std::snprintf(text, sizeof text, "Loading TSRemote.dll: %.0f s (the check ends at %d s)", progress.Seconds,
                      kCheckLimitSeconds);
    else
        std::snprintf(text, sizeof text, "Loading Kestrune.gau and giving it power: %.0f s", progress.Seconds);
    return text;
}

void Finish(HWND dialog, TryState* state)
{
    // Timer and flag are dealt with first, so a kCheckEnded still in the queue finds Running false
    // and is ignored.
    KillTimer(dialog, kPollTimer);
    state->Running = false;
    const ChannelCheckResult& result = state->Check.Progress.Result;
    // The cast drops the fraction: 7.9 seconds are reported as 7.
    std::string seconds = std::to_string(static_cast<int>(state->Check.Progress.Seconds));
    SetControlUtf8(dialog, IDC_TRY_STATE,
                   result.Cancelled ? "Cancelled: the check's process was ended." : "Finished after " + seconds + " s.");
    SetControlUtf8(dialog, IDC_TRY_REPORT, WithWindowsLineEnds(ChannelCheckReport(result, FaceWindow)));
    // Only the label changes. The button keeps the id IDCANCEL, and with Running false its next
    // press closes the window.
    SetDlgItemTextW(dialog, IDCANCEL, L"Close");
}

void Poll(HWND dialog, TryState* state)
{
    const ChannelCheckProgress& progress = PollChannelCheck(&state->Check);
    if (progress.Finished)
        Finish(dialog, state);
    else
        SetControlUtf8(dialog, IDC_TRY_STATE, ProgressText(progress));
}

void Start(HWND dialog, TryState* state)
{
    SetControlUtf8(dialog, IDC_TRY_TITLE, "Kestrune.gau retunes to the channel " + state->Key +
                                       ", as in the simulator when that frequency is dialled.");
    const std::wstring program = OwnProgramPath();
    std::wstring module = ModuleBeside(program);
    Outcome started = StartChannelCheck(program, module, state->Key, &state->Check);
    if (!started.Succeeded()) {
        SetControlUtf8(dialog, IDC_TRY_STATE, "The check could not start: " + FirstRefusal(started));
        // Running is still false and no timer is set, so the window just shows the reason until it
        // is closed.
        SetDlgItemTextW(dialog, IDCANCEL, L"Close");
        return;
    }
    state->Running = true;
    state->Dialog = dialog;
    NotifyWhenChannelCheckEnds(&state->Check, CheckEnded, state);
    SetTimer(dialog, kPollTimer, kPollMs, nullptr);
    // Shows the progress without waiting 250 ms for the first tick. If the check has already
    // ended, Finish kills the timer just set.
    Poll(dialog, state);
}

INT_PTR CALLBACK TryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<TryState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Start(dialog, reinterpret_cast<TryState*>(lParam));
        return TRUE;
    case WM_TIMER:
    case kCheckEnded:
        if ((message == kCheckEnded || wParam == kPollTimer) && state->Running)
            Poll(dialog, state);
        return TRUE;
    case WM_COMMAND:
        // Enter and Esc do the same here, as IDOK and IDCANCEL.
        if (LOWORD(wParam) != IDCANCEL && LOWORD(wParam) != IDOK)
            return FALSE;
        if (state->Running) {
            // The first press ends the check but leaves the window open with its report; a second
            // one closes it. Finish reads the result without polling again, so the cancel has to
            // come before it.
            CancelChannelCheck(&state->Check);
            Finish(dialog, state);
        } else {
            EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void RunTryDialog(HWND owner, const std::string& key)
{
    TryState state;
    state.Key = key;
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_TRY), owner, TryDialogProc,
                    reinterpret_cast<LPARAM>(&state));
}
