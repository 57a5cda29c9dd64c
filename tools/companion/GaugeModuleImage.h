// Whether a file can be the gauge module: a 32-bit Windows library, as the
// simulator's process loads it. Read from the bytes, without loading it.
#pragma once

#include <string>

extern const wchar_t* const GaugeModuleFileName;  // Kestrune.gau

// Why the bytes are not a 32-bit Windows library, empty when they are.
std::string GaugeModuleImageProblem(const std::string& bytes);
