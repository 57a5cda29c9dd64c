#include "module/GaugeRecords.h"
#include "panel/GaugeCallbacks.h"

namespace {

const char kTunerTooltipText[] = "Status: %1!s!";

constexpr int32_t kClickCursor = 5;
constexpr DWORD kClickEventFlags = 0x20000000;

FailureRecord TunerFailures[4] = {
    {22, 2, 0},
    {21, 2, 0},
    {9, 2, 0},
    {0, 0, 0},
};

// Its update callback is the tuner's polling loop.
IconElement TunerIcon = {
    .Header = {
        .ElementKind = kIconKind,
        .BitmapId = kGreyLampBitmapId,
        .Gauge = &TunerGaugeHeader,
        .FailureList = TunerFailures,
        .ImageFlags = kIconImageFlags,
    },
    .NumberOfImages = kLampImageCount,
    .UpdateCallback = TunerUpdate,
};

ElementHeader* TunerChildList[2] = {&TunerIcon.Header, nullptr};

TooltipArgument TunerTooltipArgument = {.TextCallback = TunerStatusText};

}  // namespace

StaticImageElement TunerBackground = {
    .Header = {
        .ElementKind = kStaticImageKind,
        .BitmapId = kGreyLampBitmapId,
        .Gauge = &TunerGaugeHeader,
        .ChildList = TunerChildList,
        .FailureList = TunerFailures,
        .ImageFlags = kBackgroundImageFlags,
    },
};

ElementHeader* TunerRootList[2] = {&TunerBackground.Header, nullptr};

// The click area (4) sits in the outer area of 0, after the inner 24 by 24
// area of 2 and 3 has closed.
MouseRectangle TunerMouseRectangles[7] = {
    // kind, x, y, width, height, cursor, help id, event flags, event id, function, data
    {1, 0, 0, 0, 0, -1, kMouseHelpId, 0, 0, nullptr, nullptr},
    {4, 0, 0, 0, 0, -1, 0, 0, 1, kTunerTooltipText, &TunerTooltipArgument},
    {1, 0, 0, kLampSizePixels, kLampSizePixels, -1, kMouseHelpId, 0, 0, nullptr, nullptr},
    {3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, nullptr},
    {2, 0, 0, kLampSizePixels, kLampSizePixels, kClickCursor, 0, kClickEventFlags, 0,
     reinterpret_cast<const void*>(&TunerClick), nullptr},
    {3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, nullptr},
    {0, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, nullptr},
};
