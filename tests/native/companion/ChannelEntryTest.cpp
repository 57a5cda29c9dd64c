// The entry rules and the text format, as the companion programs share them.
#include <gtest/gtest.h>

#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/channels/TableTextFormat.h"
#include "tools/companion/text/TextEncoding.h"

#include <type_traits>

namespace {

// A text is converted once: bytes in the code page are no UTF-8 text, nor the other way round.
static_assert(!std::is_convertible<std::string, AnsiText>::value, "UTF-8 text passes for code page bytes");
// The reverse direction, so that stored bytes cannot slip unconverted into a UTF-8 message or
// file.
static_assert(!std::is_convertible<AnsiText, std::string>::value, "code page bytes pass for UTF-8 text");
// Handing AnsiToUtf8 a std::string must not compile either, because that would convert a text that
// is already UTF-8.
static_assert(!std::is_invocable<std::string (*)(const AnsiText&), std::string>::value,
              "AnsiToUtf8 takes a UTF-8 text");

// The fields at fault of an outcome's refusals.
int FieldAtFault(const Outcome& outcome)
{
    // The first message decides. The value kNoField - 1 keeps "no message at all" apart from a
    // message whose Field is kNoField, so a missing refusal cannot pass for one.
    return outcome.Messages.empty() ? kNoField - 1 : outcome.Messages.front().Field;
}

// An entry that passes every rule, as the base for tests that spoil one field. ChannelPassword
// stays empty, which the rules allow; tests that need it filled set it themselves.
ChannelEntry CompleteEntry()
{
    ChannelEntry entry;
    entry.Key = AnsiText("123.45");
    entry.Values[FieldIpAddress] = AnsiText("voice.example.org");
    entry.Values[FieldPort] = AnsiText("8767");
    entry.Values[FieldLoginName] = AnsiText("pilot");
    entry.Values[FieldPassword] = AnsiText("secret");
    entry.Values[FieldCallSign] = AnsiText("KST 123");
    entry.Values[FieldChannelName] = AnsiText("Approach");
    return entry;
}

TEST(ChannelEntryRules, KeysTheModuleCanMake)
{
    // A key is three digits, a point and two digits, from 118.00 to 136.97. The cases sit on both
    // ends, one hundredth outside each, and on the wrong length or separator.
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
    // The channel name has 32 characters, one more than its limit. "0876" is within the port range
    // as a number and is refused only for its leading zero. The colon in "host:1" would be
    // confused with the one that separates address and port.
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
        // A new entry for each case, so that the field just changed is the only one at fault and
        // must be named by the first message.
        ChannelEntry entry = CompleteEntry();
        entry.Values[c.Field] = AnsiText(c.Value);
        Outcome problem = CheckChannelEntry(entry);
        EXPECT_EQ(problem.Status, OutcomeRefused) << ChannelFieldName(c.Field) << "=" << c.Value;
        EXPECT_EQ(FieldAtFault(problem), c.FieldAtFault) << ChannelFieldName(c.Field) << "=" << c.Value;
    }
    // The key is tested apart from the table because it is a member of its own and not one of
    // Values.
    ChannelEntry badKey = CompleteEntry();
    badKey.Key = AnsiText("123.4");
    EXPECT_EQ(FieldAtFault(CheckChannelEntry(badKey)), FieldKey);
    EXPECT_TRUE(CheckChannelEntry(CompleteEntry()).Succeeded());
    EXPECT_TRUE(CheckChannelEntry(CompleteEntry()).Messages.empty());
}

// The rules' messages are UTF-8 however the values are stored: a value quoted
// is converted from the code page (1252 here: E9 is "é"), once.
TEST(ChannelEntryRules, MessagesQuoteValuesInUtf8)
{
    ChannelEntry entry = CompleteEntry();
    // The byte E9 becomes C3 A9. A second conversion would read those two bytes as two characters
    // and give C3 83 C2 A9, which the exact comparison catches.
    entry.Values[FieldPort] = AnsiText("87\xE9");
    EXPECT_EQ(CheckChannelEntry(entry).Messages.front().Text,
              "Port \"87\xC3\xA9\" is not a port number: it must be 1 to 65535, digits only, without leading zero");
    entry = CompleteEntry();
    entry.Key = AnsiText("Z\xFCrich");
    // A position of 0 means that the message starts with this text; the rest of its wording is
    // left open.
    EXPECT_EQ(CheckChannelEntry(entry).Messages.front().Text.find("key \"Z\xC3\xBCrich\" is not a channel key"), 0u);
    entry = CompleteEntry();
    // The question mark is what raises the warning; the E9 before it is a valid character of the
    // code page and does not.
    entry.Values[FieldCallSign] = AnsiText("Ren\xE9?");
    entry.Key = AnsiText("123.45");
    EXPECT_EQ(ChannelEntryWarning(entry).find("entry 123.45: CallSign holds"), 0u);
    entry.Values[FieldChannelName] = AnsiText("Z\xFCrich");
    EXPECT_EQ(ChannelEntrySummary(entry), "voice.example.org:8767, call sign Ren\xC3\xA9?, channel Z\xC3\xBCrich");
}

// Each limit stood on exactly passes, one past it is refused naming the
// field: the values' 63, the channel name's 31, address and port's 62, the
// port's 1 and 65535.
TEST(ChannelEntryRules, EachLimitMetExactlyPasses)
{
    // Address and port share one limit: 58 characters and the 4 digits of "8767" make 62, and the
    // colon between them brings the joined text to 63. In the port rows the address has only 17
    // characters, so the port's own range decides.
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
        entry.Values[FieldChannelPassword] = AnsiText("chan");
        entry.Values[c.Field] = AnsiText(c.AtLimit);
        // FirstRefusal gives an empty text when nothing is refused, and the refusal itself when
        // the test fails.
        EXPECT_EQ(FirstRefusal(CheckChannelEntry(entry)), "") << ChannelFieldName(c.Field) << " at " << c.AtLimit.size();
        // The same entry goes one step further in the same field, so the refusal can only come
        // from that step.
        entry.Values[c.Field] = AnsiText(c.PastLimit);
        Outcome problem = CheckChannelEntry(entry);
        EXPECT_EQ(FieldAtFault(problem), c.FieldAtFault) << ChannelFieldName(c.Field) << " past: " << FirstRefusal(problem);
        EXPECT_NE(FirstRefusal(problem), "") << ChannelFieldName(c.Field) << " past its limit";
    }
}

TEST(TableText, ShownBlockReadsBackUnchanged)
{
    ChannelEntry entry = CompleteEntry();
    // Blanks at the ends, quotes and the mask are the values that a plain "name = value" line
    // would lose or misread.
    entry.Values[FieldCallSign] = AnsiText(" KST 1 ");
    entry.Values[FieldChannelName] = AnsiText("\"quoted\"");
    // Here the password really is the text of the mask. It must come back as a value, with Masked
    // false, and not as a hidden password.
    entry.Values[FieldChannelPassword] = AnsiText(PasswordMask);
    entry.Values[FieldLoginName] = AnsiText("Ren\xE9");  // the block is UTF-8, the entry in the code page
    // With true the block carries the passwords themselves; otherwise they could not be compared
    // below.
    TableText text = ParseTableText(FormatTableBlock(entry, true));
    // ASSERT rather than EXPECT, because the lines below index Blocks[0], which must exist.
    ASSERT_TRUE(text.Errors.empty()) << text.Errors[0].Message;
    ASSERT_EQ(text.Blocks.size(), 1u);
    EXPECT_EQ(text.Blocks[0].Key, AnsiToUtf8(entry.Key));
    EXPECT_EQ(text.Blocks[0].Values[FieldLoginName], "Ren\xC3\xA9");
    for (int field = 0; field < ChannelFieldCount; ++field) {
        AnsiText back;
        // Utf8ToAnsi reports a problem as text, so an empty result means success. The parsed block
        // holds UTF-8, and only after this step can it be compared with the stored bytes.
        EXPECT_EQ(Utf8ToAnsi(text.Blocks[0].Values[field], &back), "") << ChannelFieldName(field);
        EXPECT_EQ(back, entry.Values[field]) << ChannelFieldName(field);
        EXPECT_FALSE(text.Blocks[0].Masked[field]) << ChannelFieldName(field);
    }
}

// Every value the text format could change on its way back: blanks and tabs
// at either end, quotes, the mask, comment and separator characters; each in
// every field, so that no field is written without the quotes it needs.
TEST(TableText, AwkwardValuesReadBackUnchangedInEveryField)
{
    // Values that already have quotes at both ends are the hardest: unless the writer adds its own
    // pair, the reader would take theirs for the delimiters and strip them.
    const char* const values[] = {"Tower ", " Tower", "\tTower", "Tower\t", " ", "\"", "\"\"", "\"Tower\"",
                                  "\" Tower \"", "\"Tower", "Tower\"", "a = b", "# not a comment", "[123.45]",
                                  "********", "\"********\"", "x #"};
    for (int field = 0; field < ChannelFieldCount; ++field)
        for (const char* value : values) {
            ChannelEntry entry = CompleteEntry();
            // The rules are not applied here, so even the port takes these texts: the format must
            // keep any value, valid or not.
            entry.Values[field] = AnsiText(value);
            TableText text = ParseTableText(FormatTableBlock(entry, true));
            ASSERT_TRUE(text.Errors.empty()) << ChannelFieldName(field) << "=" << value;
            ASSERT_EQ(text.Blocks.size(), 1u) << ChannelFieldName(field) << "=" << value;
            // Compared without conversion, since these values are plain ASCII and have the same
            // bytes in UTF-8 and in the code page.
            EXPECT_EQ(text.Blocks[0].Values[field], value) << ChannelFieldName(field);
            EXPECT_FALSE(text.Blocks[0].Masked[field]) << ChannelFieldName(field) << "=" << value;
        }
}

// No control character is stored in any field: every one below the blank and DEL.
TEST(ChannelEntryRules, EveryControlCharacterInEveryFieldIsRefused)
{
    for (int field = 0; field < ChannelFieldCount; ++field)
        for (int control = 0; control <= 0x7F; control = control == 0x1F ? 0x7F : control + 1) {
            ChannelEntry entry = CompleteEntry();
            entry.Values[FieldChannelPassword] = AnsiText("chan");
            // The character stands in the middle, where trimming the ends could not remove it.
            // std::string(1, c) also keeps a NUL, at which a C string would end and leave a
            // harmless text.
            entry.Values[field] = AnsiText((field == FieldPort ? "87" : "K") +
                                           std::string(1, static_cast<char>(control)) +
                                           (field == FieldPort ? "67" : "ST"));
            Outcome problem = CheckChannelEntry(entry);
            EXPECT_EQ(FieldAtFault(problem), field) << ChannelFieldName(field) << " with " << control << ": "
                                                    << FirstRefusal(problem);
            EXPECT_NE(FirstRefusal(problem), "") << ChannelFieldName(field) << " with " << control;
        }
}

TEST(TableText, TwoHeadersThatReachOneKeyAreOneKeyTwice)
{
    // Both frequencies are cut to two decimals and meet in 123.45. Without this error the second
    // block could replace the first unnoticed.
    TableText text = ParseTableText("[123.450]\n[123.455]\n");
    ASSERT_EQ(text.Errors.size(), 1u);
    EXPECT_EQ(text.Errors[0].Line, 2);
    EXPECT_NE(text.Errors[0].Message.find("the key 123.45 is given twice; first at line 1"), std::string::npos)
        << text.Errors[0].Message;
    // The duplicate block is still in the list, and Dialled keeps the header as typed, before it
    // was cut to the key.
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
        // A refused header also makes a block, marked Broken, so there is one block in every case.
        ASSERT_EQ(text.Blocks.size(), 1u) << c.Text;
        EXPECT_EQ(text.Blocks[0].Broken, c.Key == nullptr) << c.Text;
        // Only an accepted header has a key to compare.
        if (c.Key) {
            EXPECT_EQ(text.Blocks[0].Key, c.Key);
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
    EXPECT_EQ(text.Blocks[0].Values[FieldPort], "1");
    EXPECT_EQ(text.Blocks[1].Values[FieldPort], "2");
    ASSERT_EQ(text.Errors.size(), 1u);
    EXPECT_EQ(text.Errors[0].Line, 3);
}

TEST(ChannelEntryRules, OneWarningListsEveryFieldWithAQuestionMark)
{
    // The cases cover the three forms of the list: one name with "holds", two joined by "and", and
    // three with a comma before the "and".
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
        entry.Values[FieldLoginName] = AnsiText(c.Login);
        entry.Values[FieldPassword] = AnsiText(c.Password);
        entry.Values[FieldCallSign] = AnsiText(c.CallSign);
        std::string warning = ChannelEntryWarning(entry);
        // The empty case needs an exact comparison, because find("") returns 0 for every text and
        // would let any warning pass.
        if (*c.Expected == '\0') {
            EXPECT_EQ(warning, "");
        } else {
            EXPECT_EQ(warning.find(c.Expected), 0u) << warning;
            // The warning names the Password field but must not quote its value.
            EXPECT_EQ(warning.find("se?ret"), std::string::npos) << warning;
        }
    }
}

}  // namespace
