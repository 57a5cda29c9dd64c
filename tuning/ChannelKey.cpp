#include "tuning/ChannelKey.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state/SharedPanelState.h"

namespace {

// 1 and up to eight hexadecimal digits, with room to spare.
constexpr int kFrequencyTextSize = 16;

constexpr double kLowestFrequency = 11800.0;   // 118.00 MHz
constexpr double kHighestFrequency = 13697.0;  // 136.97 MHz

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A D or E group followed by a digit is not BCD and never comes from the host,
// but a run-time's strtod may read it as an exponent ("12E3" is 12000) and so
// key a letter. Refusing them leaves the number equal to the leading digits,
// which makes every accepted key plain digits.
bool HasExponentLookingGroup(const char* frequencyText)
{
    for (const char* c = frequencyText; *c != '\0'; ++c)
        if ((*c == 'D' || *c == 'E') && IsDecimalDigit(c[1]))
            return true;
    return false;
}

}  // namespace

int32_t FrequencyToChannelKey(char* keyBuffer)
{
    // One read: a store meanwhile cannot mix two frequencies into one key.
    const uint32_t frequency = static_cast<uint32_t>(SharedPanelState.LastFrequency);

    char frequencyText[kFrequencyTextSize];
    std::snprintf(frequencyText, sizeof frequencyText, "1%X", frequency);
    const double hundredthsOfMegahertz = std::strtod(frequencyText, nullptr);
    if (hundredthsOfMegahertz < kLowestFrequency || hundredthsOfMegahertz > kHighestFrequency)
        return -1;
    if (std::strlen(frequencyText) <= 3)
        return -1;
    if (HasExponentLookingGroup(frequencyText))
        return -1;

    // Cut from the text, not formatted again from the number.
    char key[kChannelKeyBufferSize];
    std::snprintf(key, sizeof key, "%.3s.%c%c", frequencyText, frequencyText[3], frequencyText[4]);
    std::memcpy(keyBuffer, key, std::strlen(key) + 1);
    return 0;
}
