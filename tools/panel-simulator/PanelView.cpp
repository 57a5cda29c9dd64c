/*
 * Maps a gauge's last image index to a bitmap resource number and to the text shown for it, asking
 * ReadModuleBitmap whether that image exists.
 */
#include "tools/panel-simulator/PanelView.h"

#include "tools/panel-host/PanelHost.h"

#include <cmath>
#include <cstdio>

namespace {

const int kFirstImageResource = 0x1000;
const double kHighestIndexTried = 255;
const char* const kColourWords[] = {"grey", "red", "green"};

bool ModuleHasBitmap(int resourceId)
{
    PanelBitmap bitmap;
    std::string error;
    return resourceId >= 0 && ReadModuleBitmap(resourceId, bitmap, error);
}

}  // namespace

int ImageResourceFor(double imageIndex)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused; it also
    // keeps the cast below within int.
    if (!(imageIndex >= 0 && imageIndex <= kHighestIndexTried) || std::floor(imageIndex) != imageIndex)
        return -1;
    return kFirstImageResource + static_cast<int>(imageIndex);
}

std::string ImageIndexText(const GaugeView& gauge)
{
    if (!gauge.Updated)
        return "- (no update yet)";
    char number[32];
    std::snprintf(number, sizeof number, "%g", gauge.ImageIndex);
    int resource = ImageResourceFor(gauge.ImageIndex);
    if (!ModuleHasBitmap(resource))
        return std::string(number) + " (no image)";
    // Never negative here, since ModuleHasBitmap refuses -1.
    int colour = resource - kFirstImageResource;
    return std::string(number) + (colour < 3 ? std::string(" ") + kColourWords[colour] : "");
}
