// Puts the module's records back as a fresh load has them, with the fakes
// emptied: every native test and fuzz input starts from here.
#pragma once

#include <cstdio>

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
    // What the status driver leaves in it before every tuning run.
    std::snprintf(LastErrorText, sizeof LastErrorText, "None");
    SharedPanelState.PanelState = kPanelNotConnected;
    SharedPanelState.ExternalLamp = 1;
    SharedPanelState.NextState = kPanelNotConnected;
    SharedPanelState.LastToken23 = 0;
    SharedPanelState.LastFrequency = 0;
    SharedPanelState.RetunePending = 0;
    SharedPanelState.ChannelScanLimit = 30;
}
