// What the shared block's fields mean, in a pilot's words: power, the COM
// frequency the gauge saw last, the lamps, a waiting retune and how the last
// one went, and the lamp value set from outside.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/live/LiveFields.h"

// One line for each of those, for a report or a window ("Power: on").
std::vector<std::string> LiveStateLines(const LiveFields& fields, CompanionFace face);

// The same, short and on one line, for a line of `watch`.
std::string LiveSummary(const LiveFields& fields);

// "123.45, dialled as 123.450 or 123.455"; "none seen yet"; or the value
// outside the band.
std::string LiveFrequencyText(const LiveFields& fields);

// What the channel table holds for the live key, as the face shows it.
struct LiveEntry {
    std::string Key;      // empty when the gauge has seen no frequency with a key
    bool Found = false;
    std::string Summary;  // "127.0.0.1:8768, call sign KST123, channel Approach" (never a password)
    std::string Problem;  // why the entry could not be read; empty when it was, or is not there
};

// "entry 123.45: 127.0.0.1:8768, ..." or "no entry for 123.45: add it: ...";
// empty when there is no live key.
std::string LiveEntryText(const LiveEntry& entry, CompanionFace face);
