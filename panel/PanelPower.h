#pragma once

#include "host/HostVariable.h"

// Both power variables must be non-zero. Exact comparison on purpose: -0.0 is
// off, NaN is on. 755 is not read when 753 already says off.
inline bool PanelIsPowered(ModuleVar* variable)
{
    if (ReadHostVariable(variable, 753) == 0.0)
        return false;
    return ReadHostVariable(variable, 755) != 0.0;
}
