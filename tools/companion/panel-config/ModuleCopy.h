// Kestrune.gau into the simulator's Gauges folder, saying what was there.
#pragma once

#include <string>

enum ModuleCopyStatus {
    ModuleCopied,        // there was none
    ModuleReplaced,      // a different Kestrune.gau was there and is replaced
    ModuleAlreadyThere,  // the same bytes are there; nothing written
    ModuleUnusable,      // the module to copy cannot be read or is no 32-bit library
    ModuleCopyFailed,    // the folder is missing or cannot be written; nothing changed
};

struct ModuleCopyResult {
    ModuleCopyStatus Status;
    std::string Message;  // UTF-8
};

// Checks the module to copy; ModuleCopied here means it can be used.
ModuleCopyResult CheckGaugeModule(const std::wstring& modulePath);

// What a copy would do, writing nothing: ModuleCopied, ModuleReplaced or ModuleAlreadyThere
// tell the plan; the other two why it cannot be done.
ModuleCopyResult PreviewModuleCopy(const std::wstring& modulePath, const std::wstring& gaugesFolder);

// Copies the module's bytes whole: a new file beside the old one, then replacing it.
ModuleCopyResult CopyModuleToGauges(const std::wstring& modulePath, const std::wstring& gaugesFolder);
