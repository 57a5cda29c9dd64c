// The command line: a command, its operands and its options.
#pragma once

#include <map>
#include <string>

struct CommandLine {
    std::string Command;
    std::string Operand;                         // KEY or FILE; empty for list
    std::map<std::string, std::string> Options;  // "--server" -> its value
    bool ShowPasswords;
};

// Returns what is wrong with the arguments, empty when they fit a command.
std::string ParseCommandLine(int argc, char** argv, CommandLine* line);

// The option's value, empty when it was not given.
std::string OptionValue(const CommandLine& line, const char* option);

const char* UsageText();
