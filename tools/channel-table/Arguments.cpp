#include "tools/channel-table/Arguments.h"

namespace {

const char* const kShowPasswords = "--show-passwords";

struct CommandShape {
    const char* Name;
    const char* Operand;      // "KEY", "FILE", or null for none
    const char* Options[8];   // null-terminated
    const char* Required[4];  // null-terminated
};

const CommandShape kCommands[] = {
    {"add", "KEY",
     {"--server", "--port", "--login", "--password", "--callsign", "--channel", "--channel-password", nullptr},
     {"--server", "--port", "--callsign", nullptr}},
    {"list", nullptr, {kShowPasswords, nullptr}, {nullptr}},
    {"show", "KEY", {kShowPasswords, nullptr}, {nullptr}},
    {"remove", "KEY", {nullptr}, {nullptr}},
    {"import", "FILE", {nullptr}, {nullptr}},
    {"export", "FILE", {kShowPasswords, nullptr}, {nullptr}},
    {"help", nullptr, {nullptr}, {nullptr}},
};

const CommandShape* FindCommand(const std::string& name)
{
    for (const CommandShape& shape : kCommands)
        if (name == shape.Name)
            return &shape;
    return nullptr;
}

bool Allows(const CommandShape& shape, const std::string& option)
{
    for (const char* const* allowed = shape.Options; *allowed; ++allowed)
        if (option == *allowed)
            return true;
    return false;
}

std::string MissingRequired(const CommandShape& shape, const CommandLine& line)
{
    for (const char* const* required = shape.Required; *required; ++required)
        if (line.Options.count(*required) == 0)
            return std::string(shape.Name) + " needs " + *required;
    return "";
}

// Reads options and the operand from argv[2] on.
std::string ParseRest(const CommandShape& shape, int argc, char** argv, CommandLine* line)
{
    bool haveOperand = false;
    for (int index = 2; index < argc; ++index) {
        std::string argument = argv[index];
        if (argument.compare(0, 2, "--") != 0) {
            if (!shape.Operand || haveOperand)
                return "unexpected argument \"" + argument + "\"";
            line->Operand = argument;
            haveOperand = true;
        } else if (!Allows(shape, argument)) {
            return std::string(shape.Name) + " takes no option " + argument;
        } else if (argument == kShowPasswords) {
            line->ShowPasswords = true;
        } else if (line->Options.count(argument) != 0) {
            return argument + " is given twice";
        } else if (index + 1 >= argc) {
            return argument + " needs a value";
        } else {
            line->Options[argument] = argv[++index];
        }
    }
    if (shape.Operand && !haveOperand)
        return std::string(shape.Name) + " needs a " + shape.Operand;
    return MissingRequired(shape, *line);
}

}  // namespace

std::string ParseCommandLine(int argc, char** argv, CommandLine* line)
{
    *line = CommandLine{};
    if (argc < 2)
        return "no command given";
    std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "/?")
        name = "help";
    const CommandShape* shape = FindCommand(name);
    if (!shape)
        return "unknown command \"" + name + "\"";
    line->Command = name;
    return ParseRest(*shape, argc, argv, line);
}

std::string OptionValue(const CommandLine& line, const char* option)
{
    auto found = line.Options.find(option);
    return found == line.Options.end() ? "" : found->second;
}

const char* UsageText()
{
    return "usage: kestrune-channels add KEY --server HOST --port N [--login NAME [--password PW]]\n"
           "                             --callsign CS [--channel NAME [--channel-password PW]]\n"
           "       kestrune-channels list [--show-passwords]\n"
           "       kestrune-channels show KEY [--show-passwords]\n"
           "       kestrune-channels remove KEY\n"
           "       kestrune-channels import FILE\n"
           "       kestrune-channels export FILE [--show-passwords]\n"
           "KEY is a COM frequency in MHz written as 123.45, from 118.00 to 136.97.\n"
           "add replaces the values of an existing entry. Passwords are shown as ********\n"
           "unless --show-passwords is given.\n";
}
