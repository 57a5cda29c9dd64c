// The dialog that puts Kestrune's two gauges into a panel configuration and
// takes them out again, through the core's installer; optionally it copies
// Kestrune.gau into the simulator's Gauges folder.
#pragma once

#include <windows.h>

void RunInstallDialog(HWND owner);
