// A host whose variable services do nothing but leave one fixed value, so a
// benchmark times the module and the table calls, not a variable store.
#pragma once

#include "host/PanelServices.h"

// 1.0: powered; its low 32 bits are 0, so variables 23 and 870 read 0 and a
// tuner update finds nothing changed.
constexpr double kIdleHostValue = 1.0;

// Puts the idle table's address into `table`: the logic's own ImportTable
// natively, the loaded module's under Wine.
void InstallIdleHost(ModuleImportTable& table);
