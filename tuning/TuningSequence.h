#pragma once

#include <cstdint>

// What TuneVoiceChannel returns; every failure is below 0. There is no -4.
constexpr int32_t kTuningNothingPending = 3;
constexpr int32_t kTuningTuned = 1;
constexpr int32_t kTuningNoChannelKey = -1;
constexpr int32_t kTuningNoChannelConfig = -2;
constexpr int32_t kTuningNoLibrary = -3;
constexpr int32_t kTuningConnectFailed = -5;
constexpr int32_t kTuningSwitchFailed = -6;

// One complete retune for SharedPanelState.LastFrequency, when one is pending.
int32_t TuneVoiceChannel();

// PanelState kPanelSettled, RetunePending 0, then a disconnect. Always 0.
int32_t ResetTuning();
