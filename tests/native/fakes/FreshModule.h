// Puts the module's records back as a fresh load has them, with the fakes
// emptied: every native test and fuzz input starts from here.
#pragma once

#include <cstring>

#include "panel/TunerStatus.h"
#include "state/SharedPanelState.h"
#include "tests/native/fakes/FakeVoiceClient.h"
#include "tests/native/fakes/FakeWin32.h"
#include "tuning/LastErrorText.h"
#include "tuning/VoiceClient.h"

inline void ResetToFreshModule()
{
    ResetFakeWin32();
    FakeVoiceClient = FakeVoiceClientState();
    VoiceClientBinding = {};
    std::memset(LastErrorText, 0, sizeof LastErrorText);
    std::memset(StatusText, 0, sizeof StatusText);
    SharedPanelState.PanelState = kInitialSharedPanelState.PanelState;
    SharedPanelState.ExternalLamp = kInitialSharedPanelState.ExternalLamp;
    SharedPanelState.NextState = kInitialSharedPanelState.NextState;
    SharedPanelState.LastToken23 = kInitialSharedPanelState.LastToken23;
    SharedPanelState.LastFrequency = kInitialSharedPanelState.LastFrequency;
    SharedPanelState.RetunePending = kInitialSharedPanelState.RetunePending;
    SharedPanelState.ChannelScanLimit = kInitialSharedPanelState.ChannelScanLimit;
}

// A fresh module as the status driver hands it to a tuning step: LastErrorText
// "None", which a step that does not fail leaves as it is.
inline void ResetBeforeTuningStep()
{
    ResetToFreshModule();
    SetLastErrorText("None");
}
