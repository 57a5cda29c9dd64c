// Windows programs run as child processes for the Wine tests: with pipes on
// their stdin and output or with this process's own handles, every wait
// bounded, and arguments quoted the way the C runtime splits them again.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Where the child's output goes.
enum class ChildOutput {
    Inherited,  // this process's stdin, stdout and stderr; nothing to read
    Merged,     // stdout and stderr together on one pipe, stdin on another
    Separate,   // stdout and stderr on a pipe each, stdin on another
};

struct ChildProcess {
    HANDLE Process = nullptr;
    HANDLE Input = nullptr;    // our end of the child's stdin
    HANDLE Output = nullptr;   // our end of the child's stdout (and stderr when merged)
    HANDLE Errors = nullptr;   // our end of the child's stderr when separate
    std::string Unread;        // output read from the pipe, not yet taken as lines
    std::string UnreadErrors;
};

// One argument quoted so that the C runtime's parser gives it back unchanged.
std::string Quoted(const std::string& argument);
// The arguments quoted and joined by blanks.
std::string QuotedArguments(const std::vector<std::string>& arguments);

// The command line is UTF-8, so that any path can be passed as typed.
// `inputFile`, an inheritable handle, replaces the stdin pipe when given.
bool StartChild(const std::string& commandLine, ChildProcess& child, ChildOutput output = ChildOutput::Merged,
                HANDLE inputFile = nullptr);
bool SendLine(ChildProcess& child, const std::string& line);

// The next output line that starts with `prefix` (earlier lines are skipped
// into `skipped`); false when none came within `milliseconds`.
bool ReadLineStartingWith(ChildProcess& child, const std::string& prefix, DWORD milliseconds, std::string& line,
                          std::string& skipped);

// Waits for the exit and takes the rest of the output; a child still running
// after `milliseconds` is terminated and false returned. `errors` receives
// stderr when it was separate.
bool FinishChild(ChildProcess& child, DWORD milliseconds, DWORD& exitCode, std::string& output,
                 std::string* errors = nullptr);

// Start, wait, take everything: for programs that need no input.
bool RunChild(const std::string& commandLine, DWORD milliseconds, DWORD& exitCode, std::string& output);

// Start with this process's handles and wait: the exit code, or 0xFFFFFFFF
// when the child could not start or did not end in time.
DWORD RunAndWait(const std::string& commandLine, DWORD milliseconds = 60000);
