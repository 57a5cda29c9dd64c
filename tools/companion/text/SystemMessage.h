// The system's own words for an error code, so that every "cannot ..." says why.
#pragma once

#include <string>

// The text Windows gives for a GetLastError() or registry result code, in
// UTF-8 and without the trailing full stop and line break, followed by the
// code: "Access denied (error 5)". Only the code when the system has no text.
std::string SystemMessage(unsigned long code);
