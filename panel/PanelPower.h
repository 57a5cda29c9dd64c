#pragma once

#include "host/HostVariable.h"
#include "host/HostVariableTokens.h"

// Both power variables must be non-zero. Exact comparison on purpose: -0.0 is
// off, NaN is on. 755 is not read when 753 already says off.
inline bool PanelIsPowered(ModuleVar* variable)
{
    if (ReadHostVariable(variable, kFirstPowerToken) == 0.0)
        return false;
    return ReadHostVariable(variable, kSecondPowerToken) != 0.0;
}
