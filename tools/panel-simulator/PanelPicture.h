// A PNG of the panel: both lamps drawn from the module's own bitmap
// resources, enlarged, with their labels and tooltip texts beneath.
// The layout is public so that a test can find the lamps in the picture.
#pragma once

#include "tools/panel-simulator/PanelView.h"

#include <cstdint>
#include <string>

const int PictureScale = 8;                          // each bitmap pixel becomes 8 x 8
const int PictureLampSide = 24 * PictureScale;       // a 24 x 24 lamp, enlarged
const int PictureLampTop = 32;
const int PictureLampLeft[PanelGaugeCount] = {32, 288};
const int PictureMarkerWidth = 6;                    // frame just outside a lamp with no image
const int PictureTextTop = PictureLampTop + PictureLampSide + 20;
const int PictureTextScale = 2;
const int PictureTextLineHeight = 24;
const int PictureLabelLines = 2;                     // gauge name, image index
const int PictureTooltipLines = 3;                   // per gauge, wrapped
const int PictureTooltipTop = PictureTextTop + PictureLabelLines * PictureTextLineHeight + 12;
const int PictureWidth = 512;
const int PictureHeight = PictureTooltipTop + PanelGaugeCount * PictureTooltipLines * PictureTextLineHeight + 16;

const uint8_t PictureBackground[3] = {48, 48, 56};
const uint8_t PictureMarker[3] = {255, 0, 255};
const uint8_t PictureText[3] = {235, 235, 235};

// An image index with no bitmap shows the background lamp (0x1000) with the marker frame.
const int PictureBackgroundResource = 0x1000;

// Writes the picture whole at `path` (a wide path; `shownPath` is how messages name it).
bool WritePanelPicture(const std::wstring& path, const std::string& shownPath,
                       const GaugeView (&gauges)[PanelGaugeCount], std::string& error);
