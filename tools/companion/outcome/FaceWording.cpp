/*
 * Finds a face's wording for an action by a linear search, where the first matching entry wins,
 * and puts the subject in place of its placeholder.
 */
#include "tools/companion/outcome/FaceWording.h"

namespace {

const char* const kPlaceholders[] = {"KEY", "PATH"};

std::string Filled(std::string text, const std::string& subject)
{
    if (subject.empty())
        return text;
    // Only the first occurrence is replaced, and PATH is tried only when the text has no KEY.
    for (const char* placeholder : kPlaceholders) {
        size_t at = text.find(placeholder);
        if (at != std::string::npos)
            return text.replace(at, std::string(placeholder).size(), subject);
    }
    return text;
}

}  // namespace

std::string FaceActionText(FaceAction action, CompanionFace face, const std::string& subject)
{
    if (face == nullptr)
        return "";
    for (size_t index = 0; index < face->Count; ++index)
        if (face->Words[index].Action == action)
            return Filled(face->Words[index].Text, subject);
    return "";
}
