// A system message's inserts: filled from what is given, never left as "%1",
// and a message that needs an insert nobody gave is not taken at all.
#include <gtest/gtest.h>

#include "tools/companion/text/MessageInserts.h"

namespace {

// Checks that FillMessageInserts writes the filled text through its pointer and returns true, or
// returns false and leaves the output as it was.
TEST(MessageInserts, FillsInsertsAndUndoesEscapes)
{
    // Inserts count from 1, and a format such as !s! is dropped. %12 is the twelfth insert, not
    // the first followed by a 2. %n gives CR LF, %t a tab, %% a percent sign, and %0 ends the text
    // there. A lone % at the end stays.
    struct Case {
        const char* Text;
        std::vector<std::string> Inserts;
        const char* Expected;
    } cases[] = {
        {"Bad EXE format for %1.", {"C:\\Plain\\bad.gau"}, "Bad EXE format for C:\\Plain\\bad.gau."},
        {"%1 is not a valid Win32 application.%n", {"C:\\\xC5\x81\xC3\xB3""d\xC5\xBA\\K.gau"},
         "C:\\\xC5\x81\xC3\xB3""d\xC5\xBA\\K.gau is not a valid Win32 application.\r\n"},
        {"The %2!s! of %1!s!", {"a", "b"}, "The b of a"},
        {"Access denied.", {}, "Access denied."},
        {"100%% done%0 and this is cut", {}, "100% done"},
        {"%12 of twelve", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "twelve"}, "twelve of twelve"},
        {"tab%there", {}, "tab\there"},
        {"ends in %", {}, "ends in %"},
        {"%1%1", {"x"}, "xx"},
    };
    for (const Case& c : cases) {
        std::string filled = "untouched";
        EXPECT_TRUE(FillMessageInserts(c.Text, c.Inserts, &filled)) << c.Text;
        EXPECT_EQ(filled, c.Expected) << c.Text;
    }
}

TEST(MessageInserts, RefusesAMessageWhoseInsertIsNotGiven)
{
    struct Case {
        const char* Text;
        std::vector<std::string> Inserts;
    } cases[] = {
        {"Bad EXE format for %1.", {}},
        {"%1 and %2", {"only one"}},
        {"%99 bottles", {"one"}},
    };
    for (const Case& c : cases) {
        // The marker text shows that a refusal writes nothing: for the second row, not even the
        // half with %1 filled.
        std::string filled = "untouched";
        EXPECT_FALSE(FillMessageInserts(c.Text, c.Inserts, &filled)) << c.Text;
        EXPECT_EQ(filled, "untouched") << c.Text;
    }
}

}  // namespace
