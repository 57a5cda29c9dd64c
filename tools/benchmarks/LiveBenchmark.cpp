// What Live costs: one read of the shared block beside seven reads of plain
// memory, and one listing of the processes beside the 2 s between listings.
// With --hold it keeps the block mapped, as the simulator does, so that a
// watch started beside it has a block to read; with --idle it only waits:
// run-benchmarks.sh measures the processor time of a watch and of that idle
// process from outside, because Wine gives GetProcessTimes of another process
// as this process's own.
//
// With --frames it times the module's frames in this process, as the
// simulator runs them, first alone and then with a watch of the same module
// running beside it: what a watch costs the simulator.
//
// Usage: kestrune-live-benchmark MODULE
//        kestrune-live-benchmark --hold MODULE SECONDS | --idle SECONDS
//        kestrune-live-benchmark --frames MODULE CHANNELS_EXE SAMPLES
// Prints "name value" lines for run-benchmarks.sh; fails on a figure out of all reason.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/benchmarks/ModuleFrames.h"
#include "tools/companion/live/LiveBlock.h"
#include "tools/companion/live/LiveWatch.h"
#include "tools/companion/live/ModuleHolders.h"

namespace {

const int kReadRounds = 11;
const int kReadsPerRound = 1000000;
const int kListings = 21;
// Far above anything measured: a reader or a listing this slow is broken.
const double kSlowestBlockRead = 1000;      // ns
const double kSlowestListing = 1000000;     // us

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double Seconds(LARGE_INTEGER start, LARGE_INTEGER end)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

// Nanoseconds a read, median of the rounds; `sink` keeps the reads from being left out.
template <typename Read>
double NanosecondsPerRead(Read read, int32_t& sink)
{
    std::vector<double> rounds;
    for (int round = 0; round < kReadRounds; ++round) {
        LARGE_INTEGER start = Now();
        for (int count = 0; count < kReadsPerRound; ++count)
            sink += read();
        rounds.push_back(Seconds(start, Now()) * 1e9 / kReadsPerRound);
    }
    return Median(rounds);
}

volatile int32_t PlainFields[LiveFieldCount] = {1, 1, 1, 0, 0, 0, 30};

int32_t ReadPlainFields()
{
    int32_t sum = 0;
    for (int field = 0; field < LiveFieldCount; ++field)
        sum += PlainFields[field];
    return sum;
}

double ListingMicroseconds(const std::wstring& module)
{
    std::vector<double> samples;
    for (int listing = 0; listing < kListings; ++listing) {
        ModuleSighting sighting;
        LARGE_INTEGER start = Now();
        FindModuleHolders(module, &sighting);
        samples.push_back(Seconds(start, Now()) * 1e6);
    }
    return Median(samples);
}

std::wstring Wide(const char* text)
{
    return std::wstring(text, text + std::strlen(text));
}

// The watch runs until this process ends it; its output goes nowhere.
HANDLE StartWatch(const std::wstring& channels, const std::wstring& module)
{
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = nothing;
    PROCESS_INFORMATION process = {};
    std::wstring line = L"\"" + channels + L"\" watch --module \"" + module + L"\"";
    BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(nothing);
    if (!started)
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

int Fail(const char* why)
{
    std::fprintf(stderr, "live benchmark: %s\n", why);
    return 1;
}

}  // namespace

// Alone and watched in turns, so that the machine's other work falls on both alike.
int FramesWithAndWithoutWatch(char** argv)
{
    const int kRounds = 3;
    const int samples = std::atoi(argv[4]);
    std::vector<double> tunerAlone, tunerWatched, lampAlone, lampWatched;
    std::string error;
    for (int round = 0; round < kRounds; ++round) {
        ModuleFrameTimes alone, watched;
        if (!MeasureModuleFrames(argv[2], samples, alone, error))
            return Fail(error.c_str());
        HANDLE watch = StartWatch(Wide(argv[3]), Wide(argv[2]));
        if (!watch)
            return Fail("cannot start the watch");
        bool measured = MeasureModuleFrames(argv[2], samples, watched, error);
        TerminateProcess(watch, 0);
        WaitForSingleObject(watch, INFINITE);
        CloseHandle(watch);
        if (!measured)
            return Fail(error.c_str());
        tunerAlone.push_back(alone.Tuner);
        tunerWatched.push_back(watched.Tuner);
        lampAlone.push_back(alone.Lamp);
        lampWatched.push_back(watched.Lamp);
    }
    std::printf("tuner_alone_ns %.1f\ntuner_watched_ns %.1f\nlamp_alone_ns %.1f\nlamp_watched_ns %.1f\n",
                Median(tunerAlone), Median(tunerWatched), Median(lampAlone), Median(lampWatched));
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--frames") == 0)
        return FramesWithAndWithoutWatch(argv);
    if (argc == 3 && std::strcmp(argv[1], "--idle") == 0) {
        Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
        return 0;
    }
    const bool hold = argc == 4 && std::strcmp(argv[1], "--hold") == 0;
    if (argc != 2 && !hold)
        return Fail("usage: kestrune-live-benchmark MODULE | --hold MODULE SECONDS | --idle SECONDS | "
                    "--frames MODULE CHANNELS_EXE SAMPLES");
    const std::wstring module = Wide(argv[hold ? 2 : 1]);
    LiveBlock block;
    if (!block.Open(module).Succeeded())
        return Fail("cannot map the module's block");
    if (hold) {
        Sleep(static_cast<DWORD>(std::atoi(argv[3])) * 1000);
        return 0;
    }
    int32_t sink = 0;
    double blockRead = NanosecondsPerRead([&] { return block.Read().Values[LivePanelState]; }, sink);
    double plainRead = NanosecondsPerRead(ReadPlainFields, sink);
    double listing = ListingMicroseconds(module);
    std::printf("block_read_ns %.1f\nplain_read_ns %.1f\nlisting_us %.0f\n", blockRead, plainRead, listing);
    std::printf("listing_share %.5f\nsink %d\n", listing / (ProcessListMilliseconds * 1000.0), sink & 1);
    if (blockRead > kSlowestBlockRead || listing > kSlowestListing)
        return Fail("a block read or a listing took out of all reason");
    return 0;
}
