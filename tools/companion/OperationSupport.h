// Helpers shared by the channel table operations' two source files.
#pragma once

#include <string>

#include "tools/companion/ChannelTableOperations.h"
#include "tools/companion/ProgramConventions.h"

inline void AddMessage(OperationResult* result, MessageKind kind, const std::string& text)
{
    if (!text.empty())
        result->Messages.push_back(OperationMessage{kind, text});
}

inline OperationResult Refused(const std::string& text)
{
    OperationResult result = {ExitRefused, {}};
    AddMessage(&result, MessageRefusal, text);
    return result;
}

// The entry's key in the ANSI code page, or the refusal naming the character.
std::string KeyInCodePage(const std::wstring& key, std::string* ansi);
