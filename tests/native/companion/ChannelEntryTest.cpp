// The entry rules and the text format, as the companion programs share them.
#include <gtest/gtest.h>

#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/channels/TableTextFormat.h"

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

// Each limit stood on exactly passes, one past it is refused naming the
// field: the values' 63, the channel name's 31, address and port's 62, the
// port's 1 and 65535.
TEST(ChannelEntryRules, EachLimitMetExactlyPasses)
{
    struct Case {
        int Field;
        std::string AtLimit;
        std::string PastLimit;
        int FieldAtFault;
    } cases[] = {
        {FieldLoginName, std::string(63, 'l'), std::string(64, 'l'), FieldLoginName},
        {FieldPassword, std::string(63, 'p'), std::string(64, 'p'), FieldPassword},
        {FieldCallSign, std::string(63, 'c'), std::string(64, 'c'), FieldCallSign},
        {FieldChannelPassword, std::string(63, 'q'), std::string(64, 'q'), FieldChannelPassword},
        {FieldChannelName, std::string(31, 'n'), std::string(32, 'n'), FieldChannelName},
        {FieldIpAddress, std::string(58, 'a'), std::string(59, 'a'), FieldIpAddress},  // with the port's 4 digits
        {FieldPort, "65535", "65536", FieldPort},
        {FieldPort, "1", "0", FieldPort},
    };
    for (const Case& c : cases) {
        ChannelEntry entry = CompleteEntry();
        entry.Values[FieldChannelPassword] = "chan";
        entry.Values[c.Field] = c.AtLimit;
        EXPECT_EQ(CheckChannelEntry(entry).Message, "") << ChannelFieldName(c.Field) << " at " << c.AtLimit.size();
        entry.Values[c.Field] = c.PastLimit;
        EntryProblem problem = CheckChannelEntry(entry);
        EXPECT_EQ(problem.Field, c.FieldAtFault) << ChannelFieldName(c.Field) << " past: " << problem.Message;
        EXPECT_NE(problem.Message, "") << ChannelFieldName(c.Field) << " past its limit";
    }
}

TEST(TableText, ShownBlockReadsBackUnchanged)
{
    ChannelEntry entry = CompleteEntry();
    entry.Values[FieldCallSign] = " KST 1 ";
    entry.Values[FieldChannelName] = "\"quoted\"";
    entry.Values[FieldChannelPassword] = PasswordMask;
    TableText text = ParseTableText(FormatTableBlock(entry, true));
    ASSERT_TRUE(text.Errors.empty()) << text.Errors[0].Message;
    ASSERT_EQ(text.Blocks.size(), 1u);
    EXPECT_EQ(text.Blocks[0].Entry.Key, entry.Key);
    for (int field = 0; field < ChannelFieldCount; ++field) {
        EXPECT_EQ(text.Blocks[0].Entry.Values[field], entry.Values[field]) << ChannelFieldName(field);
        EXPECT_FALSE(text.Blocks[0].Masked[field]) << ChannelFieldName(field);
    }
}

// Every value the text format could change on its way back: blanks and tabs
// at either end, quotes, the mask, comment and separator characters; each in
// every field, so that no field is written without the quotes it needs.
TEST(TableText, AwkwardValuesReadBackUnchangedInEveryField)
{
    const char* const values[] = {"Tower ", " Tower", "\tTower", "Tower\t", " ", "\"", "\"\"", "\"Tower\"",
                                  "\" Tower \"", "\"Tower", "Tower\"", "a = b", "# not a comment", "[123.45]",
                                  "********", "\"********\"", "x #"};
    for (int field = 0; field < ChannelFieldCount; ++field)
        for (const char* value : values) {
            ChannelEntry entry = CompleteEntry();
            entry.Values[field] = value;
            TableText text = ParseTableText(FormatTableBlock(entry, true));
            ASSERT_TRUE(text.Errors.empty()) << ChannelFieldName(field) << "=" << value;
            ASSERT_EQ(text.Blocks.size(), 1u) << ChannelFieldName(field) << "=" << value;
            EXPECT_EQ(text.Blocks[0].Entry.Values[field], value) << ChannelFieldName(field);
            EXPECT_FALSE(text.Blocks[0].Masked[field]) << ChannelFieldName(field) << "=" << value;
        }
}

// No control character is stored in any field: every one below the blank and DEL.
TEST(ChannelEntryRules, EveryControlCharacterInEveryFieldIsRefused)
{
    for (int field = 0; field < ChannelFieldCount; ++field)
        for (int control = 0; control <= 0x7F; control = control == 0x1F ? 0x7F : control + 1) {
            ChannelEntry entry = CompleteEntry();
            entry.Values[FieldChannelPassword] = "chan";
            entry.Values[field] = (field == FieldPort ? "87" : "K") + std::string(1, static_cast<char>(control)) +
                                  (field == FieldPort ? "67" : "ST");
            EntryProblem problem = CheckChannelEntry(entry);
            EXPECT_EQ(problem.Field, field) << ChannelFieldName(field) << " with " << control << ": " << problem.Message;
            EXPECT_NE(problem.Message, "") << ChannelFieldName(field) << " with " << control;
        }
}

TEST(TableText, TwoHeadersThatReachOneKeyAreOneKeyTwice)
{
    TableText text = ParseTableText("[123.450]\n[123.455]\n");
    ASSERT_EQ(text.Errors.size(), 1u);
    EXPECT_EQ(text.Errors[0].Line, 2);
    EXPECT_NE(text.Errors[0].Message.find("the key 123.45 is given twice; first at line 1"), std::string::npos)
        << text.Errors[0].Message;
    EXPECT_EQ(text.Blocks[1].Dialled, "123.455");
}

TEST(TableText, HeadersTakeACommentAndNameTheirFaults)
{
    struct Case {
        const char* Text;
        const char* Key;    // nullptr: the header is refused
        int ErrorLine;      // 0: no error
        const char* Error;  // part of the error
    } cases[] = {
        {"[123.45]\n", "123.45", 0, nullptr},
        {"  [ 123.45 ]  \n", "123.45", 0, nullptr},
        {"[123.45]  # Tower\n", "123.45", 0, nullptr},
        {"[123.45]#Tower\n", "123.45", 0, nullptr},
        {"# heading\n[123.45\n", nullptr, 2, "no closing \"]\""},
        {"[123.45] Tower\n", nullptr, 1, "text after the header"},
        // A frequency as dialled is the key it reaches, as add takes it.
        {"[123.455]\n", "123.45", 0, nullptr},
        {"[123.450]  # Tower\n", "123.45", 0, nullptr},
        {"[123.470]\n", nullptr, 1, "123.470 is not a channel"},
        {"[136.980]\n", nullptr, 1, "above 136.975"},
        // A key the module cannot make is the import's to refuse, with its rules.
        {"[123.4]\n", "123.4", 0, nullptr},
    };
    for (const Case& c : cases) {
        TableText text = ParseTableText(c.Text);
        ASSERT_EQ(text.Blocks.size(), 1u) << c.Text;
        EXPECT_EQ(text.Blocks[0].Broken, c.Key == nullptr) << c.Text;
        if (c.Key) {
            EXPECT_EQ(text.Blocks[0].Entry.Key, c.Key);
        }
        ASSERT_EQ(text.Errors.size(), c.ErrorLine ? 1u : 0u) << c.Text;
        if (c.ErrorLine) {
            EXPECT_EQ(text.Errors[0].Line, c.ErrorLine);
            EXPECT_NE(text.Errors[0].Message.find(c.Error), std::string::npos) << text.Errors[0].Message;
        }
    }
}

TEST(TableText, ABrokenHeaderKeepsItsLinesFromTheBlockBefore)
{
    TableText text = ParseTableText("[123.45]\nPort = 1\n[123.50\nPort = 2\n");
    ASSERT_EQ(text.Blocks.size(), 2u);
    EXPECT_EQ(text.Blocks[0].Entry.Values[FieldPort], "1");
    EXPECT_EQ(text.Blocks[1].Entry.Values[FieldPort], "2");
    ASSERT_EQ(text.Errors.size(), 1u);
    EXPECT_EQ(text.Errors[0].Line, 3);
}

TEST(ChannelEntryRules, OneWarningListsEveryFieldWithAQuestionMark)
{
    struct Case {
        const char* Login;
        const char* Password;
        const char* CallSign;
        const char* Expected;  // "" for no warning
    } cases[] = {
        {"pilot", "secret", "KST", ""},
        {"pilot", "se?ret", "KST", "entry 123.45: Password holds a \"?\""},
        {"", "", "K?T", "entry 123.45: CallSign holds a \"?\""},
        {"pi?ot", "se?ret", "K?T", "entry 123.45: LoginName, Password and CallSign hold a \"?\""},
        {"pi?ot", "secret", "K?T", "entry 123.45: LoginName and CallSign hold a \"?\""},
    };
    for (const Case& c : cases) {
        ChannelEntry entry = CompleteEntry();
        entry.Values[FieldLoginName] = c.Login;
        entry.Values[FieldPassword] = c.Password;
        entry.Values[FieldCallSign] = c.CallSign;
        std::string warning = ChannelEntryWarning(entry);
        if (*c.Expected == '\0') {
            EXPECT_EQ(warning, "");
        } else {
            EXPECT_EQ(warning.find(c.Expected), 0u) << warning;
            EXPECT_EQ(warning.find("se?ret"), std::string::npos) << warning;
        }
    }
}

}  // namespace
