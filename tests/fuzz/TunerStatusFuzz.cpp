// TunerStatusText with a retune pending, over a whole tuning run the fuzzer
// scripts: the frequency, the registry entry's open and seven reads, the
// library's presence, entry points, results and channel records, the scan
// limit. The failure text is then built from whatever LastErrorText the run
// left; to reach every length of it, tsrDisconnect (which the closing reset
// calls after the failing step has written) may leave a fuzzer-chosen text
// there. The tooltip text stays within its 128 bytes, reads "Power-D:(code)
// Msg:" and LastErrorText as far as it fits, and never shows a password.
#include "panel/GaugeCallbacks.h"
#include "panel/TunerStatus.h"
#include "tests/fuzz/FuzzWorld.h"
#include "tuning/ChannelKey.h"

namespace {

constexpr int kValueCount = 7;
constexpr const char* kPreviousStatus = "left by the last request";

struct Run {
    int32_t Frequency = 0x2345;
    std::vector<std::string> Secrets;   // password texts as read, for the exact check
    int32_t ScanLimit = 30;
};

Run ScriptRun(FuzzInput& fuzz)
{
    Run run;
    if (fuzz.Byte() >= 200)
        run.Frequency = static_cast<int32_t>(fuzz.Word());
    SharedPanelState.LastFrequency = run.Frequency;

    const uint8_t entry = fuzz.Byte();
    char key[kChannelKeyBufferSize] = "";
    if (FrequencyToChannelKey(key) == 0 && entry % 8 != 7)
        FakeWin32.RegistryKeys[std::string(kChannelTablePrefix) + key];
    if (entry % 8 == 6)
        FakeWin32.OpenFailure = 5;
    for (int slot = 0; slot < kValueCount; ++slot) {
        const FakeScriptedRead read = NextRegistryRead(fuzz, IsSecretValue(slot));
        FakeWin32.ScriptedReads[ChannelValueNames()[slot]] = read;
        if (IsSecretValue(slot)) {
            const std::string bytes(read.Bytes.begin(), read.Bytes.end());
            run.Secrets.push_back(bytes.substr(0, std::min<size_t>(bytes.find('\0'), 63)));
        }
    }

    const uint8_t library = fuzz.Byte();
    if (library < 240) {
        InstallFuzzLibrary(fuzz, library >= 200 ? library % 9 : -1);
        const uint8_t scribble = fuzz.Byte();
        if (scribble >= 200) {
            const std::vector<uint8_t> text = fuzz.Bytes(fuzz.Range(1, 255));
            const std::string plain = PlainBytes(text);
            FuzzLibrary.DisconnectScribble = plain.substr(0, plain.find('\0'));
        }
    }
    const uint8_t limit = fuzz.Byte();
    run.ScanLimit = limit >= 240 ? limit % 8 - 4 : 1 + limit % 40;
    SharedPanelState.ChannelScanLimit = run.ScanLimit;
    // Whatever remains feeds the library's calls.
    return run;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

void CheckFailureText(const std::string& status)
{
    FUZZ_CHECK(StartsWith(status, "Power-D:("), "failure shown as \"%s\"", status.c_str());
    bool known = false;
    for (int code : {-1, -2, -3, -5, -6}) {
        char composed[300];
        std::snprintf(composed, sizeof composed, "Power-D:(%d)Msg:%s", code, LastErrorText);
        const std::string full = composed;
        if (!StartsWith(full, status) || status.size() < std::string("Power-D:(-1)Msg:").size())
            continue;
        known = true;
        // Cut only when too long, and then no shorter than the buffer allows.
        FUZZ_CHECK(status.size() == std::min<size_t>(full.size(), kStatusTextSize - 1),
                   "\"%s\" cut from \"%s\"", status.c_str(), full.c_str());
    }
    FUZZ_CHECK(known, "\"%s\" is not a failure code with \"%s\"", status.c_str(), LastErrorText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput fuzz{data, size};
    ResetToFreshModule();
    FuzzLibrary = FuzzLibraryState();
    FuzzLibrary.Fuzz = &fuzz;
    const Run run = ScriptRun(fuzz);
    SharedPanelState.PanelState = kPanelNotConnected;
    SharedPanelState.RetunePending = 1;
    SharedPanelState.NextState = 7;
    std::snprintf(StatusText, sizeof StatusText, "%s", kPreviousStatus);
    // The wanted name is the configured channel name; let records match it.
    const auto channelName = FakeWin32.ScriptedReads["ChannelName"].Bytes;
    FuzzLibrary.WantedName = std::string(channelName.begin(), channelName.end());
    FuzzLibrary.WantedName = FuzzLibrary.WantedName.substr(0, FuzzLibrary.WantedName.find('\0'));
    // The password the switch gets follows the read's count; the store's own target checks it.
    FuzzLibrary.CheckChannelPassword = false;

    const char* shown = TunerStatusText(0, 0, 0, 0, 0, 0);

    if (std::getenv("KESTRUNE_FUZZ_SHOW"))   // for reading a reproducer
        std::fprintf(stderr, "StatusText \"%s\"  LastErrorText \"%s\"  pauses %d\n", StatusText, LastErrorText,
                     FakeWin32.SleepCount);
    FUZZ_CHECK(shown == StatusText, "returned another text than StatusText");
    FUZZ_CHECK(TerminatedWithin(StatusText, sizeof StatusText), "StatusText unterminated");
    FUZZ_CHECK(TerminatedWithin(LastErrorText, sizeof LastErrorText), "LastErrorText unterminated");
    FUZZ_CHECK(!HoldsSecretByte(StatusText) && !HoldsSecretByte(LastErrorText),
               "a password byte in \"%s\" / \"%s\"", StatusText, LastErrorText);
    for (const std::string& secret : run.Secrets)
        FUZZ_CHECK(!ShowsSecret(StatusText, secret) && !ShowsSecret(LastErrorText, secret),
                   "a password in \"%s\" / \"%s\"", StatusText, LastErrorText);
    FUZZ_CHECK(SharedPanelState.PanelState == 2 && SharedPanelState.RetunePending == 0,
               "state %d, pending %d after a run", SharedPanelState.PanelState, SharedPanelState.RetunePending);
    const int pauseBound = 5 * std::max(run.ScanLimit, 0) + 28;
    FUZZ_CHECK(FakeWin32.SleepCount <= pauseBound, "%d pauses, limit %d", FakeWin32.SleepCount, run.ScanLimit);

    const std::string status = StatusText;
    if (SharedPanelState.NextState == 2)
        FUZZ_CHECK(status == "Power-Connected", "success shown as \"%s\"", status.c_str());
    else if (SharedPanelState.NextState == 1)
        CheckFailureText(status);
    else
        FUZZ_CHECK(false, "NextState %d after a run", SharedPanelState.NextState);
    return 0;
}
