/*
 * Runs ReadChannelConfig against a fake registry and compares four traces of each call: the return
 * value, LastErrorText, the ordered log of registry calls and the bytes of the outputs. A case
 * starts from a complete standard entry, then changes one value, the key or the result of a call,
 * so a difference in the traces comes from that change. Expected logs are assembled from the same
 * value order and path helpers that the rest of the tests use. The outputs are prefilled with a
 * guard byte, which lets a failure be shown to have written nothing at all.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/native/TuningTestWorld.h"
#include "tuning/ChannelConfig.h"

namespace {

// Neither zero nor ASCII, so a stray terminator or an ASCII character can't pass for an untouched
// byte.
constexpr char kGuard = '\xBD';
const std::string kKey = "123.45";

// Indexes GuardedOutputs::Fields, in the order of ReadChannelConfig's output parameters. There are
// six outputs for seven registry values because IpAddress and Port end up together in
// ServerAddress.
enum OutputField { ServerAddress, LoginName, Password, CallSign, ChannelName, ChannelPassword };

// Six 64-byte outputs, each followed by guard bytes that catch a write past it.
struct GuardedOutputs {
    // Holds char arrays only, so there is no padding and the byte-wise fill and comparisons below
    // cover exactly the text and guard bytes. A member of another type could break that.
    struct Field {
        char Text[kConfigTextSize];
        char Guard[8];
    } Fields[6];

    GuardedOutputs() { std::memset(this, kGuard, sizeof *this); }

    // Looks at the text buffers as well as the guards, so even an empty string written on failure
    // counts as a change.
    bool Untouched() const
    {
        const char* bytes = reinterpret_cast<const char*>(this);
        for (size_t i = 0; i < sizeof *this; ++i)
            if (bytes[i] != kGuard)
                return false;
        return true;
    }

    // The text and its terminator written, every other byte as before.
    bool Holds(int field, const std::string& text) const
    {
        const Field& f = Fields[field];
        // The length test comes first because it keeps memcmp inside Text. Comparing one byte more
        // than the length includes the terminator.
        if (text.size() >= sizeof f.Text || std::memcmp(f.Text, text.c_str(), text.size() + 1) != 0)
            return false;
        // Runs on through the rest of Text into Guard. For "Lobb", bytes 0 to 4 are compared above
        // and everything from byte 5 must still be the guard, so zero-filling the buffer would
        // fail too.
        for (size_t i = text.size() + 1; i < sizeof f; ++i)
            if (reinterpret_cast<const char*>(&f)[i] != kGuard)
                return false;
        return true;
    }
};

int32_t Read(GuardedOutputs& out, const std::string& key = kKey)
{
    return ReadChannelConfig(key.c_str(), out.Fields[0].Text, out.Fields[1].Text, out.Fields[2].Text,
                             out.Fields[3].Text, out.Fields[4].Text, out.Fields[5].Text);
}

// Must match the fake's log letter for letter, since the tests compare whole strings.
std::string OpenCall(const std::string& key = kKey)
{
    return "RegOpenKeyExA " + ChannelEntryPath(key) + " 3";
}

std::string CloseCall()
{
    return "RegCloseKey " + ChannelEntryPath(kKey);
}

// Open, the first `count` value reads, close.
std::vector<std::string> CallsReading(int count)
{
    std::vector<std::string> calls = {OpenCall()};
    // The 64 is the buffer size offered for each value. The count must not exceed the number of
    // names, as the index isn't checked.
    for (int i = 0; i < count; ++i)
        calls.push_back("RegQueryValueExA " + ChannelValueOrder()[i] + " 64");
    // Expected after a failed read as well, so comparing with this log also shows that the key is
    // closed on the error paths.
    calls.push_back(CloseCall());
    return calls;
}

// Position counted from 1, which equals the number of reads made when that value is the one that
// fails: Port gives 2. An unknown name gives 0.
int OrderOf(const std::string& valueName)
{
    for (size_t i = 0; i < ChannelValueOrder().size(); ++i)
        if (ChannelValueOrder()[i] == valueName)
            return static_cast<int>(i) + 1;
    return 0;
}

// Stores the bytes exactly as given, with no terminator added, and leaves the other values of the
// entry alone. That allows unterminated, empty and non-text values.
void SetRawValue(const std::string& name, DWORD type, std::vector<BYTE> data)
{
    FakeRegistryValue value;
    value.Type = type;
    value.Data = std::move(data);
    FakeWin32.RegistryKeys[ChannelEntryPath(kKey)][name] = value;
}

std::vector<BYTE> Bytes(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

class ChannelConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs once per test, so the tests that loop over a table repeat both steps for each case;
        // otherwise one case's changes would reach the next.
        ResetBeforeTuningStep();
        SetStandardChannelEntry(kKey);
    }
};

TEST_F(ChannelConfigTest, ReadsSevenValuesInOrderAndJoinsTheServerAddress)
{
    GuardedOutputs out;
    EXPECT_EQ(Read(out), 0);

    EXPECT_EQ(FakeWin32.Calls, CallsReading(7));
    EXPECT_EQ(FakeWin32.OpenKeysLeft, 0);
    EXPECT_TRUE(out.Holds(ServerAddress, "10.1.2.3:8767"));
    EXPECT_TRUE(out.Holds(LoginName, "pilot"));
    EXPECT_TRUE(out.Holds(Password, kTestPassword));
    EXPECT_TRUE(out.Holds(CallSign, "KES123"));
    EXPECT_TRUE(out.Holds(ChannelName, "Lobby"));
    EXPECT_TRUE(out.Holds(ChannelPassword, kTestChannelPassword));
    EXPECT_STREQ(LastErrorText, "None");
}

TEST_F(ChannelConfigTest, RefusedOpenReportsItsCodeAndClosesNothing)
{
    // ERROR_SUCCESS forces no failure, so the 2 comes from the missing entry itself. In the second
    // case the entry exists, so the 5 can only come from OpenFailure.
    struct {
        LONG OpenFailure;
        std::string Key;
        const char* Text;
    } cases[] = {
        {ERROR_SUCCESS, "123.50", "ROK:2"},  // no entry for the key
        {5, kKey, "ROK:5"},                  // access denied
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        ResetBeforeTuningStep();
        SetStandardChannelEntry(kKey);
        FakeWin32.OpenFailure = c.OpenFailure;
        GuardedOutputs out;

        EXPECT_EQ(Read(out, c.Key), -1);
        EXPECT_STREQ(LastErrorText, c.Text);
        EXPECT_EQ(FakeWin32.Calls, std::vector<std::string>{OpenCall(c.Key)});
        EXPECT_EQ(FakeWin32.CloseCount, 0);
        EXPECT_TRUE(out.Untouched());
    }
}

// A missing value, or one of 64 characters that does not fit with its terminator.
// The reads are the fake's, which does what Wine's RegQueryValueExA was seen to do.
TEST_F(ChannelConfigTest, FirstFailingValueIsReportedTheRestUnreadTheKeyClosed)
{
    // The texts read code, byte count, then buffer text in parentheses. A missing value leaves the
    // count at the offered 64; a too long one gives ERROR_MORE_DATA (234) and the 65 bytes needed,
    // 64 characters plus terminator. Port shows the address read before it instead of its own
    // buffer, and LoginName turns to Corrupt when the type left behind isn't REG_SZ.
    struct {
        const char* ValueName;
        bool TooLong;
        const char* Text;
        DWORD Type;  // of the value that is too long
    } cases[] = {
        {"IpAddress", false, "IP:2 64 ()", REG_SZ},
        {"Port", false, "P:2 64 (10.1.2.3)", REG_SZ},
        {"LoginName", false, "LN:Corrupt", REG_SZ},  // the read of a missing value leaves REG_NONE
        {"Password", false, "PW:2 64 ()", REG_SZ},
        {"CallSign", false, "NN:2 64 ()", REG_SZ},
        {"ChannelName", false, "CN:2 64 ()", REG_SZ},
        {"ChannelPassword", false, "CP:2 64 ()", REG_SZ},
        {"IpAddress", true, "IP:234 65 ()", REG_SZ},
        {"Port", true, "P:234 65 (10.1.2.3)", REG_SZ},
        {"LoginName", true, "LN:234 65 ()", REG_SZ},
        {"LoginName", true, "LN:Corrupt", REG_BINARY},
        {"Password", true, "PW:234 65 ()", REG_SZ},
        {"CallSign", true, "NN:234 65 ()", REG_SZ},
        {"ChannelName", true, "CN:234 65 ()", REG_SZ},
        {"ChannelPassword", true, "CP:234 65 ()", REG_SZ},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ValueName) + (c.TooLong ? " too long" : " missing") + " type " +
                     std::to_string(c.Type));
        ResetBeforeTuningStep();
        SetStandardChannelEntry(kKey);
        auto& entry = FakeWin32.RegistryKeys[ChannelEntryPath(kKey)];
        if (c.TooLong) {
            // Repeats the standard value and cuts it to 64 characters: "pilot" 13 times is 65,
            // minus one. A too long password therefore still contains the test password, which the
            // leak check below can look for. The loop needs a standard value that isn't empty.
            std::string longText;
            while (longText.size() < 64)
                longText += StandardChannelValues().at(c.ValueName);
            SetRawValue(c.ValueName, c.Type, Bytes(longText.substr(0, 64) + '\0'));
        } else {
            entry.erase(c.ValueName);
        }
        GuardedOutputs out;

        EXPECT_EQ(Read(out), -1);
        EXPECT_STREQ(LastErrorText, c.Text);
        EXPECT_EQ(FakeWin32.Calls, CallsReading(OrderOf(c.ValueName)));
        EXPECT_EQ(FakeWin32.OpenKeysLeft, 0);
        // Holds even when ChannelPassword, the last value, fails, so outputs may be written only
        // after every read has succeeded.
        EXPECT_TRUE(out.Untouched());
        ExpectNoPasswordInLastErrorText();
    }
}

// What a failed read leaves in the shared fields and its buffer decides the text.
TEST_F(ChannelConfigTest, FailureTextsShowWhatTheFailedReadLeftWithinSixtyFourBytes)
{
    // The count is printed as signed, so 0xFFFFFFFF shows as -1. Where the second member of Read
    // is false, the read stores no type and the one from Port's read remains: the same LoginName
    // failure gives "LN:13 64 (pil)" after a REG_SZ Port but Corrupt after a REG_DWORD one.
    // Password buffers stay out of the text even when the failed read filled them.
    struct {
        const char* ValueName;
        FakeScriptedRead Read;
        DWORD PortType;
        std::string Text;
    } cases[] = {
        {"IpAddress", {ERROR_MORE_DATA, true, REG_SZ, 100, Bytes(std::string(64, 'A'))}, REG_SZ,
         "IP:234 100 (" + std::string(64, 'A') + ")"},
        {"Port", {ERROR_MORE_DATA, true, REG_SZ, 64, Bytes("9999")}, REG_SZ, "P:234 64 (10.1.2.3)"},
        {"LoginName", {ERROR_MORE_DATA, true, REG_SZ, 70, Bytes("pil")}, REG_SZ, "LN:234 70 (pil)"},
        {"LoginName", {ERROR_MORE_DATA, true, 3, 70, Bytes("pil")}, REG_SZ, "LN:Corrupt"},
        {"LoginName", {13, false, 0, 64, Bytes("pil")}, REG_SZ, "LN:13 64 (pil)"},
        {"LoginName", {13, false, 0, 64, Bytes("pil")}, REG_DWORD, "LN:Corrupt"},
        {"Password", {ERROR_MORE_DATA, true, REG_SZ, 70, Bytes(kTestPassword)}, REG_SZ, "PW:234 70 ()"},
        {"CallSign", {5, true, REG_SZ, 0xFFFFFFFF, Bytes(std::string(64, 'N'))}, REG_SZ,
         "NN:5 -1 (" + std::string(64, 'N') + ")"},
        {"ChannelName", {ERROR_MORE_DATA, true, REG_SZ, 0x80000000, Bytes("Lob")}, REG_SZ,
         "CN:234 -2147483648 (Lob)"},
        {"ChannelPassword", {ERROR_MORE_DATA, true, REG_SZ, 70, Bytes(kTestChannelPassword)}, REG_SZ,
         "CP:234 70 ()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        ResetBeforeTuningStep();
        SetStandardChannelEntry(kKey);
        if (c.PortType == REG_DWORD)
            SetRawValue("Port", REG_DWORD, {0x3F, 0x22, 0, 0});
        FakeWin32.ScriptedReads[c.ValueName] = c.Read;
        GuardedOutputs out;

        EXPECT_EQ(Read(out), -1);
        EXPECT_EQ(std::string(LastErrorText), c.Text);
        EXPECT_EQ(FakeWin32.Calls, CallsReading(OrderOf(c.ValueName)));
        EXPECT_TRUE(out.Untouched());
        ExpectNoPasswordInLastErrorText();
    }
}

// The count includes a stored terminator; a value without one loses its last byte.
TEST_F(ChannelConfigTest, SuccessfulReadsAreTerminatedByTheirByteCount)
{
    // The terminator goes at the count minus one, at most at index 63. "Lobby" stored as 5 bytes
    // becomes "Lobb", a count of 500 leaves 63 characters, and a count of 0 gives an empty text. A
    // REG_DWORD Port is taken as raw bytes: 8767 is 3F 22 00 00, which reads as ?".
    struct {
        const char* Situation;
        const char* ValueName;
        DWORD Type;
        std::vector<BYTE> Data;
        bool Scripted;    // delivered by a scripted read with this count instead
        DWORD ByteCount;
        OutputField Field;
        std::string Text;
    } cases[] = {
        {"63 characters with terminator", "ChannelName", REG_SZ,
         Bytes(std::string(63, 'C') + '\0'), false, 0, ChannelName, std::string(63, 'C')},
        {"stored without terminator", "ChannelName", REG_SZ, Bytes("Lobby"), false, 0, ChannelName, "Lobb"},
        {"0 bytes", "ChannelName", REG_SZ, {}, false, 0, ChannelName, ""},
        {"empty LoginName", "LoginName", REG_SZ, {0}, false, 0, LoginName, ""},
        {"64 bytes without terminator", "CallSign", REG_SZ, Bytes(std::string(64, 'K')), true, 64,
         CallSign, std::string(63, 'K')},
        {"count beyond the buffer", "CallSign", REG_SZ, Bytes(std::string(64, 'K')), true, 500,
         CallSign, std::string(63, 'K')},
        {"count beyond the buffer, terminated early", "CallSign", REG_SZ, Bytes("KES\0zz"), true, 0xFFFFFFFF,
         CallSign, "KES"},
        {"Port as REG_DWORD 0x34333231", "Port", REG_DWORD, {'1', '2', '3', '4'}, false, 0, ServerAddress,
         "10.1.2.3:123"},
        {"Port as REG_DWORD 8767", "Port", REG_DWORD, {0x3F, 0x22, 0, 0}, false, 0, ServerAddress,
         "10.1.2.3:?\""},
        {"64 bytes without terminator, as the registry delivers them", "CallSign", REG_SZ,
         Bytes(std::string(63, 'K') + 'Z'), false, 0, CallSign, std::string(63, 'K')},
        {"LoginName as REG_DWORD", "LoginName", REG_DWORD, {'k', 'i', 't', 0}, false, 0, LoginName, "kit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Situation);
        ResetBeforeTuningStep();
        SetStandardChannelEntry(kKey);
        // A scripted read can report success with a count larger than the buffer, which stored
        // data can't produce.
        if (c.Scripted)
            FakeWin32.ScriptedReads[c.ValueName] = {ERROR_SUCCESS, true, c.Type, c.ByteCount, c.Data};
        else
            SetRawValue(c.ValueName, c.Type, c.Data);
        GuardedOutputs out;

        EXPECT_EQ(Read(out), 0);
        // Prints all 64 bytes on a mismatch, guard bytes included, without relying on a
        // terminator.
        EXPECT_TRUE(out.Holds(c.Field, c.Text)) << std::string(out.Fields[c.Field].Text, 64);
        EXPECT_EQ(FakeWin32.Calls, CallsReading(7));
        EXPECT_STREQ(LastErrorText, "None");
    }
}

// "IpAddress:Port" must fit its 64 bytes; a longer pair is refused, not cut.
TEST_F(ChannelConfigTest, ServerAddressOfMoreThanSixtyThreeCharactersIsRefused)
{
    // The colon and terminator need two of the 64 bytes, so the lengths may add up to 62: 40+22
    // fits, 40+23 doesn't. The number in the text is that sum without the colon, hence 63 and 126.
    struct {
        size_t IpLength, PortLength;
        const char* Text;  // nullptr: accepted
    } cases[] = {
        {40, 22, nullptr},
        {62, 0, nullptr},
        {40, 23, "IP:TooLong 63"},
        {63, 63, "IP:TooLong 126"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.IpLength << "+" << c.PortLength);
        ResetBeforeTuningStep();
        SetStandardChannelEntry(kKey);
        const std::string ip(c.IpLength, '1'), port(c.PortLength, '2');
        SetFakeRegistryText(ChannelEntryPath(kKey), "IpAddress", ip);
        SetFakeRegistryText(ChannelEntryPath(kKey), "Port", port);
        GuardedOutputs out;

        const int32_t result = Read(out);
        if (c.Text == nullptr) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(out.Holds(ServerAddress, ip + ":" + port));
            EXPECT_STREQ(LastErrorText, "None");
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_STREQ(LastErrorText, c.Text);
            // The pair is checked as soon as Port is read, before LoginName is asked for.
            EXPECT_EQ(FakeWin32.Calls, CallsReading(2));
            EXPECT_TRUE(out.Untouched());
        }
    }
}

TEST_F(ChannelConfigTest, KeyIsCopiedIntoTheRegistryPathAtMostSixtyThreeCharacters)
{
    const std::string longKey(100, 'k');
    GuardedOutputs out;
    // The cut is no error of its own; the call fails because no entry exists under the shortened
    // key. The logged path is what shows where the key was cut.
    EXPECT_EQ(Read(out, longKey), -1);
    EXPECT_EQ(FakeWin32.Calls, std::vector<std::string>{OpenCall(longKey.substr(0, 63))});
    EXPECT_STREQ(LastErrorText, "ROK:2");
}

}  // namespace
