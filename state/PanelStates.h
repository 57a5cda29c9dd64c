// The values of PanelState (and of NextState, which holds only the middle two).
#pragma once

#include <cstdint>

constexpr int32_t kPanelPowerOff = 0;
constexpr int32_t kPanelNotConnected = 1;  // a tuner tooltip request runs the tuning
constexpr int32_t kPanelSettled = 2;       // connected, or a tuning attempt has just ended
constexpr int32_t kPanelSetExternally = 3; // reached only through SetKestrune
