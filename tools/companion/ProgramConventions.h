// What every companion program does alike: exit statuses, the help and
// version requests, the version text, and the one rule for a typed number.
#pragma once

#include <string>

// Exit statuses, the same in every program.
const int ExitSuccess = 0;
const int ExitRefused = 1;        // refused or failed: nothing (more) was written
const int ExitBadArguments = 2;   // the command line does not fit; the message says why
const int ExitModuleProblem = 3;  // the gauge module cannot be loaded or lacks what is needed

// `--help`, `-h` or `/?`: print the usage with the commands and exit with ExitSuccess.
bool IsHelpRequest(const std::string& argument);
bool IsHelpRequest(const std::wstring& argument);
// `--version`: print VersionLine() and exit with ExitSuccess.
bool IsVersionRequest(const std::string& argument);
bool IsVersionRequest(const std::wstring& argument);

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

// The project's version, as the build states it once ("1.0.0").
const char* KestruneVersion();
// "kestrune-panel 1.0.0"
std::string VersionLine(const char* programName);

// A whole number as a user types it: an optional minus sign directly
// followed by decimal digits, nothing else (no blank, no plus sign, no
// fullwidth digit), from `lowest` to `highest`. `value` is left alone when
// false.
bool ParseWholeNumber(const std::string& text, long long lowest, long long highest, long long& value);
bool ParseWholeNumber(const std::wstring& text, long long lowest, long long highest, long long& value);
// The message for a refused number: "\"TEXT\" is not a whole number from LOWEST to HIGHEST".
std::string WholeNumberProblem(const std::string& text, long long lowest, long long highest);
