// An aircraft folder as the simulator reads it: its variations (aircraft.cfg),
// the panel folder each one uses, the panel.cfg that the simulator reads for
// it (an alias= to another aircraft's panel followed), and the panel folders
// that no variation uses. Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/outcome/Outcome.h"
#include "tools/companion/simulator/AircraftVariations.h"

struct AircraftPanel {
    std::wstring Folder;        // the aircraft's own panel folder
    std::wstring PanelConfig;   // the panel.cfg the simulator reads: in Folder, or the one an alias names
    std::string Alias;          // alias= of Folder's panel.cfg; empty when it is a panel of its own
    std::string Problem;        // why it cannot be used (missing, an alias that leads nowhere); empty when it can
    std::vector<size_t> Variations;  // indexes into AircraftPanels::Variations
};

struct AircraftPanels {
    Outcome Result;  // refused when aircraft.cfg cannot be read or lists no variation
    std::wstring Folder;
    std::vector<AircraftVariation> Variations;
    std::vector<AircraftPanel> Panels;      // in the order the variations first use them
    std::vector<std::wstring> UnusedPanels; // panel folders of the aircraft that no variation uses
};

// The aircraft folder for DIR: itself when it exists, else DIR inside each of
// the simulator's folders of aircraft; DIR made full when none has it.
std::wstring LocateAircraftFolder(const std::wstring& given, const std::wstring& simulator);

AircraftPanels ReadAircraftPanels(const std::wstring& aircraftFolder);

// The panel a variation uses; -1 when the index is out of range.
int PanelOfVariation(const AircraftPanels& aircraft, size_t variation);

// The panel.cfg to edit: the variation's when a title is given, else the one
// panel every variation uses; refused, listing the variations, when they use
// several and no title is given.
struct AircraftTarget {
    Outcome Result;
    std::wstring PanelConfig;
};
AircraftTarget ChooseAircraftPanel(const AircraftPanels& aircraft, const std::string& title, CompanionFace face);

// The variations, the panel each uses and who shares it, then the unused panel folders.
std::vector<std::string> AircraftListLines(const AircraftPanels& aircraft);

// "shared with \"A\", \"B\"", empty when no other variation uses the panel.
std::string SharedWithText(const AircraftPanels& aircraft, size_t variation);

// The other variations that use the panel: "\"A\", \"B\"", or empty.
std::string SharingVariations(const AircraftPanels& aircraft, size_t variation);
