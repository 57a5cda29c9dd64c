#include "panel/TunerStatus.h"

#include "panel/GaugeCallbacks.h"
#include "state/SharedPanelState.h"
#include "tuning/BoundedText.h"
#include "tuning/LastErrorText.h"
#include "tuning/TuningSequence.h"

char StatusText[kStatusTextSize];

namespace {

// The failure text is composed here first; both buffers bound it, so a long
// diagnostic is cut to fit StatusText rather than written past it.
constexpr int kFailureScratchSize = 256;
char FailureScratch[kFailureScratchSize];

void SetStatusText(const char* text)
{
    FormatText(StatusText, sizeof StatusText, "%s", text);
}

void ShowTuningFailure(int32_t result)
{
    SharedPanelState.NextState = kPanelNotConnected;
    FormatText(FailureScratch, sizeof FailureScratch, "Power-D:(%d)Msg:%s", static_cast<int>(result),
               LastErrorText);
    SetStatusText(FailureScratch);
}

void PowerOffReset()
{
    SetStatusText("Power Off");
    SharedPanelState.NextState = kPanelNotConnected;
    ResetTuning();
}

void RunPendingTuning()
{
    int32_t result = TuneVoiceChannel();
    if (result < 0) {
        ShowTuningFailure(result);
    } else if (result == kTuningTuned) {
        SetStatusText("Power-Connected");
        SharedPanelState.NextState = kPanelSettled;
    }
    // kTuningNothingPending: the last outcome stays on show.
}

}  // namespace

// Runs on a tooltip request, so the slow tuning waits happen here and never
// in the per-frame updates.
extern "C" const char* WINAPI TunerStatusText(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD)
{
    SetLastErrorText("None");
    FailureScratch[0] = '\0';

    // One read: a SetKestrune meanwhile must not change the branch taken.
    const int32_t panelState = SharedPanelState.PanelState;
    if (panelState == kPanelPowerOff)
        PowerOffReset();
    else if (panelState == kPanelNotConnected)
        RunPendingTuning();
    return StatusText;
}
