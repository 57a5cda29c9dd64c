/*
 * Fetches a host variable by putting its token in the caller's record, having the simulator
 * initialise the record and then look the variable up, and copying the value out as a double or
 * integer.
 */
#include "host/HostVariable.h"

#include <cstring>

static void LookUpHostVariable(ModuleVar* variable, DWORD token)
{
    variable->Token = token;
    CurrentPanelServices()->VariableInitialise(variable);
    CurrentPanelServices()->VariableLookup(variable);
}

double ReadHostVariable(ModuleVar* variable, DWORD token)
{
    LookUpHostVariable(variable, token);
    double value;
    std::memcpy(&value, variable->Value, sizeof value);
    return value;
}

int32_t ReadHostIntegerVariable(ModuleVar* variable, DWORD token)
{
    LookUpHostVariable(variable, token);
    int32_t value;
    std::memcpy(&value, variable->Value, sizeof value);
    return value;
}
