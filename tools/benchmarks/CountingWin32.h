// The six Windows calls for the benchmark build: each only counts. A frame
// or an idle tooltip must make none of them; the benchmark checks that.
#pragma once

struct CountingWin32Counters {
    int RegistryCalls = 0;   // RegOpenKeyExA, RegQueryValueExA, RegCloseKey
    int LibraryCalls = 0;    // LoadLibraryA, GetProcAddress
    int Pauses = 0;          // Sleep
};

extern CountingWin32Counters CountingWin32;

inline int CountedWin32Calls()
{
    return CountingWin32.RegistryCalls + CountingWin32.LibraryCalls + CountingWin32.Pauses;
}
