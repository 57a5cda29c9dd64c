// Whether a file can be the gauge module: a 32-bit Windows library, as the
// simulator's process loads it. Read from the bytes, without loading it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern const wchar_t* const GaugeModuleFileName;  // Kestrune.gau

extern const uint16_t ModuleMachineI386;

// The machine a Windows module's bytes are built for (ModuleMachineI386 for
// 32-bit x86); 0 when they are not a Windows module.
uint16_t ModuleImageMachine(const std::string& bytes);

// Why the bytes are not a 32-bit Windows library, empty when they are.
std::string GaugeModuleImageProblem(const std::string& bytes);

// The names a 32-bit Windows module's bytes export, in the order of its
// export table; empty when there are none or the bytes are no such module.
std::vector<std::string> ModuleImageExports(const std::string& bytes);

// Why the bytes, a 32-bit Windows library, are no gauge module (it exports
// none of the records the simulator reads), empty when they are.
std::string GaugeModuleRecordsProblem(const std::string& bytes);
