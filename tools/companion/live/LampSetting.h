// Setting the lamp gauge's value through the module's SetKestrune. The value
// lives in the shared block of one module file, and only while some process
// has that file loaded: so without a file named, the lamp is set where a
// running process has Kestrune.gau loaded, or not at all.
#pragma once

#include <cstdint>
#include <string>

#include "tools/companion/outcome/Outcome.h"

// Through the file named: Done when the module accepted the value, Refused
// when it refused it, ModuleUnusable when the file cannot be loaded or has no SetKestrune.
Outcome SetLampThrough(const std::wstring& modulePath, int32_t value);

// Through every Kestrune.gau another process has loaded, each file once;
// Refused, saying so plainly, when no process has one loaded.
Outcome SetLampWhereLoaded(int32_t value);
