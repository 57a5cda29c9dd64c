// Wall-clock timing by the performance counter, for the benchmarks under Wine.
#pragma once

#include <windows.h>

inline LARGE_INTEGER Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

inline double MicrosecondsSince(LARGE_INTEGER start)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return (Now().QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart;
}
