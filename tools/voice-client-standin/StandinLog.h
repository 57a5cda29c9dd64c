// One line per call, appended to the stand-in's log and written through at
// once, so a test in the same or another process can read it at any moment.
#pragma once

#include <string>

void OpenStandinLog(const std::string& path);
void CloseStandinLog();

// Bounded: a line longer than the buffer is cut.
void StandinLogLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
