/*
 * Decides whether the command line is answered at once: an error outranks help, and help outranks
 * the version. If none applies, Given stays false and the texts stay empty.
 */
#include "tools/companion/console/ProgramConventions.h"

ProgramAnswer AnswerBeforeWork(const char* programName, const std::string& error, bool help, bool version,
                               const std::string& usage, const std::string& helpText)
{
    ProgramAnswer answer;
    answer.Given = !error.empty() || help || version;
    if (!error.empty()) {
        answer.ExitCode = ExitBadArguments;
        answer.Errors = std::string(programName) + ": " + error + "\n" + usage;
    } else if (help) {
        answer.Output = helpText;
    } else if (version) {
        answer.Output = VersionLine(programName) + "\n";
    }
    return answer;
}
