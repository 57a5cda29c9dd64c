// The whole-output comparison the tiers share: it must fail on every kind of
// difference a line-by-line "contains" lets through.
#include <gtest/gtest.h>

#include "tests/common/WholeOutput.h"

namespace {

const char* const kExpected = "Checking {key} with {module}\nWaiting: {seconds} s\nDone\n";

std::vector<OutputPart> Parts()
{
    return {NamedText("key", "123.45"), NamedText("module", "C:\\K\\Kestrune.gau"), NamedNumber("seconds")};
}

TEST(WholeOutput, NamedPartsStandForWhatChanges)
{
    EXPECT_EQ(WholeOutputDifference("Checking 123.45 with C:\\K\\Kestrune.gau\r\nWaiting: 12 s\r\nDone\r\n",
                                    kExpected, Parts()),
              "");
}

TEST(WholeOutput, EveryOtherDifferenceFails)
{
    const char* const outputs[] = {
        "Checking 123.45 with C:\\K\\Kestrune.gau\nWaiting: 12 s\nDone\nDone\n",    // a line more
        "Checking 123.45 with C:\\K\\Kestrune.gau\nDone\n",                        // a line less
        "Checking 123.45 with C:\\K\\Kestrune.gau\nWaiting: 12 s\nDone",           // the last line end
        "Checking 123.46 with C:\\K\\Kestrune.gau\nWaiting: 12 s\nDone\n",         // another value
        "Checking 123.45 with C:\\K\\Kestrune.gau\nWaiting:  s\nDone\n",           // no number
        "Read it as ASCII\nChecking 123.45 with C:\\K\\Kestrune.gau\nWaiting: 1 s\nDone\n",
        "",
    };
    for (const char* output : outputs)
        EXPECT_NE(WholeOutputDifference(output, kExpected, Parts()), "") << output;
    EXPECT_NE(WholeOutputDifference("Checking 123.45", "Checking {nameless}"), "");
}

TEST(WholeOutput, TheDifferenceNamesTheLine)
{
    std::string difference =
        WholeOutputDifference("Checking 123.45 with C:\\K\\Kestrune.gau\nWaiting: 3 s\nFailed\n", kExpected, Parts());
    EXPECT_EQ(difference.rfind("line 3: wanted \"Done\", got \"Failed\"", 0), 0u) << difference;
}

}  // namespace
