// The records' byte layout as the simulator reads it from the 32-bit module.
// Built into Kestrune.gau only: natively the addresses have 8 bytes.
#include <cstddef>

#include "module/GaugeRecords.h"

// Stops a build with 8-byte addresses, where the offsets below could not hold.
static_assert(sizeof(void*) == 4, "the 32-bit module");
static_assert(sizeof(ModuleLinkage) == 36, "Linkage is 36 bytes");
static_assert(offsetof(ModuleLinkage, ModuleInitialise) == 4, "init at 4");
static_assert(offsetof(ModuleLinkage, ModuleShutdown) == 8, "shutdown at 8");
// The identifier and two routine addresses fill bytes 0-11, and two zero words fill 12-19.
static_assert(offsetof(ModuleLinkage, LinkVersion) == 20, "link version at 20");
// Three 4-byte entries from byte 24 end at 36, the whole size. A third gauge would need a fourth
// entry, making Linkage 40 bytes.
static_assert(offsetof(ModuleLinkage, GaugeTable) == 24, "gauge table at 24");
static_assert(sizeof(GaugeHeader) == 224, "gauge header is 224 bytes");
static_assert(offsetof(GaugeHeader, GaugeName) == 4, "name at 4");
static_assert(offsetof(GaugeHeader, ElementList) == 8, "element list at 8");
static_assert(offsetof(GaugeHeader, Query) == 12, "query at 12");
static_assert(offsetof(GaugeHeader, Install) == 16, "install at 16");
static_assert(offsetof(GaugeHeader, Initialize) == 20, "initialise at 20");
static_assert(offsetof(GaugeHeader, Update) == 24, "update at 24");
static_assert(offsetof(GaugeHeader, Generate) == 28, "generate at 28");
static_assert(offsetof(GaugeHeader, Draw) == 32, "draw at 32");
static_assert(offsetof(GaugeHeader, Kill) == 36, "kill at 36");
// Seven routine addresses fill bytes 12-39, then one zero word fills 40-43.
static_assert(offsetof(GaugeHeader, DefaultWidthMillimetres) == 44, "width at 44");
// Eight zero words after the width: 48 + 8 * 4 = 80.
static_assert(offsetof(GaugeHeader, MouseRectangles) == 80, "mouse list at 80");
// The mouse list address ends at 84, and 28 zero words bring the offset to 84 + 112 = 196.
static_assert(offsetof(GaugeHeader, HostLayoutValue) == 196, "38 at 196");
// Both element kinds begin with this header, so a change in its size moves every later field in
// both.
static_assert(sizeof(ElementHeader) == 52, "element header is 52 bytes");
static_assert(offsetof(ElementHeader, Gauge) == 32, "gauge header at 32");
static_assert(offsetof(ElementHeader, ChildList) == 40, "child list at 40");
static_assert(offsetof(ElementHeader, FailureList) == 44, "failure list at 44");
static_assert(offsetof(ElementHeader, ImageFlags) == 48, "image flags at 48");
static_assert(sizeof(StaticImageElement) == 96, "static image is 96 bytes");
// 52 for the header, 60 zero, 4 for the image count, 16 zero, 4 for the callback and 4 zero make
// 140.
static_assert(sizeof(IconElement) == 140, "icon is 140 bytes");
static_assert(offsetof(IconElement, NumberOfImages) == 112, "images at 112");
static_assert(offsetof(IconElement, UpdateCallback) == 132, "callback at 132");
static_assert(sizeof(MouseRectangle) == 44, "mouse rectangle is 44 bytes");
// Nine 4-byte fields come before it: 9 * 4 = 36.
static_assert(offsetof(MouseRectangle, Function) == 36, "function at 36");
static_assert(offsetof(MouseRectangle, Data) == 40, "data at 40");
static_assert(sizeof(TooltipArgument) == 72, "tooltip argument is 72 bytes");
// 17 zero words come first: 17 * 4 = 68.
static_assert(offsetof(TooltipArgument, TextCallback) == 68, "callback at 68");
