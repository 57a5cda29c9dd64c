// Shared channel lists: the identity lines left out of a block, and which
// identity an imported entry keeps.
#include <gtest/gtest.h>

#include "tools/companion/channels/SharedChannelList.h"
#include "tools/companion/channels/TableTextFormat.h"
#include "tools/companion/console/ConsoleWording.h"

namespace {

// Builds channel entries from plain strings, then checks them in two ways. One test writes an
// entry as a shared block and parses it back; the other runs KeepIdentity on an imported entry and
// checks which source each identity field came from.
ChannelEntry Entry(const char* login, const char* password, const char* callSign, const char* channelPassword)
{
    ChannelEntry entry;
    entry.Key = AnsiText("121.50");
    // Listed in field index order, because the loop copies by position. A new field needs its
    // string at the same place, or the loop reads past the end.
    const char* values[] = {"event.example.org", "8767", login, password, callSign, "Tower", channelPassword};
    for (int field = 0; field < ChannelFieldCount; ++field)
        entry.Values[field] = AnsiText(values[field]);
    return entry;
}

TEST(SharedChannelList, ABlockWithoutIdentityParsesBackToServerPortAndChannel)
{
    std::string block = FormatSharedTableBlock(Entry("org", "Secret", "ORG1", "TowerPw"));
    // All four identity values were filled in, so their lines are missing because they are left
    // out, not because they were empty.
    EXPECT_EQ("[121.50]\nIpAddress = event.example.org\nPort = 8767\nChannelName = Tower\n", block);
    TableText parsed = ParseTableText(SharedTableTextHeading(FaceConsole) + "\n" + block);
    ASSERT_TRUE(parsed.Errors.empty());
    // Must be an ASSERT, since Blocks[0] is read next.
    ASSERT_EQ(1u, parsed.Blocks.size());
    EXPECT_EQ("Tower", parsed.Blocks[0].Values[FieldChannelName]);
    EXPECT_EQ("", parsed.Blocks[0].Values[FieldCallSign]);
}

TEST(SharedChannelList, StoredIdentityWinsElseTheNamesGivenElseTheFiles)
{
    const struct {
        const char* Label;
        bool Stored;
        const char* CallSign;
        const char* Login;
        const char* Expected[4];  // LoginName, Password, CallSign, ChannelPassword
    } cases[] = {
        {"stored", true, "NEW1", "newlogin", {"pilot", "PilotPw", "KST123", ""}},
        {"new, names given", false, "NEW1", "newlogin", {"newlogin", "FilePw", "NEW1", "FileChannelPw"}},
        {"new, no names", false, "", "", {"filelogin", "FilePw", "FILE1", "FileChannelPw"}},
    };
    // The empty channel password is deliberate: a stored blank must still replace "FileChannelPw".
    const ChannelEntry stored = Entry("pilot", "PilotPw", "KST123", "");
    // Same order as Expected, which is compared index by index.
    const int fields[] = {FieldLoginName, FieldPassword, FieldCallSign, FieldChannelPassword};
    for (const auto& c : cases) {
        // Built anew for each case because KeepIdentity changes it in place.
        ChannelEntry fromFile = Entry("filelogin", "FilePw", "FILE1", "FileChannelPw");
        fromFile.Values[FieldIpAddress] = AnsiText("new.example.org");
        // A null stored entry means the channel is new. Given names then replace the file's, while
        // both passwords still come from the file.
        KeepIdentity(&fromFile, c.Stored ? &stored : nullptr, AnsiText(c.CallSign), AnsiText(c.Login));
        // The stored entry has another address, so this shows that only identity is taken from it.
        EXPECT_EQ("new.example.org", fromFile.Values[FieldIpAddress].Bytes()) << c.Label;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.Expected[i], fromFile.Values[fields[i]].Bytes()) << c.Label << " field " << fields[i];
    }
}

}  // namespace
