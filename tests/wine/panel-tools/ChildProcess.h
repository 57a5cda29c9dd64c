// Windows programs run as child processes with their stdin and output
// (stdout and stderr together) on pipes, every wait bounded.
#pragma once

#include <windows.h>

#include <string>

#include "tests/wine/common/TextFiles.h"

struct ChildProcess {
    HANDLE Process = nullptr;
    HANDLE Input = nullptr;    // our end of the child's stdin
    HANDLE Output = nullptr;   // our end of the child's stdout and stderr
    std::string Unread;        // output read from the pipe, not yet taken as lines
};

std::string Quoted(const std::string& argument);

// The command line is UTF-8, so that any path can be passed as typed.
bool StartChild(const std::string& commandLine, ChildProcess& child);
bool SendLine(ChildProcess& child, const std::string& line);

// The next output line that starts with `prefix` (earlier lines are skipped
// into `skipped`); false when none came within `milliseconds`.
bool ReadLineStartingWith(ChildProcess& child, const std::string& prefix, DWORD milliseconds, std::string& line,
                          std::string& skipped);

// Waits for the exit and takes the rest of the output; a child still running
// after `milliseconds` is terminated and false returned.
bool FinishChild(ChildProcess& child, DWORD milliseconds, DWORD& exitCode, std::string& output);

// Start, wait, take everything: for programs that need no input.
bool RunChild(const std::string& commandLine, DWORD milliseconds, DWORD& exitCode, std::string& output);

