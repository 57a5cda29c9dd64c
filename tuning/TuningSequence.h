#pragma once

#include <cstdint>

// One complete retune for SharedPanelState.LastFrequency, when one is pending.
// 3 nothing pending; 1 tuned; -1 no key; -2 no config; -3 no library;
// -5 connect failed; -6 switch failed. There is no -4.
int32_t TuneVoiceChannel();

// PanelState 2, RetunePending 0, then a disconnect. Always 0.
int32_t ResetTuning();
