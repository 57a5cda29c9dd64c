// Bitmap resources of the loaded module, decoded the way a 24-bit DIB is laid out.
#include "tools/panel-host/PanelHost.h"

#include <cstring>

namespace {

const int kLargestSide = 1024;

// Bitmap is written only after every check has passed, so a refused resource leaves the caller's
// earlier contents alone.
bool DecodeBitmap(const BYTE* data, DWORD size, PanelBitmap& bitmap, std::string& error)
{
    BITMAPINFOHEADER info;
    if (size < sizeof info) {
        error = "shorter than a bitmap information header";
        return false;
    }
    // The header is copied out so that reading its fields does not depend on how the resource
    // bytes are aligned.
    std::memcpy(&info, data, sizeof info);
    int height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    if (info.biSize < sizeof info || info.biPlanes != 1 || info.biBitCount != 24 ||
        info.biCompression != BI_RGB || info.biWidth <= 0 || info.biWidth > kLargestSide ||
        height == 0 || height > kLargestSide) {
        error = "not an uncompressed 24-bit bitmap of sensible size";
        return false;
    }
    // Stored rows are padded to a multiple of four bytes: width 5 has 15 pixel bytes, and (15 + 3)
    // with the low two bits cleared gives 16.
    size_t stride = (static_cast<size_t>(info.biWidth) * 3 + 3) & ~static_cast<size_t>(3);
    size_t pixelsAt = info.biSize + static_cast<size_t>(info.biClrUsed) * 4;
    if (pixelsAt + stride * height > size) {
        error = "pixel rows run past the end of the resource";
        return false;
    }
    bitmap.Width = info.biWidth;
    bitmap.Height = height;
    bitmap.Rgb.assign(static_cast<size_t>(bitmap.Width) * height * 3, 0);
    for (int y = 0; y < height; ++y) {
        // With a stored height of 3, output row 0 comes from stored row 2; a negative height keeps
        // the order.
        int storedRow = info.biHeight > 0 ? height - 1 - y : y;   // positive height: bottom row first
        const BYTE* row = data + pixelsAt + stride * storedRow;
        for (int x = 0; x < bitmap.Width; ++x) {
            uint8_t* pixel = &bitmap.Rgb[(static_cast<size_t>(y) * bitmap.Width + x) * 3];
            // A DIB stores blue, green, red, so bytes 2, 1, 0 become red, green, blue.
            pixel[0] = row[x * 3 + 2];
            pixel[1] = row[x * 3 + 1];
            pixel[2] = row[x * 3 + 0];
        }
    }
    return true;
}

}  // namespace

bool ReadModuleBitmap(int resourceId, PanelBitmap& bitmap, std::string& error)
{
    HMODULE module = PanelModuleHandle();
    std::string what = "bitmap resource " + std::to_string(resourceId);
    if (!module) {
        error = "no gauge module is loaded";
        return false;
    }
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    // Each step runs only if the one before it succeeded, so the single test of data below covers
    // all three.
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        error = "the module has no " + what;
        return false;
    }
    if (!DecodeBitmap(static_cast<const BYTE*>(data), SizeofResource(module, found), bitmap, error)) {
        error = what + ": " + error;
        return false;
    }
    return true;
}
