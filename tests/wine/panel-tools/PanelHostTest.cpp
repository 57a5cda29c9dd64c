// The panel host against the built module: what the module asks of our
// services table when the host drives it through its records.
//
// Usage: kestrune-panel-host-test MODULE

#include "host/HostVariableTokens.h"
#include "tools/panel-host/PanelHost.h"

#include "tests/wine/common/WineCheck.h"

#include <vector>

namespace {

// Drives the loaded gauge module through the panel host and checks which services it calls, in
// what order and with which arguments. main loads the module, compares its gauge names, runs the
// three groups of checks and unloads it last. The checks share the host's variable values and its
// service log, so the two that read the log clear it before the calls they inspect. The last group
// reads only the results and error texts of refused requests.
std::string Joined(const std::vector<uint32_t>& numbers)
{
    std::string text;
    for (uint32_t number : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(number);
    return text;
}

std::vector<uint32_t> CalledIndices()
{
    std::vector<uint32_t> indices;
    for (const PanelServiceCall& call : PanelServiceCalls())
        indices.push_back(static_cast<uint32_t>(call.Index));
    return indices;
}

void CheckIconUpdates()
{
    // Lookups lists the expected tokens in call order. With the first power variable at 0 the
    // module should stop after 753; with it at 1 Pallomer goes on to 755, 23 and 870.
    const struct { const char* Gauge; double Power753; const char* Lookups; } rows[] = {
        {"Kestrune", 0.0, "753"},
        {"Kestrune", 1.0, "753 755"},
        {"Pallomer", 0.0, "753"},
        {"Pallomer", 1.0, "753 755 23 870"},
    };
    // Stays at 1 for every row, so the first power variable alone decides how far the lookups go.
    SetPanelVariable(kSecondPowerToken, 1.0);
    for (const auto& row : rows) {
        ClearPanelServiceLog();
        SetPanelVariable(kFirstPowerToken, row.Power753);
        // -1 is not a valid result for an unpowered gauge, so an index that is never written fails
        // the check for 0 below.
        double index = -1;
        std::string error;
        ok(RunIconUpdate(row.Gauge, index, error), "%s: %s", row.Gauge, error.c_str());
        ok(Joined(PanelVariableLookups()) == row.Lookups, "%s, 753 = %g: looked up %s, expected %s", row.Gauge,
           row.Power753, Joined(PanelVariableLookups()).c_str(), row.Lookups);
        // Reads as "unpowered implies index 0"; a powered row passes with any index.
        ok(row.Power753 != 0.0 || index == 0.0, "%s unpowered: index %g", row.Gauge, index);
        const std::vector<PanelServiceCall>& calls = PanelServiceCalls();
        // Calls are taken in pairs: two lookups make four calls, compared as (0,1) and (2,3).
        // Testing i + 1 also keeps an empty log from being read.
        for (size_t i = 0; i + 1 < calls.size(); i += 2)
            ok(calls[i].Index == ServiceVariableInitialise && calls[i + 1].Index == ServiceVariableLookup &&
                   calls[i].Arguments[0] == calls[i + 1].Arguments[0],
               "%s: call %u is not initialise then lookup of one record", row.Gauge, static_cast<unsigned>(i));
        ok(PanelServiceErrors().empty(), "%s: %s", row.Gauge,
           PanelServiceErrors().empty() ? "" : PanelServiceErrors().front().c_str());
    }
}

void CheckGaugeRoutines()
{
    for (const char* gauge : {"Kestrune", "Pallomer"}) {
        ClearPanelServiceLog();
        std::string error;
        // Needs the routine enumerators to be consecutive. Adding the routine number gives each
        // call its own argument, so a mixed-up one shows below.
        for (int routine = RoutineQuery; routine <= RoutineKill; ++routine)
            ok(CallGaugeRoutine(gauge, static_cast<GaugeRoutine>(routine), 0x1000 + routine, error), "%s: %s",
               gauge, error.c_str());
        const std::vector<PanelServiceCall>& calls = PanelServiceCalls();
        ok(Joined(CalledIndices()) == "24 25 26 27 28 29 31", "%s: services %s", gauge,
           Joined(CalledIndices()).c_str());
        // A failed ok does not stop the run, so this guard keeps the fixed indices 1 and 4 below
        // within the log.
        if (calls.size() != 7)
            continue;
        for (const PanelServiceCall& call : calls)
            ok(call.Arguments[0] == calls[0].Arguments[0] && call.Arguments[0] != 0,
               "%s: service %d got root element 0x%X, service 24 got 0x%X", gauge, call.Index, call.Arguments[0],
               calls[0].Arguments[0]);
        ok(calls[1].Arguments[1] == 0x1001 && calls[4].Arguments[1] == 0x1004,
           "%s: routine arguments 0x%X and 0x%X not passed on", gauge, calls[1].Arguments[1], calls[4].Arguments[1]);
    }
}

void CheckRefusals()
{
    double index = 0;
    int32_t clicked = 0;
    std::string error;
    // The refusal must quote the unknown name and also list the gauges that do exist.
    ok(!RunIconUpdate("Radio", index, error) && error.find("no gauge named \"Radio\"") != std::string::npos &&
           error.find("Kestrune, Pallomer") != std::string::npos,
       "unknown gauge: '%s'", error.c_str());
    ok(!ClickGauge("Kestrune", clicked, error) && error.find("no click area") != std::string::npos,
       "click on the lamp: '%s'", error.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    // The && keeps argv[1] from being used when the argument count is wrong.
    if (!ok(argc == 2 && LoadPanelModule(argv[1], error), "cannot load the module: %s", error.c_str()))
        return WineCheckSummary();
    std::vector<std::string> names = PanelGaugeNames();
    // The size is tested first, so names[0] and names[1] are read only when both exist.
    ok(names.size() == 2 && names[0] == "Kestrune" && names[1] == "Pallomer", "gauge table: %u names",
       static_cast<unsigned>(names.size()));
    CheckIconUpdates();
    CheckGaugeRoutines();
    CheckRefusals();
    UnloadPanelModule();
    return WineCheckSummary();
}
