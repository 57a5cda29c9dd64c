// kestrune-lamp: sets the lamp gauge's value from outside the simulator,
// through the core's lamp setting: the module's shared state block carries
// the value to the lamp in every other process that has that file loaded.

#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/live/LampSetting.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const char* const kProgramName = "kestrune-lamp";

// An empty ModulePath means that no module was named, so the parser refuses an empty path instead
// of storing it.
struct LampOptions {
    int32_t Value = 0;
    std::wstring ModulePath;
    bool Help = false;
    bool Version = false;
};

const char* UsageText()
{
    return "usage: kestrune-lamp N [MODULE]\n"
           "       kestrune-lamp N --module MODULE\n"
           "       kestrune-lamp --help | -h | /?\n"
           "       kestrune-lamp --version\n"
           "  N       the lamp's value through SetKestrune: 0 grey, 1 red, 2 green, 3 (no image of its own);\n"
           "          any other whole number is passed on and refused by the module\n"
           "  MODULE  the gauge module file; without it, every Kestrune.gau a running process\n"
           "          (the simulator) has loaded, each once\n"
           "exit status: 0 accepted; 1 refused by the module, or no process has Kestrune.gau loaded;\n"
           "  2 bad arguments;\n"
           "  3 the module cannot be loaded or has no SetKestrune\n";
}

// Parses N over the whole int32_t range, not just 0 to 3, because judging the value is left to the
// module. The range makes the narrowing cast below exact. A refusal leaves options.Value as it
// was.
std::string TakeValue(const std::wstring& argument, LampOptions& options)
{
    long long value = 0;
    if (!ParseWholeNumber(argument, INT32_MIN, INT32_MAX, value))
        return "N: " + WholeNumberProblem(WideToUtf8(argument), INT32_MIN, INT32_MAX);
    options.Value = static_cast<int32_t>(value);
    return "";
}

// What is wrong with the arguments (UTF-8), empty when they fit.
std::string ParseLampOptions(int argc, wchar_t** argv, LampOptions& options)
{
    // A first pass over all the arguments lets help or version win wherever it stands: "--bogus
    // -h" asks for help and is no error. It also means that "--module --help" is a request for
    // help, not a path.
    for (int i = 1; i < argc; ++i) {
        options.Help = options.Help || IsHelpRequest(std::wstring(argv[i]));
        options.Version = options.Version || IsVersionRequest(std::wstring(argv[i]));
    }
    if (options.Help || options.Version)
        return "";
    std::vector<std::wstring> operands;
    for (int i = 1; i < argc; ++i) {
        std::wstring argument = argv[i];
        if (argument == L"--module") {
            if (i + 1 >= argc || argv[i + 1][0] == L'\0')
                return "--module needs a path after it";
            if (!options.ModulePath.empty())
                return "the module is given twice";
            // The increment steps over the path, so a path that begins with a minus sign is not
            // examined as an option.
            options.ModulePath = argv[++i];
        } else if (argument.size() > 1 && argument[0] == L'-' && (argument[1] < L'0' || argument[1] > L'9')) {
            // A minus sign followed by a digit does not come here: "-5" is an operand and reaches
            // TakeValue as a number. A lone "-" is an operand too, and is refused there.
            return "unknown option \"" + WideToUtf8(argument) + "\"";
        } else {
            operands.push_back(argument);
        }
    }
    if (operands.empty())
        return "the lamp's value N is missing";
    // The module may come as a second operand or after --module, but not both: "1 a.gau --module
    // b.gau" is refused here.
    if (operands.size() > 2 || (operands.size() == 2 && !options.ModulePath.empty()))
        return "too many arguments: \"" + WideToUtf8(operands.back()) + "\"";
    if (operands.size() == 2) {
        if (operands[1].empty())
            return "MODULE is an empty path";
        options.ModulePath = operands[1];
    }
    // The number is parsed last, so a mistake in the options or the operand count is reported
    // before a bad N.
    return TakeValue(operands[0], options);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    LampOptions options;
    std::string error = ParseLampOptions(argc, argv, options);
    ProgramAnswer answer =
        AnswerBeforeWork(kProgramName, error, options.Help, options.Version, UsageText(), UsageText());
    // Help, version and argument errors end the program here, before any lamp is set.
    if (answer.Given)
        return WriteProgramAnswer(answer);
    // Without a file named, the lamp is set where a running process will show it, or nowhere.
    Outcome outcome = options.ModulePath.empty() ? SetLampWhereLoaded(options.Value)
                                                 : SetLampThrough(options.ModulePath, options.Value);
    return WriteOutcome(kProgramName, outcome);
}
