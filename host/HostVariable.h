#pragma once

#include <cstring>

#include "host/PanelServices.h"

// Each reads one host variable through the caller's record, which the caller
// keeps in its own frame and reuses: only the token is written. Inline, since
// they run several times in every frame.

inline void LookUpHostVariable(ModuleVar* variable, DWORD token)
{
    variable->Token = token;
    CurrentPanelServices()->VariableInitialise(variable);
    CurrentPanelServices()->VariableLookup(variable);
}

inline double ReadHostVariable(ModuleVar* variable, DWORD token)
{
    LookUpHostVariable(variable, token);
    double value;
    std::memcpy(&value, variable->Value, sizeof value);
    return value;
}

inline int32_t ReadHostIntegerVariable(ModuleVar* variable, DWORD token)
{
    LookUpHostVariable(variable, token);
    int32_t value;
    std::memcpy(&value, variable->Value, sizeof value);
    return value;
}
