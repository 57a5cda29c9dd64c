// ReadChannelConfig against a registry whose open and seven reads the fuzzer
// scripts: results, types, byte counts (zero, beyond the buffer) and bytes
// (with or without a terminator). On success every output is terminated within
// its 64 bytes and holds what the read delivered; on failure every output is
// untouched. The diagnostic is terminated, tagged and never shows a password.
#include <optional>

#include "tests/fuzz/FuzzWorld.h"
#include "tuning/ChannelConfig.h"

namespace {

// One Script drives both sides of a run. ReadScript draws it from the fuzz bytes, InstallScript
// loads it into the fake registry for ReadChannelConfig, and ExpectedText works out from the same
// reads what the module's buffers must hold. The entry point then picks the expected outcome
// (failed open, failing read, permitted refusal or success) and checks calls, error text and
// outputs against it. Slot numbers tie this together, so the enum, kTags, Reads and
// ChannelValueNames must all keep the order in which the values are read. A failed check aborts,
// so later checks may rely on earlier ones.
constexpr int kValueCount = 7;
constexpr unsigned char kSentinel = 0xBD;
constexpr unsigned char kGuard = 0xA7;
constexpr size_t kGuardSize = 16;
const char* const kTags[kValueCount] = {"IP", "P", "LN", "PW", "NN", "CN", "CP"};
enum { IpAddress, Port, LoginName, Password, CallSign, ChannelName, ChannelPassword };

// The outputs lie side by side in one array, so a short overrun would stay inside that array; the
// guards on both sides of Text make it visible.
struct GuardedField {
    unsigned char Before[kGuardSize];
    char Text[kConfigTextSize];
    unsigned char After[kGuardSize];
};

// The defaults describe a key that opens. A missing entry and a nonzero OpenFailure are separate
// ways to fail, and ReadScript sets at most one of them.
struct Script {
    std::string Key;
    bool EntryExists = true;
    LONG OpenFailure = ERROR_SUCCESS;
    FakeScriptedRead Reads[kValueCount];
};

// What a successful read leaves as text, as far as the script tells: the bytes
// the fake wrote are known, the rest of the module's buffer is not.
struct ValueText {
    std::string Known;    // the bytes before the terminator, as far as known
    bool Exact = false;   // else Known is a prefix and the text at most MaxLength long
    size_t MaxLength = 0;
    bool CountBeyondBuffer = false;
};

// Cuts the delivered bytes where the terminator must fall, then at an earlier NUL if there is one.
// A count of 4 with "abc" and a NUL gives end 3 and the exact text "abc". A count of 10 with only
// "abc" delivered gives end 9: what follows "abc" is unknown, so Known is a prefix and MaxLength
// is 9. A count of 0 gives an exact, empty text.
ValueText ExpectedText(const FakeScriptedRead& read)
{
    const std::string written(read.Bytes.begin(),
                              read.Bytes.begin() + std::min<size_t>(read.Bytes.size(), kConfigTextSize));
    ValueText value;
    value.CountBeyondBuffer = read.ByteCount > static_cast<DWORD>(kConfigTextSize);
    // The NUL goes at count - 1; a count beyond the buffer can at most end it at its last byte.
    const size_t end = read.ByteCount == 0 ? 0 : std::min<size_t>(read.ByteCount - 1, kConfigTextSize - 1);
    const std::string beforeEnd = written.substr(0, std::min(end, written.size()));
    const size_t nul = beforeEnd.find('\0');
    if (nul != std::string::npos) {
        value.Known = beforeEnd.substr(0, nul);
        value.Exact = true;
    } else {
        value.Known = beforeEnd;
        value.Exact = written.size() >= end;
    }
    value.MaxLength = value.Exact ? value.Known.size() : end;
    return value;
}

// `actual` must already be known to be terminated. An inexact text has to start with Known and
// stay within MaxLength: "abc" with MaxLength 9 accepts "abcxy" but not "ab".
bool TextFits(const char* actual, const ValueText& expected)
{
    const std::string text(actual);
    if (expected.Exact && !expected.CountBeyondBuffer)
        return text == expected.Known;
    return text.size() <= expected.MaxLength && text.compare(0, expected.Known.size(), expected.Known) == 0;
}

Script ReadScript(FuzzInput& fuzz)
{
    Script script;
    // The low two bits choose the open: 0 and 1 succeed, 2 leaves the entry out, 3 sets a result
    // code. A drawn code of zero is still a successful open, so the entry point tests the code
    // itself.
    const uint8_t shape = fuzz.Byte();
    if ((shape & 0x03) == 2)
        script.EntryExists = false;
    if ((shape & 0x03) == 3)
        script.OpenFailure = NextCallResult(fuzz) != 0 ? 5 : static_cast<LONG>(static_cast<int32_t>(fuzz.Word()));
    if (shape & 0x04) {
        std::vector<uint8_t> key = fuzz.Bytes(fuzz.Range(0, 63));
        // The module gets the key through c_str(), while the fake registry and CheckQueries use
        // the whole string; a NUL inside would make the two disagree.
        for (uint8_t& b : key)
            b = b == 0 ? '0' : b;   // a text: no NUL inside
        script.Key.assign(key.begin(), key.end());
    } else {
        script.Key = "123.45";
    }
    for (int slot = 0; slot < kValueCount; ++slot)
        script.Reads[slot] = NextRegistryRead(fuzz, IsSecretValue(slot));
    return script;
}

void InstallScript(const Script& script)
{
    // The bare subscript is what creates the entry; without it the open finds no such key.
    if (script.EntryExists)
        FakeWin32.RegistryKeys[kChannelTablePrefix + script.Key];
    FakeWin32.OpenFailure = script.OpenFailure;
    for (int slot = 0; slot < kValueCount; ++slot)
        FakeWin32.ScriptedReads[ChannelValueNames()[slot]] = script.Reads[slot];
}

// The count is printed as signed, so 0xFFFFFFFF is expected as -1. A format with a single %ld,
// such as "ROK:%ld", simply ignores the count.
std::string Format(const char* format, long code, DWORD count)
{
    char text[128];
    std::snprintf(text, sizeof text, format, code, static_cast<long>(static_cast<int32_t>(count)));
    return text;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// "XX:code count (shown)", where what is shown lies within the buffer's 64 bytes.
void CheckShownBufferText(const std::string& error, const std::string& start)
{
    // This check must come first: `start` ends in "(", so a closing ")" proves at least one more
    // character and the subtraction below cannot wrap. For "NN:5 12 (abc)" it gives 13 - 9 - 1 = 3
    // bytes shown.
    FUZZ_CHECK(StartsWith(error, start) && error.back() == ')', "got \"%s\", expected \"%s...)\"",
               error.c_str(), start.c_str());
    FUZZ_CHECK(error.size() - start.size() - 1 <= static_cast<size_t>(kConfigTextSize),
               "more than 64 bytes shown: %s", error.c_str());
}

// The type field all seven reads share, after the read of `slot`, when known.
std::optional<DWORD> TypeAfterRead(const Script& script, int slot)
{
    // A read that stores no type leaves the previous one standing, so the nearest earlier read
    // that stored one decides. With none, the value is unknown to the test.
    for (int earlier = slot; earlier >= 0; --earlier)
        if (script.Reads[earlier].StoresType)
            return script.Reads[earlier].Type;
    return std::nullopt;
}

void CheckFailureText(const Script& script, int slot, const ValueText& ipAddress)
{
    const std::string error = LastErrorText;
    const FakeScriptedRead& read = script.Reads[slot];
    const long code = static_cast<long>(read.Result);
    // The tag becomes part of a format string that Format fills with the result code and the byte
    // count.
    const std::string tagged = std::string(kTags[slot]) + ":%ld %ld (";
    switch (slot) {
    case Port:
        // A failed Port read shows the IP address read before it, as in "P:234 12 (host)". The
        // exact comparison is possible only when that address is fully known.
        if (ipAddress.Exact && !ipAddress.CountBeyondBuffer)
            FUZZ_CHECK(error == Format(tagged.c_str(), code, read.ByteCount) + ipAddress.Known + ")",
                       "Port failure shows \"%s\"", error.c_str());
        else
            CheckShownBufferText(error, Format(tagged.c_str(), code, read.ByteCount));
        break;
    case LoginName: {
        const std::optional<DWORD> type = TypeAfterRead(script, slot);
        // A type other than REG_SZ replaces the whole diagnostic with a fixed text, without code
        // or count. When no read stored a type, either form is accepted.
        if (type && *type != REG_SZ)
            FUZZ_CHECK(error == "LN:Corrupt", "type %u left, got \"%s\"", *type, error.c_str());
        else if (type)
            CheckShownBufferText(error, Format(tagged.c_str(), code, read.ByteCount));
        else
            FUZZ_CHECK(error == "LN:Corrupt" || StartsWith(error, Format(tagged.c_str(), code, read.ByteCount)),
                       "got \"%s\"", error.c_str());
        break;
    }
    case Password:
    case ChannelPassword:
        // The parentheses must stay empty here, as in "PW:5 12 ()", because the buffer may hold
        // password bytes.
        FUZZ_CHECK(error == Format((tagged + ")").c_str(), code, read.ByteCount), "got \"%s\"", error.c_str());
        break;
    default:
        CheckShownBufferText(error, Format(tagged.c_str(), code, read.ByteCount));
        break;
    }
}

void CheckQueries(const Script& script, int readsExpected)
{
    const std::string open = std::string("RegOpenKeyExA ") + kChannelTablePrefix + script.Key + " 3";
    FUZZ_CHECK(!FakeWin32.Calls.empty() && FakeWin32.Calls[0] == open, "first call %s",
               FakeWin32.Calls.empty() ? "(none)" : FakeWin32.Calls[0].c_str());
    FUZZ_CHECK(FakeWin32.QueryCount == readsExpected, "%d reads, expected %d", FakeWin32.QueryCount,
               readsExpected);
    for (int slot = 0; slot < readsExpected; ++slot) {
        // Each query must offer the full 64 bytes, so a count left by the previous read must not
        // carry over into the next.
        const std::string query = "RegQueryValueExA " + ChannelValueNames()[slot] + " 64";
        FUZZ_CHECK(FakeWin32.Calls[1 + slot] == query, "call %d is %s, expected %s", 1 + slot,
                   FakeWin32.Calls[1 + slot].c_str(), query.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput fuzz{data, size};
    ResetToFreshModule();
    const Script script = ReadScript(fuzz);
    InstallScript(script);
    // A known text to start from, so that the success branch can tell whether anything was
    // written.
    std::snprintf(LastErrorText, sizeof LastErrorText, "left by the caller");

    // Seven values fill six outputs, because the IP address and port are joined in the first.
    GuardedField fields[6];
    std::memset(fields, kGuard, sizeof fields);
    for (GuardedField& field : fields)
        std::memset(field.Text, kSentinel, sizeof field.Text);
    const int32_t result = ReadChannelConfig(script.Key.c_str(), fields[0].Text, fields[1].Text, fields[2].Text,
                                             fields[3].Text, fields[4].Text, fields[5].Text);

    for (const GuardedField& field : fields)
        for (size_t i = 0; i < kGuardSize; ++i)
            FUZZ_CHECK(field.Before[i] == kGuard && field.After[i] == kGuard, "written outside a 64-byte output");
    // Termination comes first, since the checks after it read LastErrorText as a C string.
    FUZZ_CHECK(TerminatedWithin(LastErrorText, sizeof LastErrorText), "LastErrorText unterminated");
    FUZZ_CHECK(!HoldsSecretByte(LastErrorText), "a password byte in \"%s\"", LastErrorText);

    // Expected road: the open, then reads up to the first failing one.
    const bool opened = script.EntryExists && script.OpenFailure == ERROR_SUCCESS;
    int failingSlot = -1;
    ValueText texts[kValueCount];
    bool mayRefuse = false;
    // Reads after the first failing one are never expected, so their texts keep the defaults:
    // empty and not exact. That also makes the password check below skip them.
    for (int slot = 0; opened && slot < kValueCount; ++slot) {
        if (script.Reads[slot].Result != ERROR_SUCCESS) {
            failingSlot = slot;
            break;
        }
        texts[slot] = ExpectedText(script.Reads[slot]);
        mayRefuse = mayRefuse || texts[slot].CountBeyondBuffer;
    }
    for (int slot : {Password, ChannelPassword})
        if (texts[slot].Exact)
            FUZZ_CHECK(!ShowsSecret(LastErrorText, texts[slot].Known), "password in \"%s\"", LastErrorText);
    // An address too long for its 64 bytes may be refused or cut; nothing else may be.
    const bool textsExact = texts[IpAddress].Exact && texts[Port].Exact;
    // The 1 is the colon. Lengths of 40 and 22 give 63, which just fits beside the terminator; 40
    // and 23 give 64, which may be refused.
    const size_t addressLength = texts[IpAddress].Known.size() + 1 + texts[Port].Known.size();
    if (!textsExact || addressLength > static_cast<size_t>(kConfigTextSize - 1))
        mayRefuse = true;

    if (!opened) {
        // A missing entry has no scripted code, so the system's own "not found" result is expected
        // in the diagnostic.
        const long code = script.EntryExists ? static_cast<long>(script.OpenFailure) : ERROR_FILE_NOT_FOUND;
        FUZZ_CHECK(result == -1, "open failed but result %d", result);
        FUZZ_CHECK(LastErrorText == Format("ROK:%ld", code, 0), "got \"%s\"", LastErrorText);
        FUZZ_CHECK(FakeWin32.QueryCount == 0 && FakeWin32.CloseCount == 0, "read or closed an unopened key");
    } else {
        // Once opened, the key must be closed exactly once whatever the outcome, including failed
        // reads and refusals.
        FUZZ_CHECK(FakeWin32.CloseCount == 1 && FakeWin32.OpenKeysLeft == 0, "key closed %d times",
                   FakeWin32.CloseCount);
        const int readsToFailure = failingSlot < 0 ? kValueCount : failingSlot + 1;
        // Fewer queries than the script calls for means the module stopped by its own decision.
        // The max makes a stop after 0 or 1 reads fail, since CheckQueries then expects 2. A
        // refusal after all seven reads is accepted in the last branch instead.
        if (mayRefuse && result != 0 && FakeWin32.QueryCount < readsToFailure) {
            // Refused what was read, after the Port read at the earliest.
            CheckQueries(script, std::max(2, FakeWin32.QueryCount));
        } else if (failingSlot >= 0) {
            FUZZ_CHECK(result == -1, "read of %s failed but result %d", kTags[failingSlot], result);
            CheckQueries(script, readsToFailure);
            CheckFailureText(script, failingSlot, texts[IpAddress]);
        } else {
            FUZZ_CHECK(result == 0 || mayRefuse, "every read succeeded but result %d, \"%s\"", result,
                       LastErrorText);
            CheckQueries(script, kValueCount);
        }
    }

    if (result == 0) {
        FUZZ_CHECK(std::strcmp(LastErrorText, "left by the caller") == 0, "success wrote \"%s\"", LastErrorText);
        for (const GuardedField& field : fields)
            FUZZ_CHECK(TerminatedWithin(field.Text, sizeof field.Text), "output without terminator");
        const std::string address = fields[0].Text;
        if (textsExact && addressLength <= static_cast<size_t>(kConfigTextSize - 1))
            FUZZ_CHECK(address == texts[IpAddress].Known + ":" + texts[Port].Known, "address \"%s\"",
                       address.c_str());
        // The joined address shifts the rest down by one: LoginName, slot 2, is in fields[1] and
        // ChannelPassword, slot 6, in fields[5].
        for (int slot = LoginName; slot < kValueCount; ++slot)
            FUZZ_CHECK(TextFits(fields[slot - 1].Text, texts[slot]), "%s output \"%s\" not what was read",
                       kTags[slot], fields[slot - 1].Text);
    } else {
        // Every output byte must still be the sentinel, so ReadChannelConfig may fill the caller's
        // buffers only once nothing can fail any more.
        FUZZ_CHECK(result == -1, "result %d", result);
        for (const GuardedField& field : fields)
            for (unsigned char b : field.Text)
                FUZZ_CHECK(b == kSentinel, "an output written on failure");
    }
    return 0;
}
