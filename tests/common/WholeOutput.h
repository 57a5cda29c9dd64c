// A program's whole output against what it should be, for the commands whose
// whole output is their contract: an extra line, a missing one or a changed
// word fails, not only a missing expected line. The parts that change from
// run to run are named in the expected text as {NAME} and given by the test:
// a path as its exact text, seconds as "some digits". CR LF counts as LF.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/common/LineEnds.h"

struct OutputPart {
    enum Form { Exact, Digits };
    std::string Name;   // as written between the braces
    Form Shape;
    std::string Value;  // for Exact
};

inline OutputPart NamedText(const std::string& name, const std::string& value)
{
    return {name, OutputPart::Exact, value};
}

inline OutputPart NamedNumber(const std::string& name)
{
    return {name, OutputPart::Digits, ""};
}

namespace whole_output_detail {

inline const OutputPart* FindPart(const std::vector<OutputPart>& parts, const std::string& name)
{
    for (const OutputPart& part : parts)
        if (part.Name == name)
            return &part;
    return nullptr;
}

inline size_t LineNumberAt(const std::string& text, size_t at)
{
    size_t line = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i)
        line += text[i] == '\n';
    return line;
}

inline std::string LineAround(const std::string& text, size_t at)
{
    if (at > text.size())
        at = text.size();
    size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
    begin = begin == std::string::npos || at == 0 ? 0 : begin + 1;
    size_t end = text.find('\n', at);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace whole_output_detail

// Empty when `actual` is `expected` whole, with each {NAME} standing for its
// part; else where they first differ: the line number, the expected line and
// the line written. A {NAME} no part names is a fault of the test and says so.
inline std::string WholeOutputDifference(const std::string& actual, const std::string& expected,
                                         const std::vector<OutputPart>& parts = {})
{
    using namespace whole_output_detail;
    const std::string text = WithoutCarriageReturns(actual);
    size_t at = 0;
    for (size_t want = 0; want < expected.size();) {
        size_t open = expected.find('{', want);
        size_t close = open == std::string::npos ? std::string::npos : expected.find('}', open);
        const OutputPart* part =
            close == std::string::npos ? nullptr : FindPart(parts, expected.substr(open + 1, close - open - 1));
        if (open != std::string::npos && close != std::string::npos && part == nullptr)
            return "the expected text names " + expected.substr(open, close - open + 1) + ", which no part gives";
        size_t literalEnd = part == nullptr ? expected.size() : open;
        for (; want < literalEnd; ++want, ++at)
            if (at >= text.size() || text[at] != expected[want])
                return "line " + std::to_string(LineNumberAt(text, at)) + ": wanted \"" +
                       LineAround(expected, want) + "\", got \"" + (at < text.size() ? LineAround(text, at) : "(end)") +
                       "\"\n--- the whole output:\n" + text;
        if (part == nullptr)
            break;
        size_t partStart = at;
        if (part->Shape == OutputPart::Exact) {
            if (text.compare(at, part->Value.size(), part->Value) != 0)
                return "line " + std::to_string(LineNumberAt(text, at)) + ": wanted {" + part->Name + "} = \"" +
                       part->Value + "\" in \"" + LineAround(text, at) + "\"\n--- the whole output:\n" + text;
            at += part->Value.size();
        } else {
            while (at < text.size() && text[at] >= '0' && text[at] <= '9')
                ++at;
            if (at == partStart)
                return "line " + std::to_string(LineNumberAt(text, at)) + ": wanted a number for {" + part->Name +
                       "} in \"" + LineAround(text, at) + "\"\n--- the whole output:\n" + text;
        }
        want = close + 1;
    }
    if (at < text.size())
        return "line " + std::to_string(LineNumberAt(text, at)) + ": more than expected: \"" + LineAround(text, at) +
               "\"\n--- the whole output:\n" + text;
    return "";
}
