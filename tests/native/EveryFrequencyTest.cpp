// FrequencyToChannelKey for every value whose upper 12 bits are zero: BCD or
// not, every digit and letter pattern of up to five hexadecimal digits. Each
// result is held against an independent reading of the rule, and against what
// must hold whatever the rule: an accepted key is digits inside the band, and
// a BCD value is accepted exactly when it lies in the band, with its own digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/native/TuningTestWorld.h"
#include "tuning/ChannelKey.h"

namespace {

constexpr uint32_t kLastValue = 0xFFFFF;
constexpr unsigned char kUntouched = 0xBD;
constexpr int kReportedMismatches = 10;

struct ExpectedKey {
    bool Accepted;
    char Key[7];
};

bool IsDecimal(char c)
{
    return c >= '0' && c <= '9';
}

// "1" and the value's hexadecimal digits, built nibble by nibble.
void FrequencyText(uint32_t value, char* text)
{
    int length = 0;
    text[length++] = '1';
    bool leading = true;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const uint32_t nibble = (value >> shift) & 0xF;
        if (leading && nibble == 0 && shift > 0)
            continue;
        leading = false;
        text[length++] = static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
    }
    text[length] = '\0';
}

// The rule read off the text: a D or E before a decimal digit is refused (a
// decimal conversion may take it for an exponent); otherwise the number is the
// leading decimal digits, accepted from 11800 to 13697, and the key is cut
// from the text's first five characters.
ExpectedKey Oracle(uint32_t value)
{
    char text[16];
    FrequencyText(value, text);
    ExpectedKey expected = {false, ""};
    for (const char* c = text; *c != '\0'; ++c)
        if ((*c == 'D' || *c == 'E') && IsDecimal(c[1]))
            return expected;

    uint64_t number = 0;
    int digits = 0;
    while (IsDecimal(text[digits]))
        number = number * 10 + static_cast<uint64_t>(text[digits++] - '0');
    if (number < 11800 || number > 13697 || std::strlen(text) <= 3)
        return expected;
    expected.Accepted = true;
    const char key[7] = {text[0], text[1], text[2], '.', text[3], text[4], '\0'};
    std::memcpy(expected.Key, key, sizeof key);
    return expected;
}

bool IsBcd(uint32_t value)
{
    for (; value != 0; value >>= 4)
        if ((value & 0xF) > 9)
            return false;
    return true;
}

bool IsDigitKeyInBand(const char* key)
{
    if (std::strlen(key) != 6 || key[3] != '.')
        return false;
    for (int i : {0, 1, 2, 4, 5})
        if (!IsDecimal(key[i]))
            return false;
    return std::strcmp(key, "118.00") >= 0 && std::strcmp(key, "136.97") <= 0;
}

// What breaks the rule's outline, or "": independent of the oracle.
std::string OutlineBroken(uint32_t value, int32_t result, const unsigned char* buffer)
{
    const bool keyed = result == 0;
    const char* key = reinterpret_cast<const char*>(buffer);
    if (keyed && (std::memchr(buffer, '\0', kChannelKeyBufferSize) == nullptr || !IsDigitKeyInBand(key)))
        return "accepted a key that is not digits inside the band";
    if (!IsBcd(value))
        return "";
    const bool inBand = value >= 0x1800 && value <= 0x3697;
    if (keyed != inBand)
        return inBand ? "refused a BCD frequency in the band" : "accepted a BCD frequency outside the band";
    char digits[16];
    std::snprintf(digits, sizeof digits, "1%X", value);
    if (inBand && std::string(key) != std::string(digits, 3) + "." + (digits + 3))
        return "keyed a BCD frequency with other digits";
    return "";
}

// What the module did differently, or "" when it agrees.
std::string Mismatch(int32_t result, const unsigned char* buffer, const ExpectedKey& expected)
{
    if (result != (expected.Accepted ? 0 : -1))
        return "result " + std::to_string(result);
    const size_t writable = expected.Accepted ? 7 : 0;
    if (expected.Accepted && std::memcmp(buffer, expected.Key, 7) != 0)
        return "key " + std::string(reinterpret_cast<const char*>(buffer), 6) + ", expected " + expected.Key;
    for (size_t i = writable; i < kChannelKeyBufferSize; ++i)
        if (buffer[i] != kUntouched)
            return "buffer byte " + std::to_string(i) + " written";
    return "";
}

TEST(EveryFrequencyTest, EveryValueBelowTwentyBitsKeysExactlyAsTheRuleSays)
{
    ResetBeforeTuningStep();
    int mismatches = 0;
    int accepted = 0;
    for (uint32_t value = 0; value <= kLastValue; ++value) {
        SharedPanelState.LastFrequency = static_cast<int32_t>(value);
        unsigned char buffer[kChannelKeyBufferSize];
        std::memset(buffer, kUntouched, sizeof buffer);
        const int32_t result = FrequencyToChannelKey(reinterpret_cast<char*>(buffer));
        const ExpectedKey expected = Oracle(value);
        accepted += expected.Accepted;
        std::string mismatch = Mismatch(result, buffer, expected);
        if (mismatch.empty())
            mismatch = OutlineBroken(value, result, buffer);
        if (mismatch.empty())
            continue;
        if (++mismatches <= kReportedMismatches)
            ADD_FAILURE() << std::hex << std::uppercase << "0x" << value << ": " << mismatch;
    }
    EXPECT_EQ(mismatches, 0);
    // Every BCD frequency from 118.00 to 136.97 is among the accepted ones.
    EXPECT_GE(accepted, 1898);
    EXPECT_STREQ(LastErrorText, "None") << "a refusal writes no text";
}

}  // namespace
