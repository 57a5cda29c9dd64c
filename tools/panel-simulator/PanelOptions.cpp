/*
 * Turns the command line into PanelOptions in two passes. The first looks through all arguments
 * for help or version, and if either is there nothing else is examined. The second goes from left
 * to right and returns the text of the first problem, leaving in the options what was read up to
 * then. Defaults are filled in only after a pass without problems, so an empty path can mean "not
 * given yet" during parsing.
 */
#include "tools/panel-simulator/PanelOptions.h"

#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"

const char* const PanelProgramName = "kestrune-panel";

namespace {

bool HelpOrVersion(int argc, wchar_t** argv, PanelOptions& options)
{
    // The scan does not stop at an argument it does not know, so "--bogus --help" gives the help
    // and not an error.
    for (int i = 1; i < argc; ++i) {
        options.Help = options.Help || IsHelpRequest(std::wstring(argv[i]));
        options.Version = options.Version || IsVersionRequest(std::wstring(argv[i]));
    }
    return options.Help || options.Version;
}

// Reads the value that follows an option and moves i onto it, so that the caller's loop does not
// take the value for a script path.
std::string TakePath(int argc, wchar_t** argv, int& i, std::wstring& path)
{
    std::string option = WideToUtf8(argv[i]);
    // A non-empty path is the only sign of an earlier use. That works because an empty value is
    // refused below and the module default is not set until parsing is over.
    if (!path.empty())
        return option + " is given twice";
    if (i + 1 >= argc || argv[i + 1][0] == L'\0')
        return option + " needs a path after it";
    path = argv[++i];
    return "";
}

}  // namespace

std::string ParsePanelOptions(int argc, wchar_t** argv, PanelOptions& options)
{
    if (HelpOrVersion(argc, argv, options))
        return "";
    for (int i = 1; i < argc; ++i) {
        // Exact option names are compared first, then anything else that begins with a dash is
        // refused, and what remains is the script. An empty argument gets its own message.
        std::wstring argument = argv[i];
        std::string problem;
        if (argument == L"--module")
            problem = TakePath(argc, argv, i, options.ModulePath);
        else if (argument == L"--pictures")
            problem = TakePath(argc, argv, i, options.PicturesFolder);
        else if (argument == L"-i")
            options.Interactive = true;
        else if (argument.empty())
            problem = "an empty argument is not a script path";
        else if (argument[0] == L'-')
            problem = "unknown option \"" + WideToUtf8(argument) + "\"";
        else if (!options.ScriptPath.empty())
            problem = "one script at a time: \"" + WideToUtf8(argument) + "\" is a second one";
        else
            options.ScriptPath = argument;
        if (!problem.empty())
            return problem;
    }
    if (options.ModulePath.empty())
        options.ModulePath = ModuleBesideProgram();
    // Without a script there would be nothing to run, so the prompt is switched on whether or not
    // -i was given.
    if (options.ScriptPath.empty())
        options.Interactive = true;
    return "";
}

const char* PanelUsageText()
{
    // The exit statuses listed here describe what Fly and the argument check return; a change to
    // either needs a change to this text.
    return "usage: kestrune-panel [--module PATH] [--pictures DIR] [-i] [SCRIPT]\n"
           "       kestrune-panel --help | -h | /?\n"
           "       kestrune-panel --version\n"
           "  SCRIPT          commands, one a line (UTF-8 with or without byte order mark, UTF-16, ANSI);\n"
           "                  without SCRIPT the commands are read from the prompt\n"
           "  --module PATH   the gauge module (default: Kestrune.gau beside this program)\n"
           "  --pictures DIR  write DIR/step-NNN.png after every step; `picture` writes there too\n"
           "  -i              read commands from the prompt after SCRIPT\n"
           "exit status: 0 done; 1 a bad script line, a failed step, or a script or pictures folder\n"
           "  that cannot be used; 2 bad arguments; 3 the module cannot be loaded\n";
}
