// The doctor's report: one line per finding, each "ok", "warning" or
// "problem" and what to do, to paste into a help request. The findings never
// hold a password.
#pragma once

#include <string>

#include "tools/companion/outcome/Outcome.h"

// A finding is a message of the doctor's outcome; its kind is its level: MessageOk,
// MessageWarning or MessageProblem. Its text (UTF-8) says what was found, and what
// to do unless it is ok.
const char* FindingLevelName(MessageKind level);  // "ok", "warning", "problem"

// The whole report: a heading, the findings in order, and a summary line.
std::string FormatDoctorReport(const std::string& heading, const Outcome& findings);
