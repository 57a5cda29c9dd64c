/*
 * Runs FrequencyToChannelKey over a table of raw frequencies and checks the result code together
 * with all bytes of the caller's buffer. The function takes its input from SharedPanelState, so
 * each row stores its value there, fills the buffer with a marker byte and then makes the call. A
 * refusal must leave the buffer as it was, and neither outcome may change the shared state or
 * LastErrorText.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/native/TuningTestWorld.h"
#include "tuning/ChannelKey.h"

namespace {

// The letter Z: neither digit, point nor terminator, so a key byte written over it shows in the
// comparison.
constexpr char kUntouched = '\x5A';

class ChannelKeyTest : public ::testing::Test {
protected:
    void SetUp() override { ResetBeforeTuningStep(); }
};

struct KeyCase {
    // Read as hexadecimal digits behind a fixed 1: 0x2345 gives the text 12345 and so the key
    // 123.45. Unsigned, so that rows with the top bit set fit without a narrowing error.
    uint32_t LastFrequency;
    const char* Key;  // nullptr: refused
    const char* Why;
};

const KeyCase kKeyCases[] = {
    {0x2345, "123.45", "typical"},
    {0x1800, "118.00", "lowest accepted"},
    {0x3697, "136.97", "highest accepted"},
    {0x2280, "122.80", "trailing zero kept"},
    {0x1799, nullptr, "11799 below the band"},
    {0x3698, nullptr, "13698 above the band"},
    {0x3700, nullptr, "13700 above the band"},
    {0x0000, nullptr, "no frequency seen yet: text 10"},
    {0x0180, nullptr, "no leading zero: text 1180"},
    {0x11800, nullptr, "five digits are never cut to four: 111800"},
    {0xFFFFFFFF, nullptr, "text 1FFFFFFFF reads as 1"},
    {0x80000000, nullptr, "sign bit set: text 180000000"},
    {0x1800A, "118.00", "not BCD; the number ends at the letter, key cut from the text"},
    {0x3697F, "136.97", "not BCD, highest with a letter tail"},
    {0x2A45, nullptr, "letter inside: text 12A45 reads as 12"},
    // Would read as an exponent and pass the band: 12E3 is 12000, 1180E1 is 11800.
    {0x2E3, nullptr, "12E3"},
    {0x3E3, nullptr, "13E3"},
    {0x18E2, nullptr, "118E2"},
    {0x36E2, nullptr, "136E2"},
    {0x2E03, nullptr, "12E03"},
    {0x2E3A, nullptr, "12E3A"},
    {0x180E1, nullptr, "1180E1"},
    {0x1800E0, nullptr, "11800E0: digits in the key, but read through an exponent"},
    {0x2D3, nullptr, "12D3: D is an exponent to some run-times"},
    {0x18D2, nullptr, "118D2"},
    {0x1800D0, nullptr, "11800D0"},
    // Exponent-looking but outside the band either way.
    {0x2E30, nullptr, "12E30"},
    {0x12E3, nullptr, "112E3"},
    {0x1E4, nullptr, "11E4 is 110000"},
};

TEST_F(ChannelKeyTest, KeysTheBandAndRefusesEverythingElseWithoutTouchingTheBuffer)
{
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << c.LastFrequency << " " << c.Why);
        SharedPanelState.LastFrequency = static_cast<int32_t>(c.LastFrequency);
        // Set beforehand, so that a call which cleared the flag would fail the check below.
        SharedPanelState.RetunePending = 1;
        char buffer[kChannelKeyBufferSize];
        std::memset(buffer, kUntouched, sizeof buffer);

        int32_t result = FrequencyToChannelKey(buffer);

        if (c.Key == nullptr) {
            EXPECT_EQ(result, -1);
            // Both strings are built with an explicit length, so the comparison covers the whole
            // buffer and does not stop at a zero byte.
            EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, kUntouched));
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_STREQ(buffer, c.Key);
            // Seven bytes copied, the rest of the caller's buffer left alone.
            EXPECT_EQ(std::string(buffer + 7, sizeof buffer - 7), std::string(sizeof buffer - 7, kUntouched));
        }
        EXPECT_STREQ(LastErrorText, "None");
        EXPECT_EQ(SharedPanelState.LastFrequency, static_cast<int32_t>(c.LastFrequency));
        EXPECT_EQ(SharedPanelState.RetunePending, 1);
        EXPECT_EQ(SharedPanelState.PanelState, kPanelNotConnected);
    }
}

}  // namespace
