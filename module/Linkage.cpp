#include "module/GaugeNames.h"
#include "module/GaugeRecords.h"

namespace {

constexpr DWORD kGaugeHeaderVersion = 800;
constexpr DWORD kDefaultWidthMillimetres = 100;
constexpr DWORD kHostLayoutValue = 38;

}  // namespace

// Both headers name the same seven routines; the gauges differ only in their
// element trees and mouse lists.
GaugeHeader LampGaugeHeader = {
    .HeaderVersion = kGaugeHeaderVersion,
    .GaugeName = LampGaugeName,
    .ElementList = LampRootList,
    .Query = GaugeQuery,
    .Install = GaugeInstall,
    .Initialize = GaugeInitialize,
    .Update = GaugeUpdate,
    .Generate = GaugeGenerate,
    .Draw = GaugeDraw,
    .Kill = GaugeKill,
    .DefaultWidthMillimetres = kDefaultWidthMillimetres,
    .MouseRectangles = LampMouseRectangles,
    .HostLayoutValue = kHostLayoutValue,
};

GaugeHeader TunerGaugeHeader = {
    .HeaderVersion = kGaugeHeaderVersion,
    .GaugeName = TunerGaugeName,
    .ElementList = TunerRootList,
    .Query = GaugeQuery,
    .Install = GaugeInstall,
    .Initialize = GaugeInitialize,
    .Update = GaugeUpdate,
    .Generate = GaugeGenerate,
    .Draw = GaugeDraw,
    .Kill = GaugeKill,
    .DefaultWidthMillimetres = kDefaultWidthMillimetres,
    .MouseRectangles = TunerMouseRectangles,
    .HostLayoutValue = kHostLayoutValue,
};

// The simulator finds a gauge by its place here: the lamp 0, the tuner 1.
ModuleLinkage Linkage = {
    .ModuleIdentifier = 0x13,
    .ModuleInitialise = ModuleInitDeinit,
    .ModuleShutdown = ModuleInitDeinit,
    .LinkVersion = 0x0800,
    .GaugeTable = {&LampGaugeHeader, &TunerGaugeHeader, nullptr},
};
