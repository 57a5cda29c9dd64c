// Wall time of a retune and of loading the module, each beside the load of a
// trivial DLL in the same run, so the figures read as ratios that do not
// depend on the machine. A retune is a frame at a fresh frequency and the
// tuner tooltip that carries it out, through the panel host, with the
// stand-in voice client answering at once; two configured keys alternate.
//
// Then the frames of the built module beside their baseline (ModuleFrames.h).
//
// Usage: kestrune-retune-benchmark MODULE TRIVIAL_DLL STANDIN_DIR [REPETITIONS]
// Prints "name microseconds" lines (medians) for run-benchmarks.sh.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wine/common/PanelWorld.h"
#include "tools/benchmarks/Median.h"
#include "tools/benchmarks/ModuleFrames.h"

namespace {

struct ChannelAt {
    const char* Key;
    int32_t Frequency;
};
const ChannelAt kChannels[2] = {{"131.25", 0x3125}, {"131.30", 0x3130}};

std::string FullPath(const char* path)
{
    char full[MAX_PATH] = "";
    DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    return length > 0 && length < sizeof full ? full : path;
}

// Microseconds of one LoadLibraryA of a library that no one holds; it is freed again untimed.
bool TimeLoad(const std::string& path, double& microseconds)
{
    LARGE_INTEGER start = Now();
    HMODULE library = LoadLibraryA(path.c_str());
    microseconds = SecondsSince(start) * 1e6;
    if (!library)
        return false;
    FreeLibrary(library);
    return true;
}

bool Fail(const std::string& why)
{
    std::fprintf(stderr, "retune benchmark: %s\n", why.c_str());
    return false;
}

// Interleaved, so both loads meet the same conditions.
bool MeasureLoads(const std::string& trivial, const std::string& module, int repetitions,
                  std::vector<double>& trivialTimes, std::vector<double>& moduleTimes)
{
    for (int i = 0; i < repetitions; ++i) {
        double trivialTime = 0, moduleTime = 0;
        if (!TimeLoad(trivial, trivialTime))
            return Fail("cannot load " + trivial);
        if (!TimeLoad(module, moduleTime))
            return Fail("cannot load " + module);
        trivialTimes.push_back(trivialTime);
        moduleTimes.push_back(moduleTime);
    }
    return true;
}

bool MeasureRetunes(const std::string& module, const char* standinDir, int repetitions, double& firstTime,
                    std::vector<double>& retuneTimes)
{
    std::string error;
    if (!LoadPanelModule(module.c_str(), error))
        return Fail(error);
    volatile int32_t* fields = SharedFieldsOf(PanelModuleHandle());
    std::string folder = OwnTemporaryFolder("kestrune-benchmark");
    // The stand-in's log would time file writes, not the module.
    if (!fields || !SetDllDirectoryA(standinDir) ||
        !UseStandinFiles(folder + "TSRemote.ini", "server 127.0.0.1:8767\nchannel 1 Lobby\n", "NUL"))
        return Fail("cannot set up the panel");
    for (const ChannelAt& channel : kChannels)
        if (!WriteChannelEntry(ChannelEntryAt(channel.Key), error))
            return Fail(error);
    // Start on neither key, so the first timed retune is a fresh frequency too.
    RunFrame(true, 0x3135);
    for (int i = 0; i <= repetitions; ++i) {
        const ChannelAt& channel = kChannels[i % 2];
        FrameResult frame = RunFrame(true, channel.Frequency);
        if (!frame.Ran || fields[FieldRetunePending] != 1)
            return Fail("no retune pending at " + std::string(channel.Key) + " " + frame.Error);
        LARGE_INTEGER start = Now();
        std::string status = TunerStatus();
        double microseconds = SecondsSince(start) * 1e6;
        if (status != "Power-Connected")
            return Fail("retune to " + std::string(channel.Key) + " gave \"" + status + "\"");
        // The first also loads and binds the library; it is reported apart.
        if (i == 0)
            firstTime = microseconds;
        else
            retuneTimes.push_back(microseconds);
        if (i % 64 == 0)
            ClearPanelServiceLog();
    }
    for (const ChannelAt& channel : kChannels)
        DeleteChannelEntry(channel.Key, error);
    UnloadPanelModule();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::printf("usage: %s MODULE TRIVIAL_DLL STANDIN_DIR [REPETITIONS]\n", argv[0]);
        return 2;
    }
    std::string module = FullPath(argv[1]);
    std::string trivial = FullPath(argv[2]);
    int repetitions = argc > 4 ? std::max(1, std::atoi(argv[4])) : 201;

    std::vector<double> trivialTimes, moduleTimes, retuneTimes;
    double firstRetune = 0;
    if (!MeasureLoads(trivial, module, repetitions, trivialTimes, moduleTimes) ||
        !MeasureRetunes(module, FullPath(argv[3]).c_str(), repetitions, firstRetune, retuneTimes))
        return 1;

    ModuleFrameTimes frames;
    std::string error;
    if (!MeasureModuleFrames(module, repetitions, frames, error)) {
        Fail(error);
        return 1;
    }

    double trivialLoad = Median(trivialTimes);
    std::printf("trivial_load_us %.1f\n", trivialLoad);
    std::printf("module_load_us %.1f\n", Median(moduleTimes));
    std::printf("first_retune_us %.1f\n", firstRetune);
    std::printf("retune_us %.1f\n", Median(retuneTimes));
    std::printf("module_tuner_update_ns %.2f\n", frames.Tuner);
    std::printf("module_tuner_baseline_ns %.2f\n", frames.TunerBaseline);
    std::printf("module_lamp_update_ns %.2f\n", frames.Lamp);
    std::printf("module_lamp_baseline_ns %.2f\n", frames.LampBaseline);
    std::printf("repetitions %d\n", repetitions);
    return 0;
}
