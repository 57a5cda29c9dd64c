// The Install dialog's list of an aircraft's variations: each title, the
// panel.cfg it leads to and which variations share it, then the panel
// folders that no variation uses.
#pragma once

#include <windows.h>

#include <string>

#include "tools/companion/simulator/AircraftPanels.h"

void SetUpAircraftColumns(HWND list);

// Fills the list; a row's item data is its variation's index, or -1 for an unused folder.
void ShowAircraftRows(HWND list, const AircraftPanels& aircraft);

// The panel.cfg of the selected variation; empty when none is selected or it cannot be used.
std::wstring SelectedAircraftPanel(HWND list, const AircraftPanels& aircraft);
