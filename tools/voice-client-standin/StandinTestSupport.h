// For Windows test programs that drive the stand-in: point it at a config and
// a log of the test's own, and read back what it was asked.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/common/TextFiles.h"

// A path as Windows sees it: a Unix path (from CMake) is reached through Z:.
inline std::string WindowsPath(std::string path)
{
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// Writes the config, empties the log and sets KESTRUNE_VOICE_CONFIG and
// KESTRUNE_VOICE_LOG, which the stand-in reads at its first call.
inline bool UseStandinFiles(const std::string& configPath, const std::string& config, const std::string& logPath)
{
    DeleteFileA(logPath.c_str());
    return WriteTextFile(configPath, config) && SetEnvironmentVariableA("KESTRUNE_VOICE_CONFIG", configPath.c_str()) &&
           SetEnvironmentVariableA("KESTRUNE_VOICE_LOG", logPath.c_str());
}

// The log's lines without their "[  time ms] " prefix.
inline std::vector<std::string> StandinLogCalls(const std::string& logPath)
{
    std::vector<std::string> lines;
    FILE* file = std::fopen(logPath.c_str(), "r");
    if (!file)
        return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, file)) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        std::string::size_type stamp = line.find("] ");
        lines.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
    }
    std::fclose(file);
    return lines;
}

// The "[  time ms]" of each line, in milliseconds since the stand-in started.
inline std::vector<unsigned long> StandinLogTimes(const std::string& logPath)
{
    std::vector<unsigned long> times;
    FILE* file = std::fopen(logPath.c_str(), "r");
    if (!file)
        return times;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, file)) {
        unsigned long milliseconds = 0;
        if (std::sscanf(buffer, "[%lu ms]", &milliseconds) == 1)
            times.push_back(milliseconds);
    }
    std::fclose(file);
    return times;
}

// Lines of calls to one entry point ("tsrConnect(" ...).
inline std::vector<std::string> CallsTo(const std::vector<std::string>& calls, const std::string& entry)
{
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.compare(0, entry.size() + 1, entry + "(") == 0)
            found.push_back(call);
    return found;
}

// All lines joined, for failure messages.
inline std::string JoinedCalls(const std::vector<std::string>& calls)
{
    std::string joined;
    for (const std::string& call : calls)
        joined += "\n    " + call;
    return joined;
}
