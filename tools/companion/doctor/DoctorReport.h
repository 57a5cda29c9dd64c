// The doctor's report: one line per finding, each "ok", "warning" or
// "problem" and what to do, to paste into a help request. The findings never
// hold a password.
#pragma once

#include <string>
#include <vector>

enum FindingLevel { FindingOk, FindingWarning, FindingProblem };

struct DoctorFinding {
    FindingLevel Level;
    std::string Text;  // UTF-8: what was found, and what to do unless it is ok
};

const char* FindingLevelName(FindingLevel level);  // "ok", "warning", "problem"

// The whole report: a heading, the findings in order, and a summary line.
std::string FormatDoctorReport(const std::string& heading, const std::vector<DoctorFinding>& findings);
