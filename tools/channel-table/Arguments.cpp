/*
 * Checks the typed arguments against a table of command shapes and fills a CommandLine from them.
 * ParseCommandLine picks the shape by the first argument, then ParseRest walks the others: flags
 * become bools, and other options go into the Options map with their values. Rules that need the
 * whole line, such as required options and pairs that exclude each other, run after that walk. The
 * first problem found ends the parse and comes back as text, so the line may then be only partly
 * filled.
 */
#include "tools/channel-table/Arguments.h"

#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/companion/text/WholeNumber.h"

namespace {

// These options take no value. Each must also be named in IsFlag: one left out there would take
// the next argument as its value.
const char* const kShowPasswords = "--show-passwords";
const char* const kCheck = "--check";
const char* const kReplace = "--replace";
const char* const kOnce = "--once";
const char* const kExact = "--exact";
const char* const kNoIdentity = "--no-identity";
const char* const kKeepIdentity = "--keep-identity";

// What one command accepts. Loops over Options and Required stop only at the nullptr, so a list
// without it would be read past its end.
struct CommandShape {
    const char* Name;
    const char* Operand;            // "KEY", "FILE" or nullptr
    const char* const* Options;     // allowed, null-terminated
    const char* const* Required;    // needed, null-terminated
    bool NeedsAValue;               // at least one option (set)
};

// For set, where --exact is allowed. The list for add below has the same fields but --replace in
// its place.
const char* const kEntryOptions[] = {"--server",  "--port",           "--login", "--password", "--callsign",
                                     "--channel", "--channel-password", kExact,    nullptr};
const char* const kAddOptions[] = {"--server",           "--port",   "--login", "--password", "--callsign",
                                   "--channel", "--channel-password", kReplace,  nullptr};
const char* const kCheckOptions[] = {"--module", "--timeout", "--simulator", nullptr};
// Options whose empty value means nothing: a path or a number.
const char* const kNonEmptyOptions[] = {"--module", "--timeout", "--simulator", "--panel", "--interval", nullptr};
const char* const kDoctorOptions[] = {"--simulator", "--panel", nullptr};
const char* const kWatchOptions[] = {"--module", "--interval", kOnce, nullptr};
// Only presence is required: --server "" passes the parser, as --server is not in
// kNonEmptyOptions.
const char* const kAddRequired[] = {"--server", "--port", "--callsign", nullptr};
const char* const kShowOptions[] = {kShowPasswords, kExact, nullptr};
const char* const kListOptions[] = {kShowPasswords, nullptr};
const char* const kRemoveOptions[] = {kExact, nullptr};
// --callsign and --login are allowed here but depend on --keep-identity, which ParseRest checks
// once the whole line is read, so the order typed does not matter.
const char* const kImportOptions[] = {kCheck, kKeepIdentity, "--callsign", "--login", nullptr};
const char* const kExportOptions[] = {kShowPasswords, kNoIdentity, nullptr};
// Holds just the terminator, so loops over it end at once.
const char* const kNone[] = {nullptr};

// A command without an operand refuses any extra word: "help add" ends in "unexpected argument
// "add"". A command added here needs a branch in RunCommand and its lines in UsageText.
const CommandShape kCommands[] = {
    {"add", "KEY", kAddOptions, kAddRequired, false},
    {"set", "KEY", kEntryOptions, kNone, true},
    {"list", nullptr, kListOptions, kNone, false},
    {"show", "KEY", kShowOptions, kNone, false},
    {"remove", "KEY", kRemoveOptions, kNone, false},
    {"import", "FILE", kImportOptions, kNone, false},
    {"export", "FILE", kExportOptions, kNone, false},
    {"check", "KEY", kCheckOptions, kNone, false},
    {"doctor", nullptr, kDoctorOptions, kNone, false},
    {"watch", nullptr, kWatchOptions, kNone, false},
    {"help", nullptr, kNone, kNone, false},
    {"version", nullptr, kNone, kNone, false},
};

// Matches the exact spelling, case included. The result points into the static table, so it stays
// valid; nullptr means no such command.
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

// Covers the flags of every command, not just the current one. ParseRest therefore asks Allows
// first.
bool IsFlag(const std::string& option)
{
    return option == kShowPasswords || option == kCheck || option == kReplace || option == kOnce ||
           option == kExact || option == kNoIdentity || option == kKeepIdentity;
}

// Names the first missing option in list order: "add 123.45 --port 8768" is told about --server,
// not --callsign.
std::string MissingRequired(const CommandShape& shape, const CommandLine& line)
{
    for (const char* const* required = shape.Required; *required; ++required)
        if (line.Options.count(*required) == 0)
            return std::string(shape.Name) + " needs " + *required;
    // Flags are not kept in Options, so "set 123.45 --exact" still counts as changing nothing.
    if (shape.NeedsAValue && line.Options.empty())
        return std::string(shape.Name) + " needs at least one value to change, e.g. --port 8768";
    return "";
}

// Call it only when IsFlag is true: the last branch takes whatever is left to be --check. Giving a
// flag twice does no harm.
void SetFlag(const std::string& option, CommandLine* line)
{
    if (option == kShowPasswords)
        line->ShowPasswords = true;
    else if (option == kReplace)
        line->Replace = true;
    else if (option == kOnce)
        line->Once = true;
    else if (option == kExact)
        line->Exact = true;
    else if (option == kNoIdentity)
        line->NoIdentity = true;
    else if (option == kKeepIdentity)
        line->KeepIdentity = true;
    else
        line->CheckOnly = true;
}

// The option's value; a following option of the same command is not taken as one.
std::string TakeValue(const CommandShape& shape, const std::vector<std::wstring>& arguments, size_t* index,
                      const std::string& option, CommandLine* line)
{
    // Has to come before the assignment below, which would silently overwrite the first value.
    if (line->Options.count(option) != 0)
        return option + " is given twice";
    if (*index + 1 >= arguments.size())
        return option + " needs a value";
    // Flags of other commands are refused as values too, so "add 123.45 --login --once" fails
    // here. Other text with dashes is taken as it is, including the "-" that asks for a password.
    std::string next = WideToUtf8(arguments[*index + 1]);
    if (Allows(shape, next) || IsFlag(next))
        return option + " needs a value; \"" + next + "\" is an option";
    // Moves the caller's loop index onto the value, so its own increment goes on to the next
    // argument. With --port at index 2, the value is read at 3 and the loop continues at 4.
    line->Options[option] = arguments[++*index];
    return "";
}

// An empty path or number, or a --timeout that is no whole number of seconds in range.
std::string ValueProblem(const CommandLine& line)
{
    for (const char* const* option = kNonEmptyOptions; *option; ++option) {
        auto given = line.Options.find(*option);
        // Options outside the list may be empty: --login "" is kept as a given, empty value.
        if (given != line.Options.end() && given->second.empty())
            return std::string(*option) + " needs a value; \"\" is empty";
    }
    auto timeout = line.Options.find("--timeout");
    // Filled only to test the range; CheckLimit parses the text again when the check runs.
    long long seconds = 0;
    if (timeout != line.Options.end() &&
        !ParseWholeNumber(timeout->second, 1, LongestCheckTimeoutSeconds, seconds))
        return "--timeout takes whole seconds: " +
               WholeNumberProblem(WideToUtf8(timeout->second), 1, LongestCheckTimeoutSeconds);
    return "";
}

// Starts at index 1, as index 0 is the command's name. Works on UTF-8 copies for comparing but
// stores the operand and the values in their wide form.
std::string ParseRest(const CommandShape& shape, const std::vector<std::wstring>& arguments, CommandLine* line)
{
    // Kept apart from Operand.empty() so that a typed "" counts as the operand: a second word is
    // then still refused, and the empty one gets its own message below.
    bool haveOperand = false;
    for (size_t index = 1; index < arguments.size(); ++index) {
        std::string argument = WideToUtf8(arguments[index]);
        std::string problem;
        // Whatever does not begin with two dashes is an operand, including "-" and an empty
        // argument.
        if (argument.compare(0, 2, "--") != 0) {
            if (!shape.Operand || haveOperand)
                return "unexpected argument \"" + argument + "\"";
            line->Operand = arguments[index];
            haveOperand = true;
        } else if (!Allows(shape, argument)) {
            return std::string(shape.Name) + " takes no option " + argument;
        } else if (IsFlag(argument)) {
            SetFlag(argument, line);
        } else {
            problem = TakeValue(shape, arguments, &index, argument, line);
        }
        if (!problem.empty())
            return problem;
    }
    if (shape.Operand && !haveOperand)
        return std::string(shape.Name) + " needs a " + shape.Operand;
    if (shape.Operand && line->Operand.empty())
        return std::string(shape.Name) + " needs a " + shape.Operand + "; \"\" is empty";
    // Limited to import because add and set take the same two options without --keep-identity.
    if ((line->Options.count("--callsign") || line->Options.count("--login")) && line->Command == "import" &&
        !line->KeepIdentity)
        return "import takes --callsign and --login only with --keep-identity";
    if (line->NoIdentity && line->ShowPasswords)
        return "--no-identity writes no password: leave out --show-passwords";
    // A missing option is reported before a bad value.
    std::string problem = MissingRequired(shape, *line);
    return problem.empty() ? ValueProblem(*line) : problem;
}

}  // namespace

// Starts from an empty line, so nothing from an earlier parse remains and all flags are false. The
// line may be used only when the returned text is empty.
std::string ParseCommandLine(const std::vector<std::wstring>& arguments, CommandLine* line)
{
    *line = CommandLine{};
    if (arguments.empty())
        return "no command given";
    std::string name = WideToUtf8(arguments[0]);
    // Help and version requests become ordinary command names, so any arguments after them go
    // through the same checks.
    if (IsHelpRequest(name))
        name = "help";
    else if (IsVersionRequest(name))
        name = "version";
    const CommandShape* shape = FindCommand(name);
    if (!shape)
        return "unknown command \"" + name + "\"";
    // Must be set before ParseRest, which compares it with "import".
    line->Command = name;
    return ParseRest(*shape, arguments, line);
}

// True also for an option given as "". Flags are not found here: ask the bools, such as Exact,
// instead.
bool HasOption(const CommandLine& line, const char* option)
{
    return line.Options.count(option) != 0;
}

// Returns a copy. Missing and given as "" look the same here; HasOption tells them apart.
std::wstring OptionValue(const CommandLine& line, const char* option)
{
    auto found = line.Options.find(option);
    return found == line.Options.end() ? L"" : found->second;
}

// Printed for help and, by wmain, after each parse error. It is written by hand, separately from
// kCommands, so a changed option or limit has to be changed in both places.
const char* UsageText()
{
    return "usage: kestrune-channels add KEY --server HOST --port N [--login NAME [--password PW]]\n"
           "                             --callsign CS [--channel NAME [--channel-password PW]] [--replace]\n"
           "       kestrune-channels set KEY [--server HOST] [--port N] [--login NAME] [--password PW]\n"
           "                             [--callsign CS] [--channel NAME] [--channel-password PW] [--exact]\n"
           "       kestrune-channels list [--show-passwords]\n"
           "       kestrune-channels show KEY [--show-passwords] [--exact]\n"
           "       kestrune-channels remove KEY [--exact]\n"
           "       kestrune-channels import [--check] FILE\n"
           "       kestrune-channels import [--check] --keep-identity [--callsign CS] [--login NAME] FILE\n"
           "       kestrune-channels export FILE [--show-passwords]\n"
           "       kestrune-channels export FILE --no-identity\n"
           "       kestrune-channels check KEY [--module PATH] [--simulator DIR] [--timeout S]\n"
           "       kestrune-channels doctor [--simulator DIR] [--panel PANEL_CFG]\n"
           "       kestrune-channels watch [--module PATH] [--once] [--interval MS]\n"
           "       kestrune-channels --help | -h | /?\n"
           "       kestrune-channels --version\n"
           "KEY is a COM frequency in MHz written as 123.45, from 118.00 to 136.97, or as dialled\n"
           "with three decimals (123.455 reaches Kestrune as 123.45); --replace lets add by a\n"
           "dialled frequency replace an entry for another server or channel; --exact takes KEY\n"
           "as written, never as dialled (a key such as 123.450 put into the table by hand).\n"
           "check flies Kestrune.gau through one retune; doctor reports on the installation;\n"
           "watch shows what the gauge in the running simulator sees, a line at every change.\n"
           "add replaces the values of an existing entry; set changes only the values given.\n"
           "PW given as - is asked for without echo, or read as one line from standard input.\n"
           "import --check runs every check of an import and writes nothing.\n"
           "export --no-identity writes a list to share: no call sign, login name or password;\n"
           "import --keep-identity takes server, port and channel from such a list and keeps each\n"
           "entry's own call sign, login name and passwords; new entries get --callsign and --login.\n"
           "Passwords are shown as ******** unless --show-passwords is given.\n"
           "Exit status: 0 success, 1 refused or failed, 2 bad arguments, 3 module problem.\n";
}
