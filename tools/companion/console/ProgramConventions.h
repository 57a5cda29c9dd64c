// What every console program does alike before its work: answer a command
// line that does not fit, a help request or --version.
#pragma once

#include <string>

#include "tools/companion/outcome/ExitStatus.h"
#include "tools/companion/text/Version.h"
#include "tools/companion/text/WholeNumber.h"

// What a program answers before its work, when the command line asks for no
// work: a line that does not fit (the message, then the usage, on standard
// error), a help request (the help on standard output) or --version.
struct ProgramAnswer {
    bool Given = false;  // false: nothing to answer, the program goes on
    int ExitCode = ExitSuccess;
    std::string Output;
    std::string Errors;
};
ProgramAnswer AnswerBeforeWork(const char* programName, const std::string& error, bool help, bool version,
                               const std::string& usage, const std::string& helpText);
