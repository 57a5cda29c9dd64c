// The state block every process that loads the module shares, and the export
// through which any of them sets the lamp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "winapi/WinApi.h"

// One struct keeps the field order fixed; loose variables in a section may be
// laid out in any order. Volatile because another process may store at any time:
// every read and write in the code is one real 32-bit load or store.
struct SharedPanelStateBlock {
    volatile int32_t PanelState;        // 0 off, 1 not connected, 2 settled, 3 only by SetKestrune
    volatile int32_t ExternalLamp;      // 0..3, last value SetKestrune accepted
    volatile int32_t NextState;         // 1 or 2, published by the next powered tuner update
    volatile int32_t LastToken23;       // host variable 23 as last seen powered
    volatile int32_t LastFrequency;     // host variable 870 (COM, BCD) as last seen powered
    volatile int32_t RetunePending;     // 0 or 1
    volatile int32_t ChannelScanLimit;  // highest channel id a name lookup tries
};
static_assert(sizeof(SharedPanelStateBlock) == 28, "seven 32-bit fields");
static_assert(offsetof(SharedPanelStateBlock, ChannelScanLimit) == 24, "order is the contract");

extern SharedPanelStateBlock SharedPanelState;

extern "C" int32_t WINAPI SetKestrune(int32_t lampValue);
