// Kestrune.gau into the simulator's Gauges folder, saying what was there.
// Each operation's outcome is Done (copied, or a different Kestrune.gau
// replaced), NothingToDo (the same bytes are there), ModuleUnusable (the
// module to copy cannot be read or is no 32-bit library) or Failed (the
// folder is missing or cannot be written; nothing changed).
#pragma once

#include <string>

#include "tools/companion/outcome/Outcome.h"

// Checks the module to copy; Done, with no message, means it can be used.
Outcome CheckGaugeModule(const std::wstring& modulePath);

// What a copy would do, writing nothing: Done or NothingToDo with the plan in
// words, or why it cannot be done.
Outcome PreviewModuleCopy(const std::wstring& modulePath, const std::wstring& gaugesFolder);

// Copies the module's bytes whole: a new file beside the old one, then replacing it.
Outcome CopyModuleToGauges(const std::wstring& modulePath, const std::wstring& gaugesFolder);
