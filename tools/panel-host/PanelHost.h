// The simulator's side of a gauge module, for the Windows tools and tests.
//
// LoadPanelModule loads a gauge module by path, reads its `Linkage`, and
// stores the address of a PanelServices table of our own into its
// `ImportTable`. Every callback is then reached only through the module's
// records, as the simulator reaches it:
//   icon update   gauge header +8 -> root list -> background element +40 ->
//                 child list -> icon element (kind 4) +132
//   tooltip       gauge header +80 -> mouse rectangle list -> kind 4 record:
//                 function = tooltip text, data = tooltip-argument record,
//                 whose bytes 68-71 hold the text callback
//   click         the kind 2 mouse record's function
// Gauges are found by name through the gauge table in `Linkage`.
//
// The services table: entries 24-29 and 31 (element tree) record their
// calls; 38 (variable initialise) and 40 (variable lookup) serve a variable
// store keyed by token, 64-bit values (an integer variable holds its value
// in the low 32 bits); every other entry is a trap that records an error.
//
// One module per process: the services carry no context of their own, so
// the host's state is process-wide. Single-threaded, like a panel thread.
// Every function that can fail returns false and says why in `error`.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Entries of our PanelServices table; the table has PanelServiceCount entries.
enum PanelServiceIndex {
    ServiceElementQuery = 24,
    ServiceElementInstall = 25,
    ServiceElementInitialise = 26,
    ServiceElementUpdate = 27,
    ServiceElementGenerate = 28,
    ServiceElementDraw = 29,
    ServiceElementKill = 31,
    ServiceVariableInitialise = 38,
    ServiceVariableLookup = 40,
    PanelServiceCount = 64
};

// The seven routine slots of a gauge header, in header order (bytes 12-39).
enum GaugeRoutine {
    RoutineQuery, RoutineInstall, RoutineInitialize, RoutineUpdate,
    RoutineGenerate, RoutineDraw, RoutineKill
};

// One call the module made into the services table.
struct PanelServiceCall {
    int Index;              // table entry
    uint32_t Arguments[2];  // first argument (root element or ModuleVar address), and the second if any
    int ArgumentCount;
};

struct PanelTooltip {
    std::string Format;     // the gauge's tooltip text, e.g. "Status: %1!s!"
    std::string Argument;   // what the text callback returned
    std::string Text;       // Format with "%1!s!" replaced by Argument
};

// A bitmap resource of the module, decoded to top-down RGB.
struct PanelBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;   // Width * Height * 3 bytes, top row first
};

// Loading, by the wide file functions. A second load unloads the first
// module. Messages show the path in UTF-8. The narrow form takes a path in the
// ANSI code page.
bool LoadPanelModule(const std::wstring& path, std::string& error);
bool LoadPanelModule(const char* path, std::string& error);
void UnloadPanelModule();
HMODULE PanelModuleHandle();                   // nullptr when nothing is loaded
std::vector<std::string> PanelGaugeNames();    // gauge table order

// Host variables, as the module's lookups will see them; unset tokens read 0.
void SetPanelVariable(uint32_t token, double value);
void SetPanelIntegerVariable(uint32_t token, int32_t value);

// Callbacks, through the module's records.
bool RunIconUpdate(const char* gaugeName, double& imageIndex, std::string& error);
// The icon update callback itself and the argument RunIconUpdate passes, for
// a caller that times it.
typedef double (WINAPI *PanelIconUpdate)(uint32_t ignored);
bool FindIconUpdate(const char* gaugeName, PanelIconUpdate& callback, uint32_t& argument, std::string& error);
bool ReadTooltip(const char* gaugeName, PanelTooltip& tooltip, std::string& error);
bool ClickGauge(const char* gaugeName, int32_t& result, std::string& error);
bool CallGaugeRoutine(const char* gaugeName, GaugeRoutine routine, uint32_t argument, std::string& error);

// The exported `SetKestrune`, by name; result is its return value (1 accepted, 0 refused).
bool SetLampThroughExport(int32_t value, int32_t& result, std::string& error);

// Bitmap resource `resourceId` of the loaded module (24-bit uncompressed only).
bool ReadModuleBitmap(int resourceId, PanelBitmap& bitmap, std::string& error);

// What the module did with the services since the load or the last clear.
const std::vector<PanelServiceCall>& PanelServiceCalls();
const std::vector<uint32_t>& PanelVariableLookups();   // tokens, in lookup order
const std::vector<std::string>& PanelServiceErrors();  // traps and misuse
void ClearPanelServiceLog();
