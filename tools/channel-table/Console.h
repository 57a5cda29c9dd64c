// What the tool tells its user: results on standard output, refusals and
// warnings on standard error.
#pragma once

#include <string>

void Report(const std::string& text);
void Warn(const std::string& text);

// Prints the refusal and gives the exit code for it.
int Refuse(const std::string& text);

const int ExitSuccess = 0;
const int ExitRefused = 1;
const int ExitUsage = 2;
