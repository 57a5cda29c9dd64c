// The lamp as a picture: 24 by 24 pixels, top row first, red-green-blue.
#pragma once

#include <array>
#include <cstdint>

constexpr int kLampPictureSize = 24;

enum class LampColour { Grey, Red, Green };

struct Rgb {
    uint8_t Red, Green, Blue;
};

typedef std::array<std::array<Rgb, kLampPictureSize>, kLampPictureSize> LampPicture;

// The same colour always gives the same bytes: only +, -, *, / and sqrt are used.
LampPicture DrawLamp(LampColour colour);
