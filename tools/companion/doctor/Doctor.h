// The doctor: what stands between a pilot and a working voice channel, found
// without the simulator running. It looks at the module file, the panel
// configuration's two gauge lines, where the simulator's process finds
// TSRemote.dll, and every entry of the channel table. It writes nothing.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/doctor/DoctorReport.h"
#include "tools/companion/outcome/FaceWording.h"

struct DoctorRequest {
    std::wstring SimulatorFolder;  // the folder of the simulator's program; empty when not given
    std::wstring PanelConfigPath;  // an aircraft's panel.cfg; empty when not given
    std::wstring ProgramPath;      // this program, to compare the module file with the one beside it
    CompanionFace Face = nullptr;  // whose words say what to do: the face gives its own
};

// Each finding is one message, its kind its level (see DoctorReport.h); refused
// when any finding is a problem, else done.
Outcome RunDoctor(const DoctorRequest& request);

// The report's first line: the program, its version, and what it was given.
std::string DoctorHeading(const DoctorRequest& request, const char* programName);
