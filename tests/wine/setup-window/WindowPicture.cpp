/*
 * Copies the part of the screen that a window covers into a 32-bit bitmap, reorders its bytes into
 * RGB and writes them as a PNG. The pixels come from the screen and not from the window, so
 * whatever lies over the window is in the picture too. A failed step leaves its text in the
 * returned string, and the bitmap and device contexts are released on the same way out.
 */
#include "tests/wine/setup-window/WindowPicture.h"

#include <stb_image_write.h>

#include <vector>

namespace {

const int kBytesPerScreenPixel = 4;  // BGRX, as the 32-bit DIB holds it
const int kBytesPerPngPixel = 3;

// The DIB's BGRX rows as the RGB rows the PNG writer takes.
std::vector<unsigned char> RgbOf(const unsigned char* bgrx, int width, int height)
{
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * kBytesPerPngPixel);
    // Pixel 1 reads bytes 4 to 6 and writes bytes 3 to 5 in reverse order; byte 7 is dropped.
    for (size_t pixel = 0; pixel < static_cast<size_t>(width) * height; ++pixel) {
        rgb[pixel * 3 + 0] = bgrx[pixel * kBytesPerScreenPixel + 2];
        rgb[pixel * 3 + 1] = bgrx[pixel * kBytesPerScreenPixel + 1];
        rgb[pixel * 3 + 2] = bgrx[pixel * kBytesPerScreenPixel + 0];
    }
    return rgb;
}

}  // namespace

std::string SaveWindowPicture(HWND window, const std::string& path)
{
    RECT frame;
    if (!GetWindowRect(window, &frame))
        return "GetWindowRect failed";
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // top row first, as PNG wants it
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::string error;
    if (!bitmap) {
        error = "CreateDIBSection failed";
    } else {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (!BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY))
            error = "BitBlt from the screen failed";
        // GDI may batch its drawing, so the copy must be finished before the bitmap's memory is
        // read directly.
        GdiFlush();
        if (error.empty()) {
            std::vector<unsigned char> rgb = RgbOf(static_cast<unsigned char*>(bits), width, height);
            if (!stbi_write_png(path.c_str(), width, height, kBytesPerPngPixel, rgb.data(), width * kBytesPerPngPixel))
                error = "cannot write " + path;
        }
        // A bitmap cannot be deleted while a device context has it selected.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return error;
}
