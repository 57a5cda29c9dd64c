// A simulator's panel-services table for native tests. It serves host
// variables from a map, records which tokens were read and which element
// services were called, and notes every rule of the ModuleVar contract the
// module breaks: host bytes touched, a record swapped mid-callback, an entry
// outside the table called.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/PanelServices.h"

struct FakeElementCall {
    int ServiceIndex;
    void* RootElement;
    DWORD Argument;   // 0 for services without one
};

struct FakeHostState {
    std::map<DWORD, uint64_t> VariableBits;   // raw 8 value bytes per token
    std::vector<DWORD> TokensRead;            // in lookup order
    std::vector<FakeElementCall> ElementCalls;
    std::vector<std::string> Faults;          // empty while the module keeps the rules
};

extern FakeHostState FakeHost;

// Resets the fake, fills ImportTable with its table; every unnamed entry traps.
void InstallFakeHost();
void SetHostFloat(DWORD token, double value);
// An integer variable: low 32 bits, with noise above so a read of all 64 bits shows.
void SetHostInteger(DWORD token, int32_t value);
// Marks the end of one callback, so the next may use a record of its own.
void EndHostCallback();
