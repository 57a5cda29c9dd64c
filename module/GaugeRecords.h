// The records the simulator reads from the module: the descriptor with its
// gauge table, the gauge headers, element, failure, mouse and tooltip records.
// Byte ranges are those of the 32-bit module; the native build lays the same
// fields out with 8-byte addresses, so RecordLayout.cpp, built into the module
// alone, checks them.
// Every field defaults to zero, as does every byte a record does not name.
// The module's code writes none of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "winapi/WinApi.h"

struct GaugeHeader;
struct ElementHeader;
struct MouseRectangle;

typedef void (WINAPI *ModuleRoutine)();
typedef void (WINAPI *GaugeRoutine)();
typedef void (WINAPI *GaugeRoutineWithArgument)(DWORD argument);
typedef double (WINAPI *IconUpdateCallback)(DWORD ignored);
typedef const char* (WINAPI *TooltipTextCallback)(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD);

// 36 bytes, exported as Linkage.
struct ModuleLinkage {
    DWORD ModuleIdentifier = {};          // bytes 0-3: 0x13
    ModuleRoutine ModuleInitialise = {};  // bytes 4-7
    ModuleRoutine ModuleShutdown = {};    // bytes 8-11
    DWORD Zero12To19[2] = {};             // bytes 12-19
    DWORD LinkVersion = {};               // bytes 20-23: 0x0800
    GaugeHeader* GaugeTable[3] = {};      // bytes 24-35: two headers, then null
};

// 224 bytes, one for each gauge.
struct GaugeHeader {
    DWORD HeaderVersion = {};                // bytes 0-3: 800
    const char* GaugeName = {};              // bytes 4-7
    ElementHeader** ElementList = {};        // bytes 8-11: the root list
    GaugeRoutine Query = {};                 // bytes 12-15
    GaugeRoutineWithArgument Install = {};   // bytes 16-19
    GaugeRoutine Initialize = {};            // bytes 20-23
    GaugeRoutine Update = {};                // bytes 24-27
    GaugeRoutineWithArgument Generate = {};  // bytes 28-31
    GaugeRoutine Draw = {};                  // bytes 32-35
    GaugeRoutine Kill = {};                  // bytes 36-39
    DWORD Zero40To43 = {};                   // bytes 40-43
    DWORD DefaultWidthMillimetres = {};      // bytes 44-47: 100
    DWORD Zero48To79[8] = {};                // bytes 48-79
    MouseRectangle* MouseRectangles = {};    // bytes 80-83
    DWORD Zero84To195[28] = {};              // bytes 84-195
    DWORD HostLayoutValue = {};              // bytes 196-199: 38, the simulator's
    DWORD Zero200To223[6] = {};              // bytes 200-223
};

// 12 bytes; a list ends with an all-zero record.
struct FailureRecord {
    DWORD FailureKey = {};  // bytes 0-3
    DWORD Action = {};      // bytes 4-7
    DWORD Zero8To11 = {};   // bytes 8-11
};
static_assert(sizeof(FailureRecord) == 12, "failure record is 12 bytes");

// The leading 52 bytes that both element kinds have in common.
struct ElementHeader {
    DWORD ElementKind = {};           // bytes 0-3: 0 static image, 4 icon
    DWORD BitmapId = {};              // bytes 4-7
    DWORD PositionX = {};             // bytes 8-11
    DWORD PositionY = {};             // bytes 12-15
    DWORD Zero16To31[4] = {};         // bytes 16-31
    GaugeHeader* Gauge = {};          // bytes 32-35: its own gauge's header
    DWORD Zero36To39 = {};            // bytes 36-39
    ElementHeader** ChildList = {};   // bytes 40-43
    FailureRecord* FailureList = {};  // bytes 44-47
    DWORD ImageFlags = {};            // bytes 48-51
};

// 96 bytes: the background.
struct StaticImageElement {
    ElementHeader Header = {};  // bytes 0-51
    DWORD Zero52To95[11] = {};  // bytes 52-95
};

// 140 bytes: the three-image lamp; its index is what the callback returns.
struct IconElement {
    ElementHeader Header = {};               // bytes 0-51
    DWORD Zero52To111[15] = {};              // bytes 52-111
    DWORD NumberOfImages = {};               // bytes 112-115
    DWORD Zero116To131[4] = {};              // bytes 116-131
    IconUpdateCallback UpdateCallback = {};  // bytes 132-135
    DWORD Zero136To139 = {};                 // bytes 136-139
};

// 44 bytes. Function holds a callback for kind 2 and the tooltip text for
// kind 4, so it is an untyped address.
struct MouseRectangle {
    DWORD Kind = {};            // bytes 0-3: 1 open, 2 click area, 3 close, 4 tooltip, 0 end
    DWORD X = {};               // bytes 4-7
    DWORD Y = {};               // bytes 8-11
    DWORD Width = {};           // bytes 12-15
    DWORD Height = {};          // bytes 16-19
    int32_t Cursor = {};        // bytes 20-23
    DWORD HelpId = {};          // bytes 24-27
    DWORD EventFlags = {};      // bytes 28-31
    DWORD EventId = {};         // bytes 32-35
    const void* Function = {};  // bytes 36-39
    const void* Data = {};      // bytes 40-43
};

// 72 bytes; the text the callback returns stands for "%1!s!".
struct TooltipArgument {
    DWORD Zero0To67[17] = {};               // bytes 0-67
    TooltipTextCallback TextCallback = {};  // bytes 68-71
};

// Values both gauges' records share.
constexpr DWORD kStaticImageKind = 0;
constexpr DWORD kIconKind = 4;
constexpr DWORD kGreyLampBitmapId = 0x1000;  // red and green follow it
constexpr DWORD kLampImageCount = 3;
constexpr DWORD kBackgroundImageFlags = 0x01;
constexpr DWORD kIconImageFlags = 0x83;
constexpr DWORD kLampSizePixels = 24;
constexpr DWORD kMouseHelpId = 0xaa5f;

extern "C" ModuleLinkage Linkage;

extern GaugeHeader LampGaugeHeader;
extern GaugeHeader TunerGaugeHeader;

// The background of each gauge; the forwarding routines hand on the lamp's.
extern StaticImageElement LampBackground;
extern StaticImageElement TunerBackground;

// Element lists: element addresses closed by a null entry. A root list holds
// the background alone.
extern ElementHeader* LampRootList[2];
extern MouseRectangle LampMouseRectangles[6];
extern ElementHeader* TunerRootList[2];
extern MouseRectangle TunerMouseRectangles[7];

// Module initialisation and shutdown have nothing to do.
extern "C" void WINAPI ModuleInitDeinit();

// Each hands the lamp gauge's background element to its element-tree service.
extern "C" {
void WINAPI GaugeQuery();
void WINAPI GaugeInstall(DWORD argument);
void WINAPI GaugeInitialize();
void WINAPI GaugeUpdate();
void WINAPI GaugeGenerate(DWORD argument);
void WINAPI GaugeDraw();
void WINAPI GaugeKill();
}
