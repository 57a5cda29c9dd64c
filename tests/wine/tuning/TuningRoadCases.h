// Cases of the tuning road that live in files of their own; each runs in a
// process of its own, like the others.
#pragma once

#include "tests/wine/tuning/TuningCase.h"

// Channel values stored with RegSetValueExA as a hand edit can leave them.
void RunRegistryValues(TuningCase& tuning);

// Another program writes the shared block while the module waits in tsrConnect.
void RunSharedBlockDuringConnect(TuningCase& tuning);
