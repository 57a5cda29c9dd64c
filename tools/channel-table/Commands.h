// The tool's commands; each returns the process exit code.
#pragma once

#include "tools/channel-table/Arguments.h"

int AddCommand(const CommandLine& line);
int ListCommand(const CommandLine& line);
int ShowCommand(const CommandLine& line);
int RemoveCommand(const CommandLine& line);
int ImportCommand(const CommandLine& line);
int ExportCommand(const CommandLine& line);
