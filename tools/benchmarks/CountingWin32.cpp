#include "tools/benchmarks/CountingWin32.h"

#include "winapi/WinApi.h"

CountingWin32Counters CountingWin32;

// Every call fails, so a stray retune would end at once instead of timing a fake.
LONG RegOpenKeyExA(HKEY, LPCSTR, DWORD, REGSAM, PHKEY)
{
    ++CountingWin32.RegistryCalls;
    return ERROR_FILE_NOT_FOUND;
}

LONG RegQueryValueExA(HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD)
{
    ++CountingWin32.RegistryCalls;
    return ERROR_FILE_NOT_FOUND;
}

LONG RegCloseKey(HKEY)
{
    ++CountingWin32.RegistryCalls;
    return ERROR_SUCCESS;
}

HMODULE LoadLibraryA(LPCSTR)
{
    ++CountingWin32.LibraryCalls;
    return nullptr;
}

FARPROC GetProcAddress(HMODULE, LPCSTR)
{
    ++CountingWin32.LibraryCalls;
    return nullptr;
}

void Sleep(DWORD)
{
    ++CountingWin32.Pauses;
}
