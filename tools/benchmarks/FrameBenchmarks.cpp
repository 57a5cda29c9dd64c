// Per-frame cost of the gauge callbacks beside the host variable reads they
// cannot avoid, and the cost of a tuner tooltip with no retune pending.
// Every benchmark must leave the Windows seam untouched: a frame or an idle
// tooltip that opened the registry, loaded a library or paused is an error.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "panel/GaugeCallbacks.h"
#include "state/SharedPanelState.h"
#include "tools/benchmarks/Baseline.h"
#include "tools/benchmarks/CountingWin32.h"
#include "tools/benchmarks/IdleHost.h"

namespace {

// Powered, nothing changed since the last frame, nothing to retune.
void SettlePanel(int32_t panelState)
{
    InstallIdleHost(ImportTable);
    SharedPanelState.PanelState = panelState;
    SharedPanelState.ExternalLamp = 2;
    SharedPanelState.NextState = kPanelNotConnected;
    SharedPanelState.LastToken23 = 0;
    SharedPanelState.LastFrequency = 0;
    SharedPanelState.RetunePending = 0;
}

void FailOnWin32Calls(benchmark::State& state, int callsBefore)
{
    if (CountedWin32Calls() != callsBefore)
        state.SkipWithError("the Windows seam was called");
}

void TunerUpdateFrame(benchmark::State& state)
{
    SettlePanel(kPanelNotConnected);
    int callsBefore = CountedWin32Calls();
    for (auto _ : state)
        benchmark::DoNotOptimize(TunerUpdate(0));
    FailOnWin32Calls(state, callsBefore);
    if (SharedPanelState.RetunePending != 0 || SharedPanelState.PanelState != kPanelNotConnected)
        state.SkipWithError("a steady frame changed the panel");
}

void TunerBaselineFrame(benchmark::State& state)
{
    SettlePanel(kPanelNotConnected);
    for (auto _ : state)
        benchmark::DoNotOptimize(BaselineTunerReads(ImportTable));
}

void LampUpdateFrame(benchmark::State& state)
{
    SettlePanel(kPanelNotConnected);
    int callsBefore = CountedWin32Calls();
    for (auto _ : state)
        benchmark::DoNotOptimize(LampUpdate(0));
    FailOnWin32Calls(state, callsBefore);
    if (SharedPanelState.PanelState != 2)
        state.SkipWithError("the lamp did not publish ExternalLamp");
}

void LampBaselineFrame(benchmark::State& state)
{
    SettlePanel(kPanelNotConnected);
    for (auto _ : state)
        benchmark::DoNotOptimize(BaselineLampReads(ImportTable));
}

// Argument: PanelState 1 (no retune pending, so the sequence returns 3) or 2.
void TunerStatusTextIdle(benchmark::State& state)
{
    int32_t panelState = static_cast<int32_t>(state.range(0));
    SettlePanel(panelState);
    int callsBefore = CountedWin32Calls();
    const char* first = TunerStatusText(0, 0, 0, 0, 0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(TunerStatusText(0, 0, 0, 0, 0, 0));
    FailOnWin32Calls(state, callsBefore);
    if (TunerStatusText(0, 0, 0, 0, 0, 0) != first || SharedPanelState.PanelState != panelState ||
        SharedPanelState.NextState != kPanelNotConnected)
        state.SkipWithError("an idle tooltip changed the panel");
}

}  // namespace

BENCHMARK(TunerUpdateFrame);
BENCHMARK(TunerBaselineFrame);
BENCHMARK(LampUpdateFrame);
BENCHMARK(LampBaselineFrame);
BENCHMARK(TunerStatusTextIdle)->Arg(1)->Arg(2);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (CountedWin32Calls() != 0) {
        std::fprintf(stderr, "Windows seam called: %d registry, %d library, %d pauses\n",
                     CountingWin32.RegistryCalls, CountingWin32.LibraryCalls, CountingWin32.Pauses);
        return 1;
    }
    return 0;
}
