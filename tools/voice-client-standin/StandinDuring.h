// What another program does to the gauge module while the module waits inside
// one of the stand-in's entry points: a SetKestrune call, or a store into the
// shared state block, on the Kestrune.gau loaded in this process.
#pragma once

#include "StandinConfig.h"

// Performs the config's "during" lines for this entry and logs each.
void RunDuringActions(StandinEntry entry);
