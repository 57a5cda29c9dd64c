// Where an install goes when the pilot names an aircraft, a simulator or a
// panel.cfg: the one panel.cfg the simulator reads and the Gauges folder;
// then, before anything is written, the folders that refuse this program's
// writes and a shadow copy of the panel that the simulator may read instead.
#pragma once

#include <string>

#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/outcome/Outcome.h"

struct InstallWhere {
    std::wstring PanelPath;     // PANEL_CFG; empty when an aircraft is named
    std::wstring Aircraft;      // --aircraft DIR: a folder, or a name in the simulator's folders of aircraft
    std::string Variation;      // --variation TITLE, UTF-8; empty for none
    std::wstring Simulator;     // --simulator DIR; empty for none
    std::wstring GaugesFolder;  // --gauges DIR; empty for none
};

struct InstallTarget {
    Outcome Result;             // which simulator, aircraft and panel; refused when they cannot be told
    std::wstring PanelPath;
    std::wstring GaugesFolder;  // empty: the module is not copied
};

// A panel.cfg given keeps its old road: the module is copied only with
// --gauges, or into the Gauges of a simulator given. An aircraft takes the
// simulator given, else the one found, and copies the module into its Gauges
// unless --gauges names another folder.
InstallTarget ResolveInstallTarget(const InstallWhere& where, CompanionFace face);

// Refused whole when the panel's folder or the Gauges folder refuses writes
// for want of rights; a warning when the panel has a shadow copy.
Outcome CheckInstallTarget(const InstallTarget& target, CompanionFace face);
