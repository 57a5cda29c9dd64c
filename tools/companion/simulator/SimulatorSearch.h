// Finding simulator folders on this computer, and the one remembered from
// last time (the current user's registry, in Kestrune's own key: never under
// the channel table's key, whose layout the module reads).
#pragma once

#include <string>
#include <vector>

#include "tools/companion/outcome/Outcome.h"
#include "tools/companion/simulator/SimulatorChoice.h"

// HKEY_CURRENT_USER\Software\Kestrune, value SimulatorFolder.
extern const wchar_t* const KestruneSettingsKey;
extern const wchar_t* const RememberedSimulatorValue;

// A folder that holds a Gauges folder and a folder of aircraft (Aircraft, or
// SimObjects\Airplanes) beside a program file.
bool IsSimulatorFolder(const std::wstring& folder);

// The simulator's folders of aircraft that exist: Aircraft, SimObjects\Airplanes.
std::vector<std::wstring> AircraftFolders(const std::wstring& simulator);

// The folders whose simulator folders, two levels deep, the search finds:
// the Program Files folders and each fixed drive's root.
std::vector<std::wstring> SimulatorSearchRoots();

// Running, remembered, then the simulator folders in and up to two levels
// below each root.
SimulatorSearch FindSimulators(const std::vector<std::wstring>& roots);

// Empty when none is remembered.
std::wstring RememberedSimulator();
Outcome RememberSimulator(const std::wstring& folder);

// For an operation given `given` (empty: none): that folder, checked, and
// remembered; else ChooseSimulator over the search.
SimulatorChoice SimulatorToUse(const std::wstring& given, CompanionFace face);
