// An aircraft folder's variations, as its aircraft.cfg lists them: each
// [fltsim.N] section's title= and panel=, and the panel folder that panel=
// names. Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/panel-config/PanelConfig.h"

struct AircraftVariation {
    int Number;               // N of [fltsim.N]
    std::string Title;        // title=, as the simulator's aircraft list shows it
    std::string Panel;        // panel=, blanks trimmed; empty for the plain panel folder
    std::string PanelFolder;  // "panel" for an empty panel=, else "panel.VALUE"
};

// The panel folder's name for a panel= value.
std::string PanelFolderName(const std::string& panelValue);

// Every [fltsim.N] section with a title, in the order of the file.
std::vector<AircraftVariation> ReadAircraftVariations(const PanelConfig& config);

// The variation whose title is `title`, ignoring ASCII case; -1 when none.
int FindVariation(const std::vector<AircraftVariation>& variations, const std::string& title);

// "Panel folder" names: a folder called panel or panel.SOMETHING.
bool IsPanelFolderName(const std::string& name);
