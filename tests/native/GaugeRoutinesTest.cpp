/*
 * Calls the routines of both gauge headers and checks which host service each one reaches, with
 * which root element and which argument. The fake host records the calls, and a table pairs each
 * routine with its expected service index.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "module/GaugeRecords.h"
#include "tests/native/fakes/FakeHost.h"

namespace {

struct RoutineCase {
    const char* Routine;
    // Takes the header as a parameter, so that one table serves both gauges.
    std::function<void(const GaugeHeader&)> Call;
    int ServiceIndex;
    DWORD Argument;
};

// Routines without a parameter must hand on 0. The two large values show that an argument arrives
// with all 32 bits unchanged.
const RoutineCase kRoutines[] = {
    {"query", [](const GaugeHeader& h) { h.Query(); }, 24, 0},
    {"install", [](const GaugeHeader& h) { h.Install(0xC0DE0025); }, 25, 0xC0DE0025},
    {"initialise", [](const GaugeHeader& h) { h.Initialize(); }, 26, 0},
    {"update", [](const GaugeHeader& h) { h.Update(); }, 27, 0},
    {"generate", [](const GaugeHeader& h) { h.Generate(0xFFFFFFFF); }, 28, 0xFFFFFFFF},
    {"draw", [](const GaugeHeader& h) { h.Draw(); }, 29, 0},
    {"kill", [](const GaugeHeader& h) { h.Kill(); }, 31, 0},
};

// Whichever header the simulator calls through, the lamp's background is handed on.
TEST(GaugeRoutines, EachCallsItsOwnServiceWithTheLampBackground)
{
    for (const GaugeHeader* header : {&LampGaugeHeader, &TunerGaugeHeader})
        for (const RoutineCase& r : kRoutines) {
            InstallFakeHost();
            r.Call(*header);
            // Stops the test here when the count is wrong, because the next line reads element 0.
            ASSERT_EQ(FakeHost.ElementCalls.size(), 1u) << header->GaugeName << " " << r.Routine;
            const FakeElementCall& call = FakeHost.ElementCalls[0];
            EXPECT_EQ(call.ServiceIndex, r.ServiceIndex) << header->GaugeName << " " << r.Routine;
            EXPECT_EQ(call.RootElement, &LampBackground.Header) << header->GaugeName << " " << r.Routine;
            EXPECT_EQ(call.Argument, r.Argument) << header->GaugeName << " " << r.Routine;
            EXPECT_TRUE(FakeHost.Faults.empty()) << header->GaugeName << " " << r.Routine;
        }
}

TEST(GaugeRoutines, ModuleInitDeinitCallsNothing)
{
    InstallFakeHost();
    Linkage.ModuleInitialise();
    Linkage.ModuleShutdown();
    EXPECT_TRUE(FakeHost.ElementCalls.empty());
    EXPECT_TRUE(FakeHost.Faults.empty());
}

}  // namespace
