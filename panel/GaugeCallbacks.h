// The callbacks the gauge records hand to the simulator. Every argument is
// the simulator's and ignored; the callee removes them (WINAPI).
#pragma once

#include <cstdint>

#include "winapi/WinApi.h"

extern "C" {
double WINAPI LampUpdate(DWORD ignored);
const char* WINAPI LampStatusText(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD);
double WINAPI TunerUpdate(DWORD ignored);
const char* WINAPI TunerStatusText(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD);
int32_t WINAPI TunerClick(DWORD, DWORD);
}
