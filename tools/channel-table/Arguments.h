// The command line: a command, its operand and its options, as typed (wide).
#pragma once

#include <map>
#include <string>
#include <vector>

struct CommandLine {
    std::string Command;
    std::wstring Operand;                         // KEY or FILE; empty for list
    std::map<std::string, std::wstring> Options;  // "--server" -> its value
    bool ShowPasswords;
    bool CheckOnly;
    bool Replace;    // add --replace
    bool Once;       // watch --once
    bool Exact;      // set, show, remove --exact: KEY as written, never as dialled
    bool NoIdentity;    // export --no-identity
    bool KeepIdentity;  // import --keep-identity
};

// check --timeout S takes 1 to this many seconds.
const long long LongestCheckTimeoutSeconds = 3600;

// Reads the arguments after the program's name. Returns what is wrong with
// them, empty when they fit a command ("help" and "version" included).
std::string ParseCommandLine(const std::vector<std::wstring>& arguments, CommandLine* line);

bool HasOption(const CommandLine& line, const char* option);

// The option's value, empty when it was not given.
std::wstring OptionValue(const CommandLine& line, const char* option);

const char* UsageText();
