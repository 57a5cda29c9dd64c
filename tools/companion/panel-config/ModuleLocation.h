// Where a companion program finds the gauge module when it is not told.
#pragma once

#include <string>

// The Kestrune.gau in the folder of the running program, by its wide path.
std::wstring ModuleBesideProgram();

// Where the channel check, the doctor and the installer look for Kestrune.gau
// when none is given: beside the program, then where the build puts it. The
// first that exists, else the first.
std::wstring DefaultModulePath(const std::wstring& programPath);
