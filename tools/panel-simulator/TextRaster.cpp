/*
 * Measures, wraps and draws text in an RGB picture. stb_easy_font turns a line into quads, and
 * each quad is filled as a rectangle clipped to the picture. Measuring and drawing pass the text
 * through the same PrintableCopy, so the width that WrapText relies on is the width drawn.
 */
#include "tools/panel-simulator/TextRaster.h"

#include <cmath>
#include <stb_easy_font.h>

#include <algorithm>
#include <cstring>

namespace {

// One vertex of stb_easy_font's output: x, y, z as floats, then 4 colour bytes.
struct FontVertex {
    float X, Y, Z;
    unsigned char Colour[4];
};
// The font writes raw bytes into an array of this type, so any padding or other size would shift
// the vertices after the first.
static_assert(sizeof(FontVertex) == 16, "stb_easy_font vertex layout");

const size_t kLongestLine = 256;

// The font knows printable ASCII only and indexes its tables by the character.
void PrintableCopy(const std::string& text, char (&line)[kLongestLine])
{
    // Longer text is cut to 255 characters, leaving room for the terminator. A UTF-8 character of
    // two bytes becomes two question marks.
    size_t length = std::min(text.size(), kLongestLine - 1);
    for (size_t i = 0; i < length; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        line[i] = c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    line[length] = '\0';
}

}  // namespace

void FillRectangle(RgbPicture& picture, int left, int top, int width, int height, const uint8_t colour[3])
{
    // Clips at all four edges: left -3 with width 10 fills columns 0 to 6. A rectangle wholly
    // outside, or with no width or height, draws nothing.
    int right = std::min(left + width, picture.Width), bottom = std::min(top + height, picture.Height);
    for (int y = std::max(top, 0); y < bottom; ++y)
        for (int x = std::max(left, 0); x < right; ++x)
            std::memcpy(&picture.Pixels[(static_cast<size_t>(y) * picture.Width + x) * 3], colour, 3);
}

int PictureTextWidth(const std::string& text, int scale)
{
    char line[kLongestLine];
    PrintableCopy(text, line);
    return stb_easy_font_width(line) * scale;
}

void DrawPictureText(RgbPicture& picture, int left, int top, const std::string& text, int scale, const uint8_t colour[3])
{
    char line[kLongestLine];
    PrintableCopy(text, line);
    // Room for 80 vertices, that is 20 quads, for each character of the longest line.
    std::vector<FontVertex> vertices(kLongestLine * 80);
    int quads = stb_easy_font_print(0, 0, line, nullptr, vertices.data(),
                                    static_cast<int>(vertices.size() * sizeof(FontVertex)));
    for (int q = 0; q < quads; ++q) {
        const FontVertex* corner = &vertices[static_cast<size_t>(q) * 4];
        // The quads are upright rectangles: corner 0 top left, corner 2 bottom right.
        int x0 = static_cast<int>(corner[0].X * scale), y0 = static_cast<int>(corner[0].Y * scale);
        int x1 = static_cast<int>(corner[2].X * scale), y1 = static_cast<int>(corner[2].Y * scale);
        FillRectangle(picture, left + x0, top + y0, x1 - x0, y1 - y0, colour);
    }
}

std::vector<std::string> WrapText(const std::string& text, int width, int scale)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        std::string longer = line + c;
        if (PictureTextWidth(longer, scale) <= width) {
            line = longer;
            continue;
        }
        size_t blank = line.rfind(' ');
        // A blank that no longer fits is dropped at the break. A word with no blank before it on
        // the line is split, and the character that did not fit starts the next line.
        if (c == ' ' || blank == std::string::npos) {
            lines.push_back(line);
            line = c == ' ' ? "" : std::string(1, c);
        } else {
            // Breaks at the last blank and carries the begun word over: with room for four
            // characters, "ab cd" overflows at 'd', stores "ab" and goes on with "cd".
            lines.push_back(line.substr(0, blank));
            line = line.substr(blank + 1) + c;
        }
    }
    // Empty text still gives one empty line, so the result always has at least one element.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}
