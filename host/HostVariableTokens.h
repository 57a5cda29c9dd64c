// The simulator's variables the module reads, by token.
#pragma once

#include "winapi/WinApi.h"

constexpr DWORD kFirstPowerToken = 753;    // power, 64-bit float: 0.0 is off
constexpr DWORD kSecondPowerToken = 755;   // power, 64-bit float: 0.0 is off; read only after 753 says on
constexpr DWORD kNotTunedToken = 23;       // 32-bit integer: a change marks the panel not tuned
constexpr DWORD kComFrequencyToken = 870;  // 32-bit integer: the COM frequency in BCD
