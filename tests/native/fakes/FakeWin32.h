// The native stand-in for the six Windows calls the module makes. It holds a
// programmable registry and a table of loadable libraries, records every call
// in order, can fail a chosen call, and counts pauses instead of sleeping.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "winapi/WinApi.h"

struct FakeRegistryValue {
    DWORD Type = REG_SZ;
    std::vector<BYTE> Data;
};

// Replaces one RegQueryValueExA outcome for a value name: the result, and what
// the call leaves in the type field, the byte count and the buffer.
struct FakeScriptedRead {
    LONG Result = ERROR_SUCCESS;
    bool StoresType = true;
    DWORD Type = REG_SZ;
    DWORD ByteCount = 0;
    std::vector<BYTE> Bytes;   // written into the caller's buffer, at most its size
};

struct FakeLibrary {
    std::map<std::string, FARPROC> EntryPoints;
};

struct FakeWindows {
    std::map<std::string, std::map<std::string, FakeRegistryValue>> RegistryKeys;
    LONG OpenFailure = ERROR_SUCCESS;                      // non-zero: every open fails with it
    std::map<std::string, FakeScriptedRead> ScriptedReads; // by value name

    std::map<std::string, FakeLibrary> Libraries;          // by file name as loaded

    std::vector<std::string> Calls;  // "RegOpenKeyExA <path> <access>", "Sleep 500", ...
    int OpenCount = 0;
    int QueryCount = 0;
    int CloseCount = 0;
    int OpenKeysLeft = 0;
    int LoadCount = 0;
    int LookupCount = 0;
    int SleepCount = 0;
    unsigned long SleptMilliseconds = 0;
};

extern FakeWindows FakeWin32;

void ResetFakeWin32();
void SetFakeRegistryText(const std::string& path, const std::string& name, const std::string& text);
int CountFakeCalls(const std::string& prefix);

// Entry points of a fake library are plain functions; this stores one as FARPROC.
template <typename Function>
FARPROC AsFarProc(Function function)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(function));
}
