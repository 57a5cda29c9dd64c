// The one rule for a number a user types.
#pragma once

#include <string>

// A whole number as a user types it: an optional minus sign directly
// followed by decimal digits, nothing else (no blank, no plus sign, no
// fullwidth digit), from `lowest` to `highest`. `value` is left alone when
// false.
bool ParseWholeNumber(const std::string& text, long long lowest, long long highest, long long& value);
bool ParseWholeNumber(const std::wstring& text, long long lowest, long long highest, long long& value);
// The message for a refused number: "\"TEXT\" is not a whole number from LOWEST to HIGHEST".
std::string WholeNumberProblem(const std::string& text, long long lowest, long long highest);
