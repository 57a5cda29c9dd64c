/*
 * Settles what a command line asks before work starts, and reads typed numbers, for narrow and
 * wide text alike. The public overloads hand both widths to the same templates, so a spelling or
 * digit rule cannot differ between them. AnswerBeforeWork takes requests its caller has already
 * recognised and returns texts with an exit status; printing and exiting stay with the caller. The
 * version comes in through a macro, and the build stops when it is undefined.
 */
#include "tools/companion/ProgramConventions.h"

#ifndef KESTRUNE_VERSION
#error "the build passes KESTRUNE_VERSION, the version of the CMake project"
#endif

namespace {

const char* const kHelpSpellings[] = {"--help", "-h", "/?"};
const char* const kVersionSpelling = "--version";

// The spellings are ASCII, so a wide argument matches only its exact widening.
template <typename Text>
bool SpelledAs(const Text& argument, const char* spelling)
{
    size_t at = 0;
    // The size is tested before the character is read, so a shorter argument such as "--he" ends
    // in false, not in a read past its end.
    for (; spelling[at] != '\0'; ++at)
        if (at >= argument.size() || argument[at] != static_cast<typename Text::value_type>(spelling[at]))
            return false;
    // A longer argument can match the whole spelling and still fail: "-hx" leaves `at` at 1 while
    // its size is 2.
    return at == argument.size();
}

template <typename Text>
bool AnyHelpSpelling(const Text& argument)
{
    for (const char* spelling : kHelpSpellings)
        if (SpelledAs(argument, spelling))
            return true;
    return false;
}

// Stops as soon as the magnitude passes the bound, so no length of digits overflows.
template <typename Text>
bool ParseNumber(const Text& text, long long lowest, long long highest, long long& value)
{
    size_t at = 0;
    bool negative = !text.empty() && text[0] == '-';
    at += negative;
    if (at == text.size())
        return false;
    // Negating in unsigned arithmetic gives a magnitude even for the smallest long long, whose
    // positive counterpart has no signed value.
    unsigned long long bound = negative ? 0ULL - static_cast<unsigned long long>(lowest)
                                        : static_cast<unsigned long long>(highest);
    // When the range holds no number of the typed sign, only zero may pass: with 0 to 10, "-5"
    // fails at its digit, while "-0" is read as 0.
    if ((negative && lowest >= 0) || (!negative && highest < 0))
        bound = 0;
    unsigned long long magnitude = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return false;
        magnitude = magnitude * 10 + static_cast<unsigned long long>(text[at] - '0');
        if (magnitude > bound)
            return false;
    }
    long long number = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    // The bound covers just the far end of the range: with 5 to 10, "3" passes the loop and is
    // refused here.
    if (number < lowest || number > highest)
        return false;
    value = number;
    return true;
}

}  // namespace

ProgramAnswer AnswerBeforeWork(const char* programName, const std::string& error, bool help, bool version,
                               const std::string& usage, const std::string& helpText)
{
    ProgramAnswer answer;
    answer.Given = !error.empty() || help || version;
    // An error wins over both requests, and help wins over version, so one answer never mixes
    // texts.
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

bool IsHelpRequest(const std::string& argument)
{
    return AnyHelpSpelling(argument);
}

bool IsHelpRequest(const std::wstring& argument)
{
    return AnyHelpSpelling(argument);
}

bool IsVersionRequest(const std::string& argument)
{
    return SpelledAs(argument, kVersionSpelling);
}

bool IsVersionRequest(const std::wstring& argument)
{
    return SpelledAs(argument, kVersionSpelling);
}

const char* KestruneVersion()
{
    return KESTRUNE_VERSION;
}

std::string VersionLine(const char* programName)
{
    return std::string(programName) + " " + KestruneVersion();
}

bool ParseWholeNumber(const std::string& text, long long lowest, long long highest, long long& value)
{
    return ParseNumber(text, lowest, highest, value);
}

bool ParseWholeNumber(const std::wstring& text, long long lowest, long long highest, long long& value)
{
    return ParseNumber(text, lowest, highest, value);
}

std::string WholeNumberProblem(const std::string& text, long long lowest, long long highest)
{
    return "\"" + text + "\" is not a whole number from " + std::to_string(lowest) + " to " +
           std::to_string(highest);
}
