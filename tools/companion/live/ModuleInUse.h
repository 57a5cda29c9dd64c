// Installing over a Kestrune.gau that a running process holds loaded: refused
// with the process named, before the copy meets a bare sharing violation.
#pragma once

#include <string>

#include "tools/companion/outcome/Outcome.h"

// Refused ("Kestrune.gau is in use by C:\Sim\sim.exe: close it first") when
// a running process has the file at `path` loaded; Done without a message
// otherwise, also when the processes cannot be listed (the copy then says why it fails).
Outcome CheckModuleNotInUse(const std::wstring& path);

// The module copy's preview and copy, refused as above when the copy would
// replace a Kestrune.gau that a process has loaded.
Outcome PreviewModuleCopyUnlessInUse(const std::wstring& modulePath, const std::wstring& gaugesFolder);
Outcome CopyModuleToGaugesUnlessInUse(const std::wstring& modulePath, const std::wstring& gaugesFolder);
