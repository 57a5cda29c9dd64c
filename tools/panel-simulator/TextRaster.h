// Text into an RGB picture, with the tiny quad font of stb_easy_font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbPicture {
    int Width;
    int Height;
    std::vector<uint8_t> Pixels;   // top row first, 3 bytes a pixel
};

void FillRectangle(RgbPicture& picture, int left, int top, int width, int height, const uint8_t colour[3]);

// Width in picture pixels of `text` drawn at `scale`.
int PictureTextWidth(const std::string& text, int scale);
void DrawPictureText(RgbPicture& picture, int left, int top, const std::string& text, int scale, const uint8_t colour[3]);

// `text` broken at blanks (or inside over-long words) into lines no wider than `width`.
std::vector<std::string> WrapText(const std::string& text, int width, int scale);
