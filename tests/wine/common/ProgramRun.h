// One run of a program, start to end, and what it said: the Wine tests' one
// way to run a program they test and capture its output.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/common/WholeOutput.h"

struct ProgramRun {
    DWORD ExitCode = 0xFFFFFFFF;  // so when it could not start
    std::string Out;              // as the program wrote it to a pipe: UTF-8 from the console programs
    std::string Err;
};

const DWORD kProgramRunMilliseconds = 60000;

// The command line is UTF-8. Standard input is a file that holds `input`, as
// a redirection would give it; standard output and error are read apart. A
// program still running after `milliseconds` is stopped, and Err says so.
ProgramRun RunProgram(const std::string& commandLine, const std::string& input = "",
                      DWORD milliseconds = kProgramRunMilliseconds);

// Empty when the run wrote exactly `out` on standard output and `err` on
// standard error, each whole, with {NAME} for the parts the test names
// (paths, seconds; CR LF counts as LF); else the first difference of each.
std::string RunOutputDifference(const ProgramRun& run, const std::string& out, const std::string& err = "",
                                const std::vector<OutputPart>& parts = {});
