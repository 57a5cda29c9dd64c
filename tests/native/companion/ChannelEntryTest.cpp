// The entry rules and the text format, as the companion programs share them.
#include <gtest/gtest.h>

#include "tools/companion/ChannelEntry.h"
#include "tools/companion/TextFormat.h"

namespace {

ChannelEntry CompleteEntry()
{
    ChannelEntry entry;
    entry.Key = "123.45";
    entry.Values[FieldIpAddress] = "voice.example.org";
    entry.Values[FieldPort] = "8767";
    entry.Values[FieldLoginName] = "pilot";
    entry.Values[FieldPassword] = "secret";
    entry.Values[FieldCallSign] = "KST 123";
    entry.Values[FieldChannelName] = "Approach";
    return entry;
}

TEST(ChannelEntryRules, KeysTheModuleCanMake)
{
    struct Case {
        const char* Key;
        bool Valid;
    } cases[] = {{"118.00", true}, {"136.97", true}, {"123.45", true}, {"117.99", false},
                 {"136.98", false}, {"123.4", false}, {"123.456", false}, {" 23.45", false},
                 {"123,45", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsChannelKey(c.Key), c.Valid) << c.Key;
}

TEST(ChannelEntryRules, EachRuleNamesTheField)
{
    struct Case {
        int Field;
        const char* Value;
        int FieldAtFault;
    } cases[] = {
        {FieldIpAddress, "", FieldIpAddress},
        {FieldIpAddress, "host:1", FieldIpAddress},
        {FieldPort, "0", FieldPort},
        {FieldPort, "65536", FieldPort},
        {FieldPort, "0876", FieldPort},
        {FieldCallSign, "", FieldCallSign},
        {FieldChannelName, "12345678901234567890123456789012", FieldChannelName},
        {FieldLoginName, "tab\there", FieldLoginName},
    };
    for (const Case& c : cases) {
        ChannelEntry entry = CompleteEntry();
        entry.Values[c.Field] = c.Value;
        EntryProblem problem = CheckChannelEntry(entry);
        EXPECT_FALSE(problem.Message.empty()) << ChannelFieldName(c.Field) << "=" << c.Value;
        EXPECT_EQ(problem.Field, c.FieldAtFault) << ChannelFieldName(c.Field) << "=" << c.Value;
    }
    EXPECT_TRUE(CheckChannelEntry(CompleteEntry()).Message.empty());
}

TEST(TableText, ShownBlockReadsBackUnchanged)
{
    ChannelEntry entry = CompleteEntry();
    entry.Values[FieldCallSign] = " KST 1 ";
    entry.Values[FieldChannelName] = "\"quoted\"";
    entry.Values[FieldChannelPassword] = PasswordMask;
    TableText text = ParseTableText(FormatTableBlock(entry, true), "table.txt");
    ASSERT_TRUE(text.Errors.empty()) << text.Errors[0];
    ASSERT_EQ(text.Blocks.size(), 1u);
    EXPECT_EQ(text.Blocks[0].Entry.Key, entry.Key);
    for (int field = 0; field < ChannelFieldCount; ++field) {
        EXPECT_EQ(text.Blocks[0].Entry.Values[field], entry.Values[field]) << ChannelFieldName(field);
        EXPECT_FALSE(text.Blocks[0].Masked[field]) << ChannelFieldName(field);
    }
}

}  // namespace
