// The conventions every companion program shares: help and version
// requests, the version text and the one number rule.
#include <gtest/gtest.h>

#include <climits>

#include "tools/companion/console/ProgramConventions.h"

namespace {

// Calls the shared command-line helpers directly and checks their results, without starting a
// program. Request spellings and version text come first, then the order in which AnswerBeforeWork
// weighs a bad line, help and version, and last the number parser and the wording of its refusal.
// Help, version and number checks mostly run on narrow and wide strings alike, since both
// overloads must agree. The tests share no state, so they can run in any order.
TEST(ProgramConventions, HelpAndVersionAreRecognisedOnlyAsSpelled)
{
    struct Case {
        const char* Argument;
        bool Help;
        bool Version;
    } cases[] = {{"--help", true, false}, {"-h", true, false},      {"/?", true, false},
                 {"--version", false, true}, {"help", false, false}, {"-help", false, false},
                 {"--HELP", false, false},  {"/h", false, false},    {"-h ", false, false},
                 {"--version=1", false, false}, {"-v", false, false}, {"", false, false}};
    for (const Case& c : cases) {
        std::string narrow = c.Argument;
        // Widening char by char keeps the spelling only because every case is ASCII. A case with a
        // byte above 0x7F would need a real conversion.
        std::wstring wide(narrow.begin(), narrow.end());
        EXPECT_EQ(IsHelpRequest(narrow), c.Help) << narrow;
        EXPECT_EQ(IsHelpRequest(wide), c.Help) << narrow;
        EXPECT_EQ(IsVersionRequest(narrow), c.Version) << narrow;
        EXPECT_EQ(IsVersionRequest(wide), c.Version) << narrow;
    }
    // A wide character whose low byte is '?' is not the ASCII spelling.
    EXPECT_FALSE(IsHelpRequest(std::wstring(L"/\u013F")));
}

TEST(ProgramConventions, VersionComesFromTheProject)
{
    // Comparing with the macro instead of a literal means a new version number needs no edit here.
    EXPECT_STREQ(KestruneVersion(), PROJECT_VERSION_TEXT);
    EXPECT_EQ(VersionLine("kestrune-lamp"), std::string("kestrune-lamp ") + PROJECT_VERSION_TEXT);
}

TEST(ProgramConventions, AnswersBeforeWorkPutABadLineFirstAndOnStandardError)
{
    const std::string usage = "usage: kestrune-lamp N\n";
    const std::string help = usage + "more\n";
    // Both request flags are set as well, so this shows that a problem text outranks them. The
    // usage goes to Errors and Output stays empty, so a reader of standard output gets nothing.
    ProgramAnswer bad = AnswerBeforeWork("kestrune-lamp", "no value", true, true, usage, help);
    EXPECT_TRUE(bad.Given);
    EXPECT_EQ(bad.ExitCode, ExitBadArguments);
    EXPECT_EQ(bad.Errors, "kestrune-lamp: no value\n" + usage);
    EXPECT_EQ(bad.Output, "");

    // An empty problem text means the line was good. With both flags still set, help wins over
    // version.
    ProgramAnswer asked = AnswerBeforeWork("kestrune-lamp", "", true, true, usage, help);
    EXPECT_TRUE(asked.Given && asked.ExitCode == ExitSuccess && asked.Errors.empty());
    EXPECT_EQ(asked.Output, help);

    ProgramAnswer version = AnswerBeforeWork("kestrune-lamp", "", false, true, usage, help);
    EXPECT_TRUE(version.Given && version.ExitCode == ExitSuccess && version.Errors.empty());
    EXPECT_EQ(version.Output, VersionLine("kestrune-lamp") + "\n");

    // With no problem and no request, Given is false, so there is no answer to print.
    EXPECT_FALSE(AnswerBeforeWork("kestrune-lamp", "", false, false, usage, help).Given);
}

TEST(ProgramConventions, WholeNumbersTakeDigitsOnlyWithinTheBounds)
{
    struct Case {
        const char* Text;
        // Both bounds are inclusive: from 0 to 3, "3" is accepted and "4" refused.
        long long Lowest, Highest;
        bool Accepted;
        // Not read when Accepted is false, so refused rows just hold 0.
        long long Value;
    } cases[] = {
        {"0", 0, 3, true, 0},
        {"3", 0, 3, true, 3},
        {"4", 0, 3, false, 0},
        {"-1", 0, 3, false, 0},
        {"-1", -5, 5, true, -1},
        {"007", 0, 10, true, 7},
        {" 1", 0, 3, false, 0},
        {"1 ", 0, 3, false, 0},
        {"\t1", 0, 3, false, 0},
        {"+1", 0, 3, false, 0},
        {"- 1", -5, 5, false, 0},
        {"--1", -5, 5, false, 0},
        {"-", -5, 5, false, 0},
        {"", 0, 3, false, 0},
        {"1e2", 0, 1000, false, 0},
        {"0x1", 0, 1000, false, 0},
        {"1.0", 0, 3, false, 0},
        {"2147483647", INT_MIN, INT_MAX, true, INT_MAX},
        {"-2147483648", INT_MIN, INT_MAX, true, INT_MIN},
        {"2147483648", INT_MIN, INT_MAX, false, 0},
        {"-2147483649", INT_MIN, INT_MAX, false, 0},
        {"9223372036854775807", LLONG_MIN, LLONG_MAX, true, LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN, LLONG_MAX, true, LLONG_MIN},
        {"9223372036854775808", LLONG_MIN, LLONG_MAX, false, 0},
        {"99999999999999999999999999999999", LLONG_MIN, LLONG_MAX, false, 0},
        {"65535", 1, 65535, true, 65535},
        {"0", 1, 65535, false, 0},
    };
    for (const Case& c : cases) {
        // No row expects 0x5EED, so it exposes both a refusal that writes to value and an
        // acceptance that forgets to.
        long long value = 0x5EED;
        bool accepted = ParseWholeNumber(std::string(c.Text), c.Lowest, c.Highest, value);
        EXPECT_EQ(accepted, c.Accepted) << '"' << c.Text << '"';
        EXPECT_EQ(value, c.Accepted ? c.Value : 0x5EED) << '"' << c.Text << "\": changed when refused";

        std::string narrow = c.Text;
        long long wideValue = 0x5EED;
        EXPECT_EQ(ParseWholeNumber(std::wstring(narrow.begin(), narrow.end()), c.Lowest, c.Highest, wideValue),
                  c.Accepted)
            << "wide \"" << c.Text << '"';
        // Holds for refusals too: after "4" with bounds 0 to 3, both variables must still be
        // 0x5EED.
        EXPECT_EQ(wideValue, value) << "wide \"" << c.Text << '"';
    }
}

TEST(ProgramConventions, OtherDigitsAndBlanksAreNotDigits)
{
    // The bounds used below, -10 to 1000, would admit 123, 1 and -1, so a refusal can only come
    // from the characters, not the range.
    long long value = 0;
    const wchar_t* refused[] = {L"\uFF11\uFF12\uFF13",  // fullwidth 123
                                L"\u0661",              // Arabic-Indic one
                                L"\u00A01",             // no-break space before
                                L"1\u3000",             // ideographic space after
                                L"\u22121"};            // minus sign, not hyphen-minus
    for (const wchar_t* text : refused)
        EXPECT_FALSE(ParseWholeNumber(std::wstring(text), -10, 1000, value)) << static_cast<int>(text[0]);
}

TEST(ProgramConventions, RefusedNumberMessageGivesTheBounds)
{
    // The quotes in the message make the leading blank visible.
    EXPECT_EQ(WholeNumberProblem(" 2", 0, 3), "\" 2\" is not a whole number from 0 to 3");
}

}  // namespace
