#pragma once

#include "host/PanelServices.h"

// Each reads one host variable through the caller's record, which the caller
// keeps in its own frame and reuses: only the token is written.
double ReadHostVariable(ModuleVar* variable, DWORD token);
int32_t ReadHostIntegerVariable(ModuleVar* variable, DWORD token);
