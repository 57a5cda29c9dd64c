/*
 * Writes each message as one line, with the program's name in front on standard error.
 */
#include "tools/channel-table/Console.h"

#include <cstdio>

void Report(const std::string& text)
{
    std::fputs((text + "\n").c_str(), stdout);
}

void Warn(const std::string& text)
{
    // Lets callers pass a check's answer on without testing it first.
    if (!text.empty())
        std::fputs(("kestrune-channels: warning: " + text + "\n").c_str(), stderr);
}

int Refuse(const std::string& text)
{
    std::fputs(("kestrune-channels: " + text + "\n").c_str(), stderr);
    return ExitRefused;
}
