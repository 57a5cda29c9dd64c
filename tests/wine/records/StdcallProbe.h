// Calls a function the way the simulator does, arguments on the stack, and
// measures how many argument bytes the callee removed: a callback that pops
// the wrong amount would corrupt the simulator's stack, not ours.
#pragma once

#include <windows.h>

#include <cstdint>

struct ProbeResult {
    uint32_t Eax;           // bytes 0-3: integer or address result
    int32_t BytesRemoved;   // bytes 4-7
    double St0;             // bytes 8-15: a 64-bit float result, when asked for
};
static_assert(offsetof(ProbeResult, BytesRemoved) == 4 && offsetof(ProbeResult, St0) == 8,
              "the probe writes these offsets");

// `arguments` are pushed last to first, so arguments[0] is the first argument.
extern "C" void ProbeStdcall(const void* function, int argumentCount, const uint32_t* arguments,
                             int returnsFloat, ProbeResult* result);

inline ProbeResult CallProbed(uint32_t function, int argumentCount = 0, const uint32_t* arguments = nullptr,
                              bool returnsFloat = false)
{
    ProbeResult result = {0xDEADBEEF, -1, -1.0};
    ProbeStdcall(reinterpret_cast<const void*>(static_cast<uintptr_t>(function)), argumentCount, arguments,
                 returnsFloat ? 1 : 0, &result);
    return result;
}
