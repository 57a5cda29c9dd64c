// The advice table: which row explains which tuner text, and the README's
// troubleshooting section made from it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/companion/check/CheckAdvice.h"
#include "tools/companion/console/ConsoleWording.h"
#include "tools/setup/WindowWording.h"

namespace {

TEST(CheckAdvice, EachTextFindsItsRow)
{
    // A specific row must win over a general one: "IP:TooLong 70" finds the TooLong row and not
    // the one for "IP:...", and "(Tower)(Tower)" not the general row for -6. The "Status: " prefix
    // is optional. "Power-Connectedness" shows that the connected text must match whole, not just
    // at its start.
    struct Case {
        const char* Status;
        const char* Shown;
    } cases[] = {
        {"Status: Power-Connected", "`Power-Connected`"},
        {"Power-Connected", "`Power-Connected`"},
        {"Status: Power Off", "`Power Off`"},
        {"Status: Power-D:(-1)Msg:F:3698", "`Power-D:(-1)Msg:F:...`"},
        {"Status: Power-D:(-2)Msg:ROK:2", "`Power-D:(-2)Msg:ROK:2`"},
        {"Status: Power-D:(-2)Msg:ROK:5", "`Power-D:(-2)Msg:ROK:2`"},
        {"Status: Power-D:(-2)Msg:NN:2 0 ()", "`Power-D:(-2)Msg:IP:...`, `P:...`, `LN:...`, `PW:...`, `NN:...`, "
                                             "`CN:...`, `CP:...`"},
        {"Status: Power-D:(-2)Msg:IP:TooLong 70", "`Power-D:(-2)Msg:IP:TooLong N`"},
        {"Status: Power-D:(-2)Msg:LN:Corrupt", "`Power-D:(-2)Msg:LN:Corrupt`"},
        {"Status: Power-D:(-3)Msg:TSRemote.dll", "`Power-D:(-3)Msg:TSRemote.dll`"},
        {"Status: Power-D:(-3)Msg:GetServerInfo", "`Power-D:(-3)Msg:tsrConnect`, `GetServerInfo`, ..."},
        {"Status: Power-D:(-5)Msg:Check", "`Power-D:(-5)Msg:Check`"},
        {"Status: Power-D:(-5)Msg:None", "`Power-D:(-5)Msg:None`"},
        {"Status: Power-D:(-6)Msg:(Tower)(Tower)", "`Power-D:(-6)Msg:(Tower)(Tower)`"},
        {"Status: Power-D:(-6)Msg:ID:5", "`Power-D:(-6)Msg:...`"},
        {"Status: ", "`Status: ` (empty)"},
        {"", "`Status: ` (empty)"},
        {"Status: Power-Connectedness", "anything else"},
        {"something new", "anything else"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FindAdvice(c.Status).Shown, c.Shown) << c.Status;
}

TEST(CheckAdvice, OnlyTheConnectedTextIsSuccess)
{
    EXPECT_TRUE(IsConnectedStatus("Status: Power-Connected"));
    EXPECT_TRUE(IsConnectedStatus("Power-Connected"));
    // One trailing blank is enough to fail: the comparison is exact after the prefix.
    EXPECT_FALSE(IsConnectedStatus("Status: Power-Connected "));
    EXPECT_FALSE(IsConnectedStatus("Status: Power-D:(-2)Msg:ROK:2"));
    EXPECT_FALSE(IsConnectedStatus("Status: "));
}

// The table rows of the README section that starts with `heading`.
std::string ReadmeTable(const std::string& heading)
{
    // If the file cannot be opened, the first getline fails and the table comes back empty.
    std::ifstream readme(KESTRUNE_README);
    std::string line, table;
    bool inSection = false;
    while (std::getline(readme, line)) {
        // Any line that starts with "#" ends the section, including a deeper heading, and the
        // whole line must equal `heading` for a section to begin.
        if (line.compare(0, 1, "#") == 0)
            inSection = line == heading;
        else if (inSection && line.compare(0, 1, "|") == 0)
            table += line + "\n";
    }
    return table;
}

TEST(CheckAdvice, TheReadmeShowsTheTable)
{
    // Compared character by character, header and separator rows included. A change to the advice
    // table therefore needs the same change in the README; the failure message prints the text to
    // paste.
    EXPECT_EQ(ReadmeTable("### Troubleshooting"), AdviceMarkdownTable(FaceConsole))
        << "README.md's troubleshooting table must be, exactly:\n" << AdviceMarkdownTable(FaceConsole);
}

}  // namespace
