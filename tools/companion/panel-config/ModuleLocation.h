// Where a companion program finds the gauge module when it is not told: the
// Kestrune.gau in its own folder, as the release archive puts them. A program
// run from elsewhere (the build's folders) is told where the module is.
#pragma once

#include <string>

// The Kestrune.gau beside the program at programPath, as a full path.
std::wstring ModuleBeside(const std::wstring& programPath);

// The Kestrune.gau beside the running program.
std::wstring ModuleBesideProgram();
