#include "tools/lamp-bitmaps/LampPicture.h"

#include <cmath>

namespace {

// Each pixel averages a grid of samples, which smooths the round edges.
constexpr int kSamplesPerSide = 4;

constexpr double kCentre = kLampPictureSize / 2.0;
constexpr double kOuterRadius = 11.6;  // the rim's outer edge: the lamp nearly fills the square
constexpr double kGlassRadius = 9.4;   // the rim's inner edge
constexpr double kShadowWidth = 0.8;   // a dark line where the glass meets the rim

// Light falls from the upper left, toward the viewer.
constexpr double kLightX = -0.48, kLightY = -0.56, kLightZ = 0.68;

// The highlight of a lit lamp, in pixels from the centre.
constexpr double kHighlightX = -3.4, kHighlightY = -3.4, kHighlightRadius = 3.8;

struct Colour {
    double Red, Green, Blue;
};

Colour Mix(const Colour& a, const Colour& b, double weightOfB)
{
    return {a.Red + (b.Red - a.Red) * weightOfB, a.Green + (b.Green - a.Green) * weightOfB,
            a.Blue + (b.Blue - a.Blue) * weightOfB};
}

Colour Scaled(const Colour& c, double factor)
{
    return {c.Red * factor, c.Green * factor, c.Blue * factor};
}

// Bevelled: lighter toward the light, still light grey away from it.
Colour RimColour(double dx, double dy, double radius)
{
    const double towardLight = -(dx + dy) / (radius * std::sqrt(2.0));
    const double grey = 204.0 + 26.0 * towardLight;
    return {grey, grey, grey};
}

// How much a point of the glass faces the light, as if the glass were a dome.
double Diffuse(double dx, double dy)
{
    const double u = dx / kGlassRadius, v = dy / kGlassRadius;
    const double squared = u * u + v * v;
    const double z = squared < 1.0 ? std::sqrt(1.0 - squared) : 0.0;
    const double length = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
    const double facing = (kLightX * u + kLightY * v + kLightZ * z) / length;
    return facing > 0.0 ? facing : 0.0;
}

// 1 at the highlight's centre, falling smoothly to 0 at its radius.
double HighlightWeight(double dx, double dy)
{
    const double hx = (dx - kHighlightX) / kHighlightRadius, hy = (dy - kHighlightY) / kHighlightRadius;
    const double squared = hx * hx + hy * hy;
    if (squared >= 1.0)
        return 0.0;
    const double falloff = 1.0 - squared;
    return falloff * falloff;
}

Colour LitBase(LampColour colour)
{
    return colour == LampColour::Red ? Colour{228.0, 24.0, 18.0} : Colour{30.0, 212.0, 44.0};
}

Colour GlassColour(LampColour colour, double dx, double dy)
{
    const double diffuse = Diffuse(dx, dy);
    if (colour == LampColour::Grey) {
        const double grey = 58.0 + 92.0 * diffuse;
        // A dull sheen only: an unlit lamp has no bright spot.
        return Mix({grey, grey, grey}, {170.0, 170.0, 170.0}, 0.35 * HighlightWeight(dx, dy));
    }
    const Colour lit = Scaled(LitBase(colour), 0.62 + 0.42 * diffuse);
    return Mix(lit, {255.0, 252.0, 246.0}, 0.95 * HighlightWeight(dx, dy));
}

Colour SampleColour(LampColour colour, double x, double y)
{
    const double dx = x - kCentre, dy = y - kCentre;
    const double radius = std::sqrt(dx * dx + dy * dy);
    if (radius > kOuterRadius)
        return {0.0, 0.0, 0.0};
    if (radius > kGlassRadius)
        return RimColour(dx, dy, radius);
    const Colour glass = GlassColour(colour, dx, dy);
    return radius > kGlassRadius - kShadowWidth ? Scaled(glass, 0.68) : glass;
}

uint8_t ToByte(double value)
{
    if (value <= 0.0)
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<uint8_t>(value + 0.5);
}

Rgb PixelColour(LampColour colour, int column, int row)
{
    Colour sum = {0.0, 0.0, 0.0};
    for (int i = 0; i < kSamplesPerSide; ++i)
        for (int j = 0; j < kSamplesPerSide; ++j) {
            const double x = column + (i + 0.5) / kSamplesPerSide;
            const double y = row + (j + 0.5) / kSamplesPerSide;
            const Colour sample = SampleColour(colour, x, y);
            sum = {sum.Red + sample.Red, sum.Green + sample.Green, sum.Blue + sample.Blue};
        }
    const Colour mean = Scaled(sum, 1.0 / (kSamplesPerSide * kSamplesPerSide));
    return {ToByte(mean.Red), ToByte(mean.Green), ToByte(mean.Blue)};
}

}  // namespace

LampPicture DrawLamp(LampColour colour)
{
    LampPicture picture;
    for (int row = 0; row < kLampPictureSize; ++row)
        for (int column = 0; column < kLampPictureSize; ++column)
            picture[row][column] = PixelColour(colour, column, row);
    return picture;
}
