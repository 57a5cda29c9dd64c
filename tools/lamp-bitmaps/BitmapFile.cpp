#include "tools/lamp-bitmaps/BitmapFile.h"

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kRowBytes = kLampPictureSize * 3;  // 72: already a multiple of 4
constexpr uint32_t kPixelBytes = kRowBytes * kLampPictureSize;
constexpr uint32_t kTrailingZeroBytes = 2;
// Counts the two trailing bytes too, so header plus image is the whole resource.
constexpr uint32_t kImageSize = kPixelBytes + kTrailingZeroBytes;
constexpr int32_t kPixelsPerMetre = 2834;  // 72 dots per inch

static_assert(kInfoHeaderSize + kImageSize == kBitmapResourceSize, "the resource is 1770 bytes");

void PutU16(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(value & 0xFF);
    bytes.push_back((value >> 8) & 0xFF);
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    PutU16(bytes, value & 0xFFFF);
    PutU16(bytes, value >> 16);
}

void PutFileHeader(std::vector<uint8_t>& bytes)
{
    bytes.push_back('B');
    bytes.push_back('M');
    PutU32(bytes, kBitmapFileHeaderSize + kBitmapResourceSize);
    PutU32(bytes, 0);
    PutU32(bytes, kBitmapFileHeaderSize + kInfoHeaderSize);  // pixels follow the headers
}

void PutInfoHeader(std::vector<uint8_t>& bytes)
{
    PutU32(bytes, kInfoHeaderSize);
    PutU32(bytes, kLampPictureSize);  // width
    PutU32(bytes, kLampPictureSize);  // height; positive: bottom row first
    PutU16(bytes, 1);                 // planes
    PutU16(bytes, 24);                // bits per pixel
    PutU32(bytes, 0);                 // no compression
    PutU32(bytes, kImageSize);
    PutU32(bytes, kPixelsPerMetre);
    PutU32(bytes, kPixelsPerMetre);
    PutU32(bytes, 0);                 // no colour table
    PutU32(bytes, 0);
}

void PutPixels(std::vector<uint8_t>& bytes, const LampPicture& picture)
{
    for (int row = kLampPictureSize - 1; row >= 0; --row)
        for (const Rgb& pixel : picture[row]) {
            bytes.push_back(pixel.Blue);
            bytes.push_back(pixel.Green);
            bytes.push_back(pixel.Red);
        }
    for (uint32_t i = 0; i < kTrailingZeroBytes; ++i)
        bytes.push_back(0);
}

}  // namespace

std::vector<uint8_t> EncodeBitmapFile(const LampPicture& picture)
{
    std::vector<uint8_t> bytes;
    PutFileHeader(bytes);
    PutInfoHeader(bytes);
    PutPixels(bytes, picture);
    return bytes;
}
