/*
 * Links the lamp gauge's records by address: the root list leads to the background, and its child
 * list to the icon, whose image index comes from LampUpdate. Separately, the mouse list leads to
 * the tooltip text and, through its argument record, to LampStatusText.
 */
#include "module/GaugeRecords.h"
#include "panel/GaugeCallbacks.h"

namespace {

const char kLampTooltipText[] = "Comm Status: %1!s!";

// The background and the icon share this list. The all-zero record ends it, so a new entry goes
// before that one and the array grows by one.
FailureRecord LampFailures[4] = {
    {22, 2, 0},
    {21, 2, 0},
    {9, 2, 0},
    {0, 0, 0},
};

// Images count from the grey bitmap, so index 2 from LampUpdate means 0x1000 + 2 = 0x1002.
IconElement LampIcon = {
    .Header = {
        .ElementKind = kIconKind,
        .BitmapId = kGreyLampBitmapId,
        .Gauge = &LampGaugeHeader,
        .FailureList = LampFailures,
        .ImageFlags = kIconImageFlags,
    },
    .NumberOfImages = kLampImageCount,
    .UpdateCallback = LampUpdate,
};

ElementHeader* LampChildList[2] = {&LampIcon.Header, nullptr};

TooltipArgument LampTooltipArgument = {.TextCallback = LampStatusText};

}  // namespace

StaticImageElement LampBackground = {
    .Header = {
        .ElementKind = kStaticImageKind,
        .BitmapId = kGreyLampBitmapId,
        .Gauge = &LampGaugeHeader,
        .ChildList = LampChildList,
        .FailureList = LampFailures,
        .ImageFlags = kBackgroundImageFlags,
    },
};

ElementHeader* LampRootList[2] = {&LampBackground.Header, nullptr};

// No click area: a click on the lamp reaches no module code.
MouseRectangle LampMouseRectangles[6] = {
    // kind, x, y, width, height, cursor, help id, event flags, event id, function, data
    {1, 0, 0, 0, 0, -1, kMouseHelpId, 0, 0, nullptr, nullptr},
    {4, 0, 0, 0, 0, -1, 0, 0, 1, kLampTooltipText, &LampTooltipArgument},
    {1, 0, 0, kLampSizePixels, kLampSizePixels, -1, kMouseHelpId, 0, 0, nullptr, nullptr},
    {3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, nullptr},
    {3, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, nullptr},
    {0, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, nullptr},
};
