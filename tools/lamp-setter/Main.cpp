// kestrune-lamp: sets the lamp gauge's value from outside the simulator.
// It loads the module into its own process and calls the exported
// SetKestrune; the module's shared state block carries the value to the
// lamp in every other process that has the module loaded.

#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/LibraryLoad.h"
#include "tools/companion/text/TextEncoding.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const char* const kProgramName = "kestrune-lamp";

typedef int32_t (WINAPI *SetKestruneExport)(int32_t);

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
           "  MODULE  the gauge module (default: Kestrune.gau beside this program)\n"
           "exit status: 0 accepted; 1 refused by the module; 2 bad arguments;\n"
           "  3 the module cannot be loaded or has no SetKestrune\n";
}

void Say(ConsoleStream stream, const std::string& text)
{
    WriteConsoleUtf8(stream, text + "\n");
}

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
            options.ModulePath = argv[++i];
        } else if (argument.size() > 1 && argument[0] == L'-' && (argument[1] < L'0' || argument[1] > L'9')) {
            return "unknown option \"" + WideToUtf8(argument) + "\"";
        } else {
            operands.push_back(argument);
        }
    }
    if (operands.empty())
        return "the lamp's value N is missing";
    if (operands.size() > 2 || (operands.size() == 2 && !options.ModulePath.empty()))
        return "too many arguments: \"" + WideToUtf8(operands.back()) + "\"";
    if (operands.size() == 2) {
        if (operands[1].empty())
            return "MODULE is an empty path";
        options.ModulePath = operands[1];
    }
    if (options.ModulePath.empty())
        options.ModulePath = ModuleBesideProgram();
    return TakeValue(operands[0], options);
}

// The module's SetKestrune, or nullptr after saying why not.
SetKestruneExport LoadSetKestrune(const std::wstring& path)
{
    std::string problem;
    HMODULE module = LoadLibraryByFullPath(path, &problem);
    if (!module) {
        Say(ConsoleError, std::string(kProgramName) + ": " + problem);
        return nullptr;
    }
    FARPROC address = GetProcAddress(module, "SetKestrune");
    if (!address) {
        Say(ConsoleError, std::string(kProgramName) + ": " + WideToUtf8(path) + " exports no SetKestrune");
        return nullptr;
    }
    return reinterpret_cast<SetKestruneExport>(reinterpret_cast<uintptr_t>(address));
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    LampOptions options;
    std::string error = ParseLampOptions(argc, argv, options);
    ProgramAnswer answer =
        AnswerBeforeWork(kProgramName, error, options.Help, options.Version, UsageText(), UsageText());
    if (answer.Given)
        return WriteProgramAnswer(answer);
    SetKestruneExport setKestrune = LoadSetKestrune(options.ModulePath);
    if (!setKestrune)
        return ExitModuleProblem;
    std::string call = "SetKestrune(" + std::to_string(options.Value) + ")";
    if (!setKestrune(options.Value)) {
        Say(ConsoleOutput, call + " refused: the lamp keeps its value");
        return ExitRefused;
    }
    Say(ConsoleOutput, call + " accepted");
    return ExitSuccess;
}
