/*
 * Recognises requests for help and for the version by exact comparison, and builds the line in
 * which a program states its version. The narrow and wide overloads run the same templates, so
 * both accept the same spellings. Case counts, and a prefix or a longer word is refused.
 */
#include "tools/companion/text/Version.h"

namespace {

const char* const kHelpSpellings[] = {"--help", "-h", "/?"};
const char* const kVersionSpelling = "--version";

// The spellings are ASCII, so a wide argument matches only its exact widening.
template <typename Text>
bool SpelledAs(const Text& argument, const char* spelling)
{
    size_t at = 0;
    for (; spelling[at] != '\0'; ++at)
        if (at >= argument.size() || argument[at] != static_cast<typename Text::value_type>(spelling[at]))
            return false;
    // The spelling has ended here; "--helpx" matched all of "--help" but is longer, so it is
    // refused.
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

}  // namespace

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

std::string VersionLine(const char* programName)
{
    return std::string(programName) + " " + KestruneVersion();
}
