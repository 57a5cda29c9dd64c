#include "tools/benchmarks/IdleHost.h"

#include <cstring>

namespace {

void WINAPI IdleVariableInitialise(ModuleVar*)
{
}

void WINAPI IdleVariableLookup(ModuleVar* variable)
{
    std::memcpy(variable->Value, &kIdleHostValue, sizeof kIdleHostValue);
}

PanelServices IdleServices;

}  // namespace

void InstallIdleHost()
{
    IdleServices = PanelServices();
    IdleServices.VariableInitialise = &IdleVariableInitialise;
    IdleServices.VariableLookup = &IdleVariableLookup;
    ImportTable.PanelServicesEntry.Pointer = &IdleServices;
}
