// One look at the live state: who has Kestrune.gau loaded, and the watched
// module's shared block with the channel table's entry for its key.
#pragma once

#include <string>

#include "tools/companion/live/LiveFields.h"
#include "tools/companion/live/LiveWords.h"
#include "tools/companion/live/ModuleSighting.h"

struct LiveSnapshot {
    ModuleSighting Sighting;
    std::string ListProblem;     // why the processes could not be listed; empty when they were
    std::wstring WatchedPath;    // the module whose block was read; empty when none is held loaded
    std::string OpenProblem;     // why that module could not be mapped
    bool FieldsRead = false;
    LiveFields Fields = {};
    LiveEntry Entry;             // the channel table's entry for the live key
};

// True when the snapshot's block belongs to a process's loaded module.
bool LiveStateKnown(const LiveSnapshot& snapshot);
