#include "tools/benchmarks/Baseline.h"

#include <cstring>

#include "host/PanelServices.h"

namespace {

double ReadThroughTable(ModuleVar* variable, DWORD token)
{
    variable->Token = token;
    CurrentPanelServices()->VariableInitialise(variable);
    CurrentPanelServices()->VariableLookup(variable);
    double value;
    std::memcpy(&value, variable->Value, sizeof value);
    return value;
}

}  // namespace

double BaselineTunerReads()
{
    ModuleVar variable;
    double sum = ReadThroughTable(&variable, 753);
    sum += ReadThroughTable(&variable, 755);
    sum += ReadThroughTable(&variable, 23);
    return sum + ReadThroughTable(&variable, 870);
}

double BaselineLampReads()
{
    ModuleVar variable;
    double sum = ReadThroughTable(&variable, 753);
    return sum + ReadThroughTable(&variable, 755);
}
