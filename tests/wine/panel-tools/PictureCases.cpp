// The panel's pictures: valid PNGs of the documented size whose lamps are
// the module's own bitmaps, enlarged, read here from the module's resources
// without the simulator's code.
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/TextFiles.h"
#include "tests/wine/panel-tools/PanelToolsTest.h"

#include "tests/wine/common/WineCheck.h"
#include "tools/panel-simulator/PanelPicture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Flies a short script with the panel program and compares the PNGs it writes, pixel by pixel,
// with bitmaps read straight from the module. The timeline in the program's output supplies the
// tuner's image index, which is added to 0x1000 to get the expected resource. Each picture must
// first load and have the right size; only then are its lamps, marker frames and tooltip text
// examined. The module stays loaded until the last picture is done, since the expected pixels are
// read from its resources.
const DWORD kRunMilliseconds = 30000;
const int kSide = 24;
const int kBitmapHeaderSize = 40;
// 24 pixels of 3 bytes make 72, already a multiple of 4, so the bitmap rows carry no padding.
const int kRowBytes = 72;

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;
};

// Asking stb for 3 channels gives RGB whatever the file holds, so the buffer is always Width *
// Height * 3 bytes. The pixels are copied before stb's buffer is freed, and the Picture owns its
// copy.
bool LoadPicture(const std::string& path, Picture& picture)
{
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.Width, &picture.Height, &channels, 3);
    if (!pixels)
        return false;
    picture.Rgb.assign(pixels, pixels + static_cast<size_t>(picture.Width) * picture.Height * 3);
    stbi_image_free(pixels);
    return true;
}

// Does no range check: x and y must lie within the picture. In a picture 100 pixels wide, (2,1) is
// pixel 102 and starts at byte 306.
const uint8_t* PixelAt(const Picture& picture, int x, int y)
{
    return &picture.Rgb[(static_cast<size_t>(y) * picture.Width + x) * 3];
}

// A 24 by 24 lamp as the module stores it: rows bottom-up, blue green red.
bool ModuleLampPixel(HMODULE module, int resourceId, int x, int y, uint8_t rgb[3])
{
    // Type 2 is RT_BITMAP. Such a resource has no file header, so its data starts with the 40-byte
    // info header.
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(2));
    auto* data = found ? static_cast<const uint8_t*>(LockResource(LoadResource(module, found))) : nullptr;
    // The least size is 40 + 24 * 72 = 1768 bytes; anything shorter is refused before a pixel is
    // read.
    if (!data || SizeofResource(module, found) < kBitmapHeaderSize + kSide * kRowBytes)
        return false;
    // Row 0 of the picture is the last one stored: y = 0 starts at 40 + 23 * 72 = 1696, y = 23 at
    // 40.
    const uint8_t* pixel = data + kBitmapHeaderSize + (kSide - 1 - y) * kRowBytes + x * 3;
    rgb[0] = pixel[2];
    rgb[1] = pixel[1];
    rgb[2] = pixel[0];
    return true;
}

// Each bitmap pixel covers a square of PictureScale by PictureScale in the picture, so the integer
// division maps a picture position back to its source: at a scale of 2, x = 0 and x = 1 both read
// column 0. PictureLampSide must not exceed 24 * PictureScale, or the source position would leave
// the bitmap.
void CheckLampCell(HMODULE module, const Picture& picture, int slot, int resourceId, const char* what)
{
    int mismatches = 0;
    char first[160] = "";
    for (int y = 0; y < PictureLampSide; ++y)
        for (int x = 0; x < PictureLampSide; ++x) {
            uint8_t expected[3];
            if (!ModuleLampPixel(module, resourceId, x / PictureScale, y / PictureScale, expected)) {
                ok(false, "%s: the module has no 24x24 bitmap %d", what, resourceId);
                return;
            }
            const uint8_t* got = PixelAt(picture, PictureLampLeft[slot] + x, PictureLampTop + y);
            // The counter rises only for a differing pixel, and its old value 0 picks the first
            // one for the message.
            if (std::memcmp(got, expected, 3) != 0 && mismatches++ == 0)
                std::snprintf(first, sizeof first, "first at (%d,%d): %u,%u,%u instead of %u,%u,%u", x, y, got[0],
                              got[1], got[2], expected[0], expected[1], expected[2]);
        }
    ok(mismatches == 0, "%s: %d pixels differ from bitmap %d; %s", what, mismatches, resourceId, first);
}

// Probes two points only: the middle of the frame's left side and the middle of its bottom side.
// Half the marker width puts each probe inside the frame's thickness, just outside the lamp.
bool HasMarkerFrame(const Picture& picture, int slot)
{
    int left = PictureLampLeft[slot] - PictureMarkerWidth / 2;
    int middle = PictureLampTop + PictureLampSide / 2;
    int below = PictureLampTop + PictureLampSide + PictureMarkerWidth / 2;
    return std::memcmp(PixelAt(picture, left, middle), PictureMarker, 3) == 0 &&
           std::memcmp(PixelAt(picture, PictureLampLeft[slot] + PictureLampSide / 2, below), PictureMarker, 3) == 0;
}

// One pixel of exactly the text colour is enough; the row at bottom is not searched.
bool HasTextBetween(const Picture& picture, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if (std::memcmp(PixelAt(picture, x, y), PictureText, 3) == 0)
                return true;
    return false;
}

// The image index that a timeline line gives for the lamp or the tuner.
int IndexIn(const std::string& line, const char* role)
{
    size_t at = line.find(std::string("| ") + role + " ");
    // The 3 covers "| " before the role and the space after it. In "| lamp 2 green |" that leads
    // to "2 green |", where atoi stops at the space and gives 2.
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + std::strlen(role) + 3);
}

void CheckPictureFile(HMODULE module, const std::string& path, int lampResource, int tunerResource, bool lampMarked,
                      const char* what)
{
    Picture picture;
    if (!ok(LoadPicture(path, picture), "%s: %s is not a readable PNG (%s)", what, path.c_str(),
            stbi_failure_reason()))
        return;
    // Must come before the pixel checks, whose fixed positions are valid only in a picture of this
    // size.
    if (!ok(picture.Width == PictureWidth && picture.Height == PictureHeight, "%s: %dx%d instead of %dx%d", what,
            picture.Width, picture.Height, PictureWidth, PictureHeight))
        return;
    CheckLampCell(module, picture, 0, lampResource, what);
    CheckLampCell(module, picture, 1, tunerResource, what);
    ok(HasMarkerFrame(picture, 0) == lampMarked, "%s: lamp marker frame %s", what,
       lampMarked ? "missing" : "where the lamp has an image");
    ok(!HasMarkerFrame(picture, 1), "%s: marker frame on the tuner", what);
    // Two bands of equal height follow each other, and each must hold some text, so one tooltip
    // cannot stand in for the other.
    int tooltipRows = PictureTooltipLines * PictureTextLineHeight;
    ok(HasTextBetween(picture, PictureTooltipTop, PictureTooltipTop + tooltipRows) &&
           HasTextBetween(picture, PictureTooltipTop + tooltipRows, PictureTooltipTop + 2 * tooltipRows),
       "%s: no tooltip text beneath the lamps", what);
}

}  // namespace

void CheckPictures(const ToolPaths& paths)
{
    std::string script = paths.Work + "/pictures.script";
    std::string folder = paths.Work + "/pictures";
    // Every line is a numbered step, so the two frames are #4 and #8. One picture is named without
    // .png and one with it; both files are expected with the extension.
    ok(WriteTextFile(script, "power on\nlamp 2\ncom 122.80\nframe\nhover lamp\npicture green\n"
                             "lamp 3\nframe\npicture unlit.png\n"),
       "cannot write %s", script.c_str());
    DWORD exitCode = 0;
    std::string output;
    RunChild(Quoted(paths.Panel) + " --module " + Quoted(paths.Module) + " --pictures " + Quoted(folder) + " " +
                 Quoted(script),
             kRunMilliseconds, exitCode, output);
    if (!ok(exitCode == 0, "exit code %lu, output:\n%s", exitCode, output.c_str()))
        return;

    std::string litFrame = TimelineLineStartingWith(output, "#4 frame");
    std::string lamp3Frame = TimelineLineStartingWith(output, "#8 frame");
    ok(litFrame.find("| lamp 2 green |") != std::string::npos, "lamp 2 not green at step 4: '%s'", litFrame.c_str());
    ok(lamp3Frame.find("| lamp 3 (no image) |") != std::string::npos, "lamp 3 not said to have no image: '%s'",
       lamp3Frame.c_str());
    ok(TimelineLineStartingWith(output, "#5 hover lamp").find("lamp tooltip: Comm Status: Power On") != std::string::npos,
       "lamp tooltip not in the timeline:\n%s", output.c_str());
    int tunerIndex = IndexIn(litFrame, "tuner");
    // The index becomes part of a resource number, so it is checked before use.
    if (!ok(tunerIndex >= 0 && tunerIndex <= 2, "tuner index %d at step 4", tunerIndex))
        return;

    HMODULE module = LoadLibraryA(paths.Module.c_str());
    if (!ok(module != nullptr, "cannot load %s", paths.Module.c_str()))
        return;
    CheckPictureFile(module, folder + "/green.png", 0x1002, 0x1000 + tunerIndex, false, "green.png");
    // Lamp 3 has no image, so the background 0x1000 is expected together with the marker frame.
    CheckPictureFile(module, folder + "/unlit.png", 0x1000, 0x1000 + IndexIn(lamp3Frame, "tuner"), true,
                     "unlit.png");
    // Before any update both lamps show their background.
    CheckPictureFile(module, folder + "/step-001.png", 0x1000, 0x1000, false, "step-001.png");
    FreeLibrary(module);
}
