// The tool's commands: each hands the parsed line to the companion core,
// prints what it answered and returns the exit status.
#pragma once

#include "tools/channel-table/Arguments.h"

int RunCommand(const CommandLine& line);

// check, doctor and watch, in files of their own.
int CheckCommand(const CommandLine& line);
int DoctorCommand(const CommandLine& line);
int WatchCommand(const CommandLine& line);
