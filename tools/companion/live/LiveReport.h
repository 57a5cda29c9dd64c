// The live state in words: the whole of it for a report, and what changed
// between two looks for a running watch. UTF-8, never a password.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/live/LiveSnapshot.h"

// The processes, then (when a block was read) the state and the entry.
std::vector<std::string> LiveReportLines(const LiveSnapshot& snapshot, CompanionFace face);

// The lines a watch prints for `now`; `before` is null for the first look.
// A change of the processes repeats their lines; a change of the block or of
// the entry gives one line with the whole state.
std::vector<std::string> LiveChangeLines(const LiveSnapshot* before, const LiveSnapshot& now, CompanionFace face);
