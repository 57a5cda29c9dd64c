// The doctor on the simulator as it is installed: which simulator folder it
// looked at when none was given, shadow copies that a program without a
// manifest reads instead of the real file, a Kestrune.gau in the aircraft's
// panel folder that hides the one in Gauges, and panel windows that
// [Window Titles] never lets the simulator create.
#pragma once

#include <vector>

#include "tools/companion/doctor/Doctor.h"

// The request with the simulator folder found, when none was given and one
// can be told (running, remembered, or the only one found); says which.
DoctorRequest WithSimulatorFound(const DoctorRequest& request, std::vector<OutcomeMessage>& findings);

void CheckSimulatorFiles(const DoctorRequest& request, std::vector<OutcomeMessage>& findings);
