// What every program says about itself: its version, and the spellings of
// the requests for it and for help.
#pragma once

#include <string>

// `--help`, `-h` or `/?`: print the usage with the commands and exit with ExitSuccess.
bool IsHelpRequest(const std::string& argument);
bool IsHelpRequest(const std::wstring& argument);
// `--version`: print VersionLine() and exit with ExitSuccess.
bool IsVersionRequest(const std::string& argument);
bool IsVersionRequest(const std::wstring& argument);

// The project's version ("1.0.0"), stated once by project(): under Windows as
// the program's version resource gives it (BuildVersion.cpp elsewhere).
const char* KestruneVersion();
// "kestrune-panel 1.0.0"
std::string VersionLine(const char* programName);
