/*
 * Fills a static services table with an initialise that does nothing and a lookup that writes one
 * constant, then points the module's import entry at it.
 */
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

void InstallIdleHost(ModuleImportTable& table)
{
    IdleServices = PanelServices();
    IdleServices.VariableInitialise = &IdleVariableInitialise;
    IdleServices.VariableLookup = &IdleVariableLookup;
    table.PanelServicesEntry.Pointer = &IdleServices;
}
