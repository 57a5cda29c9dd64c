// The tool's commands: each hands the parsed line to the companion core,
// prints what it answered and returns the exit status.
#pragma once

#include "tools/channel-table/Arguments.h"

int RunCommand(const CommandLine& line);
