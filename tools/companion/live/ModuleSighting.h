// Who has a Kestrune.gau loaded, and what that means for the file asked
// about: the shared block is shared only among processes that load the same
// file, so a copy elsewhere (an aircraft's panel folder, which the simulator
// searches first, or an older one) shows another block.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/outcome/FaceWording.h"

struct ModuleHolder {
    unsigned long ProcessId = 0;
    std::wstring ProgramPath;  // the process's program file
    std::wstring ModulePath;   // the full path of the Kestrune.gau it loaded
    bool SameFile = false;     // the file asked about, not a copy
};

enum SightingCase {
    SightingLoaded,     // a process has the file asked about loaded
    SightingOtherCopy,  // none has that file, but one has another Kestrune.gau
    SightingNone        // no process has any Kestrune.gau loaded
};

struct ModuleSighting {
    std::wstring AskedPath;
    std::vector<ModuleHolder> Holders;  // every process with a Kestrune.gau, this one left out
};

SightingCase SightingCaseOf(const ModuleSighting& sighting);

// The first process with the file asked about; the first with a copy when
// none has it; null when no process has any.
const ModuleHolder* MainHolder(const ModuleSighting& sighting);

// One line a process, and for a copy where it lies and, unless the face
// already follows that copy, what to do.
std::vector<std::string> SightingLines(const ModuleSighting& sighting, CompanionFace face, bool followsCopy = false);

// "the aircraft's panel folder, which the simulator searches first", or empty.
std::string WhereCopyLies(const std::wstring& modulePath);
