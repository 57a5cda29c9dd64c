// Text to standard output or error, so that a path or name shows as the user
// typed it: a console gets it through WriteConsoleW; a pipe or file gets it as
// UTF-8, which holds every character.
#pragma once

#include <string>

#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/outcome/Outcome.h"

enum ConsoleStream { ConsoleOutput, ConsoleError };

void WriteConsoleText(ConsoleStream stream, const std::wstring& text);

// A message in UTF-8, the form in which the core returns every text for the user.
void WriteConsoleUtf8(ConsoleStream stream, const std::string& text);

// Writes what the answer holds for each stream; returns its exit status.
int WriteProgramAnswer(const ProgramAnswer& answer);

// Each message of the outcome on its line: results on standard output,
// warnings and refusals on standard error after "PROGRAM: " ("PROGRAM:
// warning: "). Returns the outcome's exit status.
int WriteOutcome(const char* programName, const Outcome& outcome);
