/*
 * Paints the panel into an RGB buffer in memory, encodes that as PNG into a string and writes the
 * string to the file in one call. WritePanelPicture clears the buffer to the background colour and
 * then draws lamp, labels and tooltip for each gauge; the helpers share only the buffer and the
 * layout constants of the header. Lamp images are read from the gauge module through the panel
 * host. A lamp that cannot be drawn or a failed encoding returns before the file is touched.
 */
#include "tools/panel-simulator/PanelPicture.h"

#include "tools/companion/text/SafeFile.h"
#include "tools/panel-host/PanelHost.h"
#include "tools/panel-simulator/TextRaster.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace {

// Must agree with the 24 inside PictureLampSide: a larger value would let an image run over the
// marker frame.
const int kBitmapSide = 24;
const int kTextLeft = 32;
const int kTextWidth = PictureWidth - 2 * kTextLeft;

void DrawBitmap(RgbPicture& picture, int left, int top, const PanelBitmap& bitmap)
{
    // A larger bitmap is cut to its top left 24 x 24 pixels and a smaller one fills only part of
    // the lamp. Rows are still stepped by the full bitmap width: in a bitmap 32 wide, pixel x 1, y
    // 2 starts at byte (2 * 32 + 1) * 3 = 195.
    int width = std::min(bitmap.Width, kBitmapSide), height = std::min(bitmap.Height, kBitmapSide);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            FillRectangle(picture, left + x * PictureScale, top + y * PictureScale, PictureScale, PictureScale,
                          &bitmap.Rgb[(static_cast<size_t>(y) * bitmap.Width + x) * 3]);
}

void DrawMarkerFrame(RgbPicture& picture, int left, int top)
{
    // The frame lies wholly outside the lamp, so it hides no image pixel. The outer side is 192 +
    // 2 * 6 = 204; for the first lamp at 32, 32 the frame starts at 26, 26 and its lower bar at y
    // 224.
    int outer = PictureLampSide + 2 * PictureMarkerWidth;
    int x = left - PictureMarkerWidth, y = top - PictureMarkerWidth;
    FillRectangle(picture, x, y, outer, PictureMarkerWidth, PictureMarker);
    FillRectangle(picture, x, top + PictureLampSide, outer, PictureMarkerWidth, PictureMarker);
    FillRectangle(picture, x, y, PictureMarkerWidth, outer, PictureMarker);
    FillRectangle(picture, left + PictureLampSide, y, PictureMarkerWidth, outer, PictureMarker);
}

// The lamp's own image, or the background lamp framed by the marker when its index has none.
bool DrawLamp(RgbPicture& picture, int slot, const GaugeView& gauge, std::string& error)
{
    PanelBitmap bitmap;
    std::string missing;
    // Before its first update a gauge has no index to show, so it gets the background lamp without
    // the marker. A negative resource means that the index has no image.
    int resource = gauge.Updated ? ImageResourceFor(gauge.ImageIndex) : PictureBackgroundResource;
    if (resource >= 0 && ReadModuleBitmap(resource, bitmap, missing)) {
        DrawBitmap(picture, PictureLampLeft[slot], PictureLampTop, bitmap);
        return true;
    }
    // The reason the first read failed stays in a local string and is dropped, since the marker
    // already shows it. Only a missing background lamp is an error for the caller.
    if (!ReadModuleBitmap(PictureBackgroundResource, bitmap, error))
        return false;
    DrawBitmap(picture, PictureLampLeft[slot], PictureLampTop, bitmap);
    DrawMarkerFrame(picture, PictureLampLeft[slot], PictureLampTop);
    return true;
}

void DrawLabels(RgbPicture& picture, int slot, const GaugeView& gauge)
{
    int left = PictureLampLeft[slot];
    DrawPictureText(picture, left, PictureTextTop, std::string(gauge.Name) + " (" + gauge.Role + ")", PictureTextScale,
             PictureText);
    DrawPictureText(picture, left, PictureTextTop + PictureTextLineHeight, gauge.Updated ? "index " + ImageIndexText(gauge) : "no update yet",
             PictureTextScale, PictureText);
}

void DrawTooltip(RgbPicture& picture, int slot, const GaugeView& gauge)
{
    std::string text = std::string(gauge.Name) + ": " + (gauge.TooltipRead ? gauge.Tooltip : "(no tooltip yet)");
    std::vector<std::string> lines = WrapText(text, kTextWidth, PictureTextScale);
    // Text beyond the third line is dropped, and the dots on the last kept line show that there
    // was more.
    if (lines.size() > static_cast<size_t>(PictureTooltipLines)) {
        lines.resize(PictureTooltipLines);
        lines.back() += "...";
    }
    // Each gauge has a fixed block of 3 * 24 = 72 pixels however short its text, so the first
    // tooltip starts at 304 and the second at 376 without overlap.
    int top = PictureTooltipTop + slot * PictureTooltipLines * PictureTextLineHeight;
    for (size_t i = 0; i < lines.size(); ++i)
        DrawPictureText(picture, kTextLeft, top + static_cast<int>(i) * PictureTextLineHeight, lines[i], PictureTextScale,
                 PictureText);
}

// The PNG writer hands its output in pieces; the file is written whole afterwards.
void AppendPngBytes(void* context, void* data, int size)
{
    // The context is the string passed to stbi_write_png_to_func. The size is given explicitly
    // because PNG data contains zero bytes.
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool WritePanelPicture(const std::wstring& path, const std::string& shownPath,
                       const GaugeView (&gauges)[PanelGaugeCount], std::string& error)
{
    RgbPicture picture{PictureWidth, PictureHeight,
                       std::vector<uint8_t>(static_cast<size_t>(PictureWidth) * PictureHeight * 3)};
    FillRectangle(picture, 0, 0, PictureWidth, PictureHeight, PictureBackground);
    for (int slot = 0; slot < PanelGaugeCount; ++slot) {
        if (!DrawLamp(picture, slot, gauges[slot], error))
            return false;
        DrawLabels(picture, slot, gauges[slot]);
        DrawTooltip(picture, slot, gauges[slot]);
    }
    std::string png;
    // The last argument is the length of a row in bytes, 512 * 3 = 1536, as the rows have no
    // padding. A zero result means failure.
    if (!stbi_write_png_to_func(AppendPngBytes, &png, PictureWidth, PictureHeight, 3, picture.Pixels.data(),
                                PictureWidth * 3)) {
        error = "cannot encode the picture " + shownPath;
        return false;
    }
    bool replaced = false;
    std::string reason = WriteWholeFile(path, png, &replaced);
    if (!reason.empty()) {
        error = "cannot write the picture " + shownPath + ": " + reason;
        return false;
    }
    return true;
}
