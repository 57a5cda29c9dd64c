// A program's exit status, the same in every Kestrune program, and how an
// outcome of the core translates into it.
#pragma once

#include "tools/companion/outcome/Outcome.h"

const int ExitSuccess = 0;
const int ExitRefused = 1;        // refused or failed: nothing (more) was written
const int ExitBadArguments = 2;   // the command line does not fit; the message says why
const int ExitModuleProblem = 3;  // the gauge module cannot be loaded or lacks what is needed

inline int ExitStatusOf(const Outcome& outcome)
{
    switch (outcome.Status) {
    case OutcomeDone:
    case OutcomeNothingToDo:
        return ExitSuccess;
    case OutcomeModuleUnusable:
        return ExitModuleProblem;
    case OutcomeRefused:
    case OutcomeFailed:
        break;
    }
    return ExitRefused;
}
