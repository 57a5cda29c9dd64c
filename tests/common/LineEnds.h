// Program output and text files as the tests read them: CR LF counts as LF,
// so that what a test expects is written with plain "\n".
#pragma once

#include <cstddef>
#include <string>

inline std::string WithoutCarriageReturns(const std::string& text)
{
    std::string plain;
    for (size_t at = 0; at < text.size(); ++at)
        if (!(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n'))
            plain += text[at];
    return plain;
}

// Whether `text`, CR LF read as LF, holds `part`.
inline bool HoldsText(const std::string& text, const std::string& part)
{
    return WithoutCarriageReturns(text).find(part) != std::string::npos;
}
