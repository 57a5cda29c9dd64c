// Which running processes have a module named Kestrune.gau loaded.
#pragma once

#include <string>

#include "tools/companion/live/ModuleSighting.h"
#include "tools/companion/outcome/Outcome.h"

// Every process but this one that has a Kestrune.gau loaded, each marked
// whether it is the file at `askedPath` (the same file, however the path is
// spelled). OutcomeFailed says why the processes could not be listed.
Outcome FindModuleHolders(const std::wstring& askedPath, ModuleSighting* sighting);

// True when both paths name one file: the same volume and file index.
bool IsSameFile(const std::wstring& left, const std::wstring& right);
