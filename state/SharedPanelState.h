// The state block every process that loads the module shares. It sits below
// panel/ and tuning/, which both read and write it; it depends on nothing but
// the Windows seam.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/PanelStates.h"
#include "winapi/WinApi.h"

// One struct keeps the field order fixed; loose variables in a section may be
// laid out in any order. Volatile because another process may store at any time:
// every read and write in the code is one real 32-bit load or store.
struct SharedPanelStateBlock {
    volatile int32_t PanelState;        // a PanelStates.h value
    volatile int32_t ExternalLamp;      // 0..3, last value SetKestrune accepted
    volatile int32_t NextState;         // kPanelNotConnected or kPanelSettled, published by the next powered tuner update
    volatile int32_t LastToken23;       // host variable 23 as last seen powered
    volatile int32_t LastFrequency;     // host variable 870 (COM, BCD) as last seen powered
    volatile int32_t RetunePending;     // 0 or 1
    volatile int32_t ChannelScanLimit;  // highest channel id a name lookup tries
};
static_assert(sizeof(SharedPanelStateBlock) == 28, "seven 32-bit fields");
static_assert(offsetof(SharedPanelStateBlock, ChannelScanLimit) == 24, "order is the contract");

// What the module file holds before any callback has run. Plain fields: a
// copy from volatile ones could not be made while the module file is built.
struct SharedPanelStateValues {
    int32_t PanelState;
    int32_t ExternalLamp;
    int32_t NextState;
    int32_t LastToken23;
    int32_t LastFrequency;
    int32_t RetunePending;
    int32_t ChannelScanLimit;
};
constexpr SharedPanelStateValues kInitialSharedPanelState = {
    kPanelNotConnected,  // PanelState
    1,                   // ExternalLamp
    kPanelNotConnected,  // NextState
    0,                   // LastToken23
    0,                   // LastFrequency
    0,                   // RetunePending
    30,                  // ChannelScanLimit
};

extern SharedPanelStateBlock SharedPanelState;
