// Which simulator folder a program uses when the pilot names none: the
// folder of a running simulator that has Kestrune.gau loaded, else the one
// remembered from last time, else the only one found. Several found and none
// remembered is for the pilot to choose. Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/outcome/Outcome.h"

enum SimulatorSource {
    SimulatorGiven,       // --simulator DIR, or chosen in the window
    SimulatorRunning,     // a running process has Kestrune.gau loaded from there
    SimulatorRemembered,  // chosen last time
    SimulatorFound,       // the search found it
};

struct SimulatorCandidate {
    std::wstring Folder;
    SimulatorSource Source;
};

struct SimulatorSearch {
    std::vector<SimulatorCandidate> Candidates;  // running, remembered, then found; no folder twice
    std::wstring RememberedGone;  // remembered, but no longer a simulator folder
    std::vector<std::wstring> Looked;  // the folders searched, for a message that found nothing
};

// Adds the folder unless it is listed already (ASCII case ignored).
void AddSimulatorCandidate(SimulatorSearch* search, const std::wstring& folder, SimulatorSource source);

struct SimulatorChoice {
    Outcome Result;  // done with the folder chosen; refused when the pilot must choose or none was found
    std::wstring Folder;
    SimulatorSource Source;
};

SimulatorChoice ChooseSimulator(const SimulatorSearch& search, CompanionFace face);

// "simulator: C:\Sim (remembered from last time)"
std::string SimulatorLine(const std::wstring& folder, SimulatorSource source);

// The same without "simulator: ", for a list to choose from.
std::string SimulatorChoiceText(const std::wstring& folder, SimulatorSource source);

// One line per candidate: "  1  C:\Sim  (remembered)".
std::vector<std::string> SimulatorListLines(const SimulatorSearch& search);
