// What the doctor adds from the running simulator: which process has which
// Kestrune.gau loaded, that process's program folder, and the entry for the
// frequency its gauge sees. Nothing when no process has one loaded.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/doctor/DoctorReport.h"
#include "tools/companion/outcome/FaceWording.h"

struct DoctorLiveView {
    std::wstring SimulatorFolder;  // the program folder of the process with the module; empty when none
    std::vector<OutcomeMessage> Findings;
};

// `checkedModule` is the Kestrune.gau the doctor looks at, empty when it found
// none; `givenSimulator` the simulator folder it was given, empty when none.
DoctorLiveView LookAtLiveModule(const std::wstring& checkedModule, const std::wstring& givenSimulator,
                                CompanionFace face);
