// The system's own words for an error code, so that every "cannot ..." says why.
#pragma once

#include <string>
#include <vector>

// The text Windows gives for a GetLastError() or registry result code, in
// UTF-8 and without the trailing full stop and line break, followed by the
// code: "Access denied (error 5)". Its inserts (%1, ...) are filled from
// `inserts` (UTF-8); a text that needs more inserts than are given is not
// taken, and then, as when the system has no text, only the code is given.
std::string SystemMessage(unsigned long code, const std::vector<std::string>& inserts = {});
