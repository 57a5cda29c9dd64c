// SwitchToChannel against a library whose results and channel records (all 52
// bytes, names maybe unterminated) the fuzzer picks, with a small scan limit
// that may be zero or negative. The scan walks the ids in order with at most
// five attempts each, pauses no more than 5 x limit + 4 times, switches only to
// the first id whose record name is exactly the wanted name, and its diagnostic
// is terminated and never shows the channel password.
#include <memory>

#include "tests/fuzz/FuzzWorld.h"

namespace {

constexpr int kAttempts = 5;

int32_t ReadScanLimit(FuzzInput& fuzz)
{
    const uint8_t choice = fuzz.Byte();
    if (choice == 255)
        return INT32_MIN;
    return choice % 48 - 6;
}

// A text in a 64-byte buffer of its own, as the tuning run holds it, so that
// ASan sees a read past the buffer.
std::unique_ptr<char[]> ConfigText(const std::string& text)
{
    std::unique_ptr<char[]> buffer(new char[64]);
    std::memset(buffer.get(), 0, 64);
    std::snprintf(buffer.get(), 64, "%s", text.c_str());
    return buffer;
}

std::string CText(const std::string& bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

bool NameIs(const char (&name)[32], const std::string& wanted)
{
    return std::memchr(name, '\0', sizeof name) != nullptr && wanted == name;
}

// Walks the recorded calls as the scan must have made them; returns the
// diagnostic the scan leaves, or "" when it leaves none.
std::string CheckScan(int32_t limit, const std::string& wanted, int32_t result)
{
    const std::vector<FuzzChannelQuery>& queries = FuzzLibrary.Queries;
    int64_t expectedId = 1;
    int attempts = 0;
    int64_t matchedId = 0;
    int failures = 0;
    std::string diagnostic;
    for (size_t i = 0; i < queries.size(); ++i) {
        const FuzzChannelQuery& query = queries[i];
        FUZZ_CHECK(matchedId == 0, "query of id %d after id %lld matched", query.ChannelId,
                   static_cast<long long>(matchedId));
        FUZZ_CHECK(query.ChannelId == expectedId && expectedId <= limit,
                   "query %zu is for id %d, expected %lld (limit %d)", i, query.ChannelId,
                   static_cast<long long>(expectedId), limit);
        if (query.Result == 0) {
            if (NameIs(query.Name, wanted))
                matchedId = expectedId;
            ++expectedId;
            attempts = 0;
            continue;
        }
        ++failures;
        if (++attempts == kAttempts) {
            char text[32];
            std::snprintf(text, sizeof text, "ID:%d", static_cast<int>(query.Result));
            diagnostic = text;
            ++expectedId;
            attempts = 0;
        }
    }

    const std::vector<int32_t>& switches = FuzzLibrary.SwitchIds;
    if (matchedId == 0) {
        FUZZ_CHECK(switches.empty(), "switched without a matching record");
        FUZZ_CHECK(expectedId == std::max<int64_t>(limit, 0) + 1 && attempts == 0,
                   "scan stopped at id %lld of %d", static_cast<long long>(expectedId), limit);
        FUZZ_CHECK(result == 0, "no match but result %d", result);
    } else {
        FUZZ_CHECK(!switches.empty() && switches.size() <= static_cast<size_t>(kAttempts), "%zu switch attempts",
                   switches.size());
        for (size_t i = 0; i < switches.size(); ++i) {
            FUZZ_CHECK(switches[i] == matchedId, "switch to id %d, the match was id %lld", switches[i],
                       static_cast<long long>(matchedId));
            FUZZ_CHECK(i + 1 == switches.size() || FuzzLibrary.SwitchResults[i] != 0, "switch retried after success");
            if (FuzzLibrary.SwitchResults[i] != 0)
                ++failures;
        }
        const bool switched = FuzzLibrary.SwitchResults.back() == 0;
        FUZZ_CHECK(switched || switches.size() == static_cast<size_t>(kAttempts), "gave up after %zu switches",
                   switches.size());
        FUZZ_CHECK(result == (switched ? 0 : -1), "switch %s but result %d", switched ? "made" : "failed", result);
        if (!switched)
            diagnostic = "(" + wanted + ")(" + wanted + ")";
    }
    FUZZ_CHECK(FakeWin32.SleepCount == failures, "%d pauses for %d failed calls", FakeWin32.SleepCount, failures);
    FUZZ_CHECK(FakeWin32.SleptMilliseconds == 500u * static_cast<unsigned>(failures), "pauses not of 500 ms");
    return diagnostic;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput fuzz{data, size};
    ResetToFreshModule();
    const int32_t limit = ReadScanLimit(fuzz);
    const std::string wanted = CText(PlainBytes(fuzz.Bytes(fuzz.Range(0, 40))));
    const std::string channelPassword = CText(SecretBytes(fuzz.Bytes(fuzz.Range(0, 63))));
    const uint8_t missingChoice = fuzz.Byte();
    const int missing = missingChoice >= 200 ? missingChoice % 9 : -1;

    InstallFuzzLibrary(fuzz, missing);
    FuzzLibrary.WantedName = wanted;
    FuzzLibrary.ChannelPassword = channelPassword;
    BindVoiceClient();
    SharedPanelState.ChannelScanLimit = limit;
    FakeWin32.Calls.clear();
    FakeWin32.SleepCount = 0;
    FakeWin32.SleptMilliseconds = 0;
    std::snprintf(LastErrorText, sizeof LastErrorText, "None");

    const std::unique_ptr<char[]> wantedText = ConfigText(wanted);
    const std::unique_ptr<char[]> passwordText = ConfigText(channelPassword);
    const int32_t result = SwitchToChannel(wantedText.get(), passwordText.get());

    FUZZ_CHECK(TerminatedWithin(LastErrorText, sizeof LastErrorText), "LastErrorText unterminated");
    FUZZ_CHECK(!HoldsSecretByte(LastErrorText) && !ShowsSecret(LastErrorText, channelPassword),
               "channel password in \"%s\"", LastErrorText);
    const int64_t pauseBound = limit > 0 ? 5 * static_cast<int64_t>(limit) + 4 : 0;
    FUZZ_CHECK(FakeWin32.SleepCount <= pauseBound, "%d pauses with limit %d", FakeWin32.SleepCount, limit);

    const bool entriesBound = missing < 0 || missing > 3;   // both lookups come before the fifth
    std::string diagnostic;
    if (wanted.empty() || limit == 0 || !entriesBound) {
        FUZZ_CHECK(FuzzLibrary.Queries.empty() && FuzzLibrary.SwitchIds.empty() && FakeWin32.SleepCount == 0,
                   "library called or paused with nothing to scan");
        FUZZ_CHECK(result == (wanted.empty() ? 0 : -1), "result %d", result);
    } else {
        diagnostic = CheckScan(limit, wanted, result);
    }
    const std::string expected = diagnostic.empty() ? "None" : diagnostic;
    FUZZ_CHECK(expected == LastErrorText, "LastErrorText \"%s\", expected \"%s\"", LastErrorText,
               expected.c_str());
    return 0;
}
