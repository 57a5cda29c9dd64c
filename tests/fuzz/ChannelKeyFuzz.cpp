// FrequencyToChannelKey over arbitrary 32-bit frequencies: a key is always
// DDD.DD within 118.00 to 136.97, and a refusal leaves the caller's buffer alone.
#include "tests/fuzz/FuzzWorld.h"
#include "tuning/ChannelKey.h"

namespace {

// Feeds one fuzzed word to FrequencyToChannelKey through SharedPanelState.LastFrequency and judges
// the buffer by its result. The buffer, shared fields and LastErrorText are all set to known
// contents before the call, so a stray write shows up afterwards.
constexpr unsigned char kSentinel = 0xBD;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The shape is checked before the arithmetic, which relies on six digits and dot positions being
// right. The key is then compared as hundredths: "118.30" becomes 10000 + 1000 + 800 + 30 + 0 =
// 11830.
void CheckKey(const char* key, uint32_t frequency)
{
    FUZZ_CHECK(key[6] == '\0', "key of other length for 0x%X", frequency);
    FUZZ_CHECK(IsDigit(key[0]) && IsDigit(key[1]) && IsDigit(key[2]) && key[3] == '.' &&
                   IsDigit(key[4]) && IsDigit(key[5]),
               "key %.6s for 0x%X is not DDD.DD", key, frequency);
    const int hundredths = (key[0] - '0') * 10000 + (key[1] - '0') * 1000 + (key[2] - '0') * 100 +
                           (key[4] - '0') * 10 + (key[5] - '0');
    FUZZ_CHECK(hundredths >= 11800 && hundredths <= 13697, "key %s for 0x%X out of range", key, frequency);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput fuzz{data, size};
    ResetToFreshModule();
    const uint32_t frequency = fuzz.Word();
    SharedPanelState.LastFrequency = static_cast<int32_t>(frequency);
    std::snprintf(LastErrorText, sizeof LastErrorText, "untouched");

    // Taken after LastFrequency is set, so the comparison also covers the input field itself.
    const std::vector<int32_t> sharedBefore = SharedFields();
    unsigned char buffer[kChannelKeyBufferSize];
    std::memset(buffer, kSentinel, sizeof buffer);
    const int32_t result = FrequencyToChannelKey(reinterpret_cast<char*>(buffer));

    FUZZ_CHECK(result == 0 || result == -1, "result %d for 0x%X", result, frequency);
    // A key takes six characters and a NUL, bytes 0 to 6, so on success the sentinel must survive
    // from byte 7; on refusal, from byte 0.
    const size_t untouchedFrom = result == 0 ? 7 : 0;
    for (size_t i = untouchedFrom; i < sizeof buffer; ++i)
        FUZZ_CHECK(buffer[i] == kSentinel, "byte %zu of the key buffer written for 0x%X (result %d)", i,
                   frequency, result);
    if (result == 0)
        CheckKey(reinterpret_cast<const char*>(buffer), frequency);
    FUZZ_CHECK(SharedFields() == sharedBefore, "a shared field changed for 0x%X", frequency);
    FUZZ_CHECK(std::strcmp(LastErrorText, "untouched") == 0, "LastErrorText written: %s", LastErrorText);
    return 0;
}
