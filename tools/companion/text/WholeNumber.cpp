/*
 * Turns typed digits into a number within the caller's range, and words the message for text that
 * was refused. The narrow and wide overloads share one template, which assigns the value only
 * after its last check. The message function parses nothing itself and relies on being given the
 * same bounds.
 */
#include "tools/companion/text/WholeNumber.h"

namespace {

// Stops as soon as the magnitude passes the bound, so no length of digits overflows.
template <typename Text>
bool ParseNumber(const Text& text, long long lowest, long long highest, long long& value)
{
    size_t at = 0;
    bool negative = !text.empty() && text[0] == '-';
    at += negative;
    if (at == text.size())
        return false;
    // Negating as unsigned gives even the lowest long long its magnitude, 2^63, which no long long
    // can hold.
    unsigned long long bound = negative ? 0ULL - static_cast<unsigned long long>(lowest)
                                        : static_cast<unsigned long long>(highest);
    // A sign that the range excludes leaves zero as the only magnitude: from 1 to 9, "-0" passes
    // the loop and the range test below refuses it.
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
    if (number < lowest || number > highest)
        return false;
    value = number;
    return true;
}

}  // namespace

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
