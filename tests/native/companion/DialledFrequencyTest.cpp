// Dialled frequencies against the keys they reach, and the refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/companion/channels/DialledFrequency.h"

namespace {

TEST(DialledFrequency, ReachesTheKeyOfItsFirstTwoDecimals)
{
    // The third decimal is cut off, not rounded: 123.475 gives 123.47 and 136.975 gives 136.97,
    // the highest key.
    struct Case {
        const char* Text;
        const char* Key;
        const char* Note;
    } cases[] = {
        {"123.450", "123.45", "123.450 reaches Kestrune as 123.45"},
        {"123.455", "123.45", "123.455 reaches Kestrune as 123.45"},
        {"123.460", "123.46", "123.460 reaches Kestrune as 123.46"},
        {"123.465", "123.46", "123.465 reaches Kestrune as 123.46"},
        {"123.475", "123.47", "123.475 reaches Kestrune as 123.47"},
        {"123.490", "123.49", "123.490 reaches Kestrune as 123.49"},
        {"118.000", "118.00", "118.000 reaches Kestrune as 118.00"},
        {"136.975", "136.97", "136.975 reaches Kestrune as 136.97"},
        {"136.965", "136.96", "136.965 reaches Kestrune as 136.96"},
        // A key stays a key, said without a note.
        {"123.45", "123.45", ""},
        {"123.41", "123.41", ""},
        {"118.00", "118.00", ""},
        {"136.97", "136.97", ""},
    };
    for (const Case& c : cases) {
        FrequencyReading reading = ReadFrequencyOrKey(c.Text);
        // A reading holds either a key or a problem, and the other text is empty; the refusal test
        // checks the reverse.
        EXPECT_EQ(reading.Problem, "") << c.Text;
        EXPECT_EQ(reading.Key, c.Key) << c.Text;
        EXPECT_EQ(ReachNote(reading), c.Note) << c.Text;
    }
}

TEST(DialledFrequency, RefusesWhatReachesNoKey)
{
    // Three decimals are read as a dialled frequency, two as a key, which is why 117.975 is
    // "below" but 117.99 "has no key". In steps of 5 kHz the endings 20, 45, 70 and 95 name no
    // channel, so 123.470 is refused although the key 123.47 exists.
    struct Case {
        const char* Text;
        const char* ProblemStart;
    } cases[] = {
        {"117.975", "117.975 is below 118.000"},
        {"117.99", "117.99 has no key"},
        {"136.980", "136.980 is above 136.975, the highest frequency that reaches a key: it would reach Kestrune as 136.98"},
        {"136.990", "136.990 is above 136.975"},
        {"136.995", "136.995 is above 136.975"},
        {"137.000", "137.000 is above 136.975"},
        {"136.98", "136.98 has no key"},
        {"123.4550", "123.4550 has 4 decimals"},
        {"123.45500", "123.45500 has 5 decimals"},
        {"123.470", "123.470 is not a channel"},
        {"123.445", "123.445 is not a channel"},
        {"123.420", "123.420 is not a channel"},
        {"123.495", "123.495 is not a channel"},
        {"123.451", "123.451 is not a channel"},
        {"123.4a5", "\"123.4a5\" is not a frequency"},
        {"tower", "\"tower\" is not a frequency"},
        {"123,455", "\"123,455\" is not a frequency"},
        {"-123.455", "\"-123.455\" is not a frequency"},
        {" 123.455", "\" 123.455\" is not a frequency"},
        {"123.4", "123.4 is not a frequency"},
        {"123.", "\"123.\" is not a frequency"},
        {"0123.45", "0123.45 is not a frequency"},
        {"", "\"\" is not a frequency"},
    };
    for (const Case& c : cases) {
        FrequencyReading reading = ReadFrequencyOrKey(c.Text);
        EXPECT_EQ(reading.Key, "") << c.Text;
        // Compares only as many characters as the expected start has; a shorter or empty problem
        // does not match.
        EXPECT_EQ(reading.Problem.compare(0, std::string(c.ProblemStart).size(), c.ProblemStart), 0)
            << c.Text << ": " << reading.Problem;
    }
}

TEST(DialledFrequency, ListsWhatReachesAKey)
{
    // Each key has two candidates, with 0 or 5 as the third decimal. For 123.42 only 123.425 is a
    // channel, for 123.44 only 123.440, and for 123.45 both are, one in each list. A key out of
    // range or without its point gives two empty lists.
    struct Case {
        const char* Key;
        std::vector<std::string> Channels25kHz;
        std::vector<std::string> Names833;
    } cases[] = {
        {"123.45", {"123.450"}, {"123.455"}},
        {"123.47", {"123.475"}, {}},
        {"123.46", {}, {"123.460", "123.465"}},
        {"123.44", {}, {"123.440"}},
        {"123.42", {"123.425"}, {}},
        {"118.00", {"118.000"}, {"118.005"}},
        {"136.97", {"136.975"}, {}},
        {"136.98", {}, {}},
        {"12345", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dialled25kHzChannels(c.Key), c.Channels25kHz) << c.Key;
        EXPECT_EQ(Dialled833ChannelNames(c.Key), c.Names833) << c.Key;
    }
}

TEST(DialledFrequency, EveryNameReachesTheKeyThatListsIt)
{
    int keys = 0;
    // Counts in whole hundredths, so no rounding error can skip or repeat a key: 11800 becomes
    // "118.00" and 13697 becomes "136.97".
    for (int tens = 11800; tens <= 13697; ++tens) {
        char key[8];
        std::snprintf(key, sizeof key, "%d.%02d", tens / 100, tens % 100);
        std::vector<std::string> names = Dialled25kHzChannels(key);
        std::vector<std::string> more = Dialled833ChannelNames(key);
        // Both lists together must be enough to reach every key; either one alone is empty for
        // some keys.
        names.insert(names.end(), more.begin(), more.end());
        EXPECT_FALSE(names.empty()) << key << " is reached by no dialled frequency";
        for (const std::string& name : names) {
            FrequencyReading reading = ReadFrequencyOrKey(name);
            // The way back: each name listed for a key must be read as that same key.
            EXPECT_EQ(reading.Key, key) << name;
            // The last two of the three decimals: position 5 in "123.450" gives "50". The 25 kHz
            // channels are those that end in 00, 25, 50 or 75.
            const std::string lastTwo = name.substr(5);
            EXPECT_EQ(Is25kHzChannel(name), lastTwo == "00" || lastTwo == "25" || lastTwo == "50" || lastTwo == "75")
                << name;
        }
        ++keys;
    }
    // 13697 - 11800 + 1 = 1898, so the loop has covered the whole range.
    EXPECT_EQ(keys, 1898);
}

TEST(DialledFrequency, WhatTheListShowsBesideAKey)
{
    EXPECT_EQ(DialledFrequenciesText("123.45"), "123.450 123.455");  // an 8.33 kHz name reaches it too
    EXPECT_EQ(DialledFrequenciesText("123.47"), "123.475");
    // The remark "(8.33 kHz)" appears only if no 25 kHz channel reaches the key; 123.45 has
    // 123.450 and goes without it.
    EXPECT_EQ(DialledFrequenciesText("123.46"), "123.460 123.465 (8.33 kHz)");
    EXPECT_EQ(DialledFrequenciesText("123.44"), "123.440 (8.33 kHz)");
    EXPECT_EQ(DialledFrequenciesText("136.98"), "");
}

TEST(DialledFrequency, ComVariableDigits)
{
    // The leading 1 is dropped and the other four digits take four bits each: 123.45 gives 2, 3,
    // 4, 5 and so 0x2345.
    EXPECT_EQ(ComFrequencyBcd("123.45"), 0x2345u);
    EXPECT_EQ(ComFrequencyBcd("118.00"), 0x1800u);
    EXPECT_EQ(ComFrequencyBcd("136.97"), 0x3697u);
    // 0 stands for "no key", here one past the range and below a frequency with three decimals. No
    // valid key gives 0, since the lowest is 0x1800.
    EXPECT_EQ(ComFrequencyBcd("136.98"), 0u);
    EXPECT_EQ(ComFrequencyBcd("123.455"), 0u);
}

}  // namespace
