// Where kestrune-install takes Kestrune.gau from: beside the program, else
// where the build puts it. (The check of kestrune-channels has the same rule
// in the core; this goes once that is on main.)
#pragma once

#include <string>

std::wstring DefaultModulePath();
