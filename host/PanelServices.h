// What the module uses of the simulator: its panel-services table, reached
// through ImportTable, and the ModuleVar record for host variables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "winapi/WinApi.h"

// 28 bytes, owned by the caller. Only the token is ours to write; the value
// is read through memcpy because it sits at byte 12, off a double's alignment.
struct ModuleVar {
    DWORD Token;               // bytes 0-3
    BYTE HostOwnedLow[8];      // bytes 4-11
    BYTE Value[8];             // bytes 12-19: 64-bit float, or 32-bit integer in 12-15
    BYTE HostOwnedHigh[8];     // bytes 20-27
};
static_assert(sizeof(ModuleVar) == 28, "ModuleVar is 28 bytes");
static_assert(offsetof(ModuleVar, Value) == 12, "value at byte 12");
static_assert(offsetof(ModuleVar, HostOwnedHigh) == 20, "host bytes at 20");

typedef void (WINAPI *ElementService)(void* rootElement);
typedef void (WINAPI *ElementServiceWithArgument)(void* rootElement, DWORD argument);
typedef void (WINAPI *VariableService)(ModuleVar* variable);

// The simulator's table; only the entries the module calls are named.
struct PanelServices {
    void* Reserved0To23[24];
    ElementService Query;                   // 24
    ElementServiceWithArgument Install;     // 25
    ElementService Initialise;              // 26
    ElementService Update;                  // 27
    ElementServiceWithArgument Generate;    // 28
    ElementService Draw;                    // 29
    void* Reserved30;
    ElementService Kill;                    // 31
    void* Reserved32To37[6];
    VariableService VariableInitialise;     // 38
    void* Reserved39;
    VariableService VariableLookup;         // 40
};
static_assert(offsetof(PanelServices, Query) == 24 * sizeof(void*), "query is entry 24");
static_assert(offsetof(PanelServices, Kill) == 31 * sizeof(void*), "kill is entry 31");
static_assert(offsetof(PanelServices, VariableInitialise) == 38 * sizeof(void*), "entry 38");
static_assert(offsetof(PanelServices, VariableLookup) == 40 * sizeof(void*), "entry 40");

struct ImportEntry {
    DWORD Key;       // bytes 0-3
    void* Pointer;   // bytes 4-7
};

struct ModuleImportTable {
    ImportEntry PanelServicesEntry;   // key 0x0F; the simulator fills the pointer
    ImportEntry End;                  // all zero
};
static_assert(sizeof(void*) != 4 || sizeof(ModuleImportTable) == 16, "ImportTable is 16 bytes");

extern "C" ModuleImportTable ImportTable;

// Read afresh for every call: the simulator owns the pointer, we never cache it.
inline PanelServices* CurrentPanelServices()
{
    return static_cast<PanelServices*>(ImportTable.PanelServicesEntry.Pointer);
}
