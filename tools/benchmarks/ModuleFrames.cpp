/*
 * Loads the module, finds the update callbacks of its tuner and lamp gauges, and times them
 * against baseline reads through the same import table. The idle host and the settled fields must
 * be in place before the first timed call, because together they keep the frames on one steady
 * path. That path is checked before and after sampling, and medians are handed out only if both
 * checks pass.
 */
#include "tools/benchmarks/ModuleFrames.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "module/GaugeNames.h"
#include "state/PanelStates.h"
#include "tests/wine/common/PanelWorld.h"
#include "tools/benchmarks/Baseline.h"
#include "tools/benchmarks/IdleHost.h"
#include "tools/benchmarks/Median.h"

namespace {

constexpr int kCallsPerSample = 50000;
constexpr int32_t kLampValue = 2;

// Volatile, so the sums have to be stored and the timed calls cannot be dropped as unused.
volatile double Sink;

// Powered, nothing changed since the last frame, nothing to retune.
void SettlePanel(volatile int32_t* fields)
{
    fields[FieldPanelState] = kPanelNotConnected;
    fields[FieldExternalLamp] = kLampValue;
    fields[FieldNextState] = kPanelNotConnected;
    // Zero matches the low 32 bits the idle host's lookup leaves, so the update sees no change.
    fields[FieldLastToken23] = 0;
    fields[FieldLastFrequency] = 0;
    fields[FieldRetunePending] = 0;
}

template <typename Call>
double NanosecondsPerCall(Call call)
{
    double sum = 0;
    LARGE_INTEGER start = Now();
    // Loop and addition are timed too, alike for update and baseline. A sample of 1 ms gives 0.001
    // * 1e9 / 50000 = 20 ns a call.
    for (int i = 0; i < kCallsPerSample; ++i)
        sum += call();
    double nanoseconds = SecondsSince(start) * 1e9 / kCallsPerSample;
    Sink = sum;
    return nanoseconds;
}

// Each call's image index, once: a frame that is not the steady one times something else.
bool SteadyFramesShow(PanelIconUpdate tuner, uint32_t tunerIcon, PanelIconUpdate lamp, uint32_t lampIcon,
                      volatile int32_t* fields, std::string& error)
{
    if (tuner(tunerIcon) != kPanelNotConnected || lamp(lampIcon) != kLampValue || fields[FieldRetunePending] != 0) {
        error = "a steady frame did not show the settled panel";
        return false;
    }
    return true;
}

}  // namespace

bool MeasureModuleFrames(const std::string& module, int samples, ModuleFrameTimes& times, std::string& error)
{
    if (!LoadPanelModule(module.c_str(), error))
        return false;
    auto* table = reinterpret_cast<ModuleImportTable*>(GetProcAddress(PanelModuleHandle(), "ImportTable"));
    volatile int32_t* fields = SharedFieldsOf(PanelModuleHandle());
    PanelIconUpdate tuner = nullptr, lamp = nullptr;
    uint32_t tunerIcon = 0, lampIcon = 0;
    if (!table || !fields) {
        error = module + " has no ImportTable or no shared block";
        return false;
    }
    if (!FindIconUpdate(TunerGaugeName, tuner, tunerIcon, error) || !FindIconUpdate(LampGaugeName, lamp, lampIcon, error))
        return false;
    InstallIdleHost(*table);
    SettlePanel(fields);
    if (!SteadyFramesShow(tuner, tunerIcon, lamp, lampIcon, fields, error))
        return false;

    std::vector<double> tunerTimes, tunerBaseTimes, lampTimes, lampBaseTimes;
    // One sample of each kind per round, so a slow spell of the machine falls on all four.
    for (int sample = 0; sample < samples; ++sample) {
        tunerTimes.push_back(NanosecondsPerCall([&] { return tuner(tunerIcon); }));
        tunerBaseTimes.push_back(NanosecondsPerCall([&] { return BaselineTunerReads(*table); }));
        lampTimes.push_back(NanosecondsPerCall([&] { return lamp(lampIcon); }));
        lampBaseTimes.push_back(NanosecondsPerCall([&] { return BaselineLampReads(*table); }));
    }
    if (!SteadyFramesShow(tuner, tunerIcon, lamp, lampIcon, fields, error))
        return false;
    // Only after the last call: the callbacks, the table and the fields all lie in the module.
    UnloadPanelModule();
    times = {Median(tunerTimes), Median(tunerBaseTimes), Median(lampTimes), Median(lampBaseTimes)};
    return true;
}
