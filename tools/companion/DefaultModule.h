// Where a companion program finds the gauge module when it is not told.
#pragma once

#include <string>

// The Kestrune.gau in the folder of the running program, by its wide path.
std::wstring ModuleBesideProgram();
