// A picture as a .bmp file whose last 1770 bytes are the bitmap resource:
// 40-byte information header, 24 bits per pixel, bottom-up rows, no colour
// table, then two zero bytes. The resource compiler drops the 14-byte file header.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/lamp-bitmaps/LampPicture.h"

constexpr int kBitmapFileHeaderSize = 14;
constexpr int kBitmapResourceSize = 1770;

std::vector<uint8_t> EncodeBitmapFile(const LampPicture& picture);
