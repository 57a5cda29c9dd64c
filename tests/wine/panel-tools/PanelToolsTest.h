// The Wine tests of the panel simulator and the lamp setter, run against the
// built programs and Kestrune.gau.
#pragma once

#include <string>

#include "tests/wine/common/WideFiles.h"

// Paths are UTF-8 here; the files are reached by the wide file functions.
struct ToolPaths {
    std::string Panel;      // kestrune-panel.exe
    std::string Lamp;       // kestrune-lamp.exe
    std::string Channels;   // kestrune-channels.exe
    std::string Module;     // Kestrune.gau
    std::string Work;       // a folder for scripts and pictures
};

void CheckBadScripts(const ToolPaths& paths);
void CheckPictures(const ToolPaths& paths);
void CheckLampSetterAgainstRunningPanel(const ToolPaths& paths);
void CheckWidePaths(const ToolPaths& paths);
void CheckScriptEncodings(const ToolPaths& paths);
void CheckProgramConventions(const ToolPaths& paths);

// Files by UTF-8 path.
bool MakeFolder(const std::string& path);
bool CopyFileTo(const std::string& from, const std::string& to);
inline bool WriteWholeFileAt(const std::string& path, const std::string& bytes)
{
    return WriteFileBytes(Wide(path), bytes);
}
inline std::string ReadWholeFileAt(const std::string& path)  // "" when it cannot be read
{
    return ReadFileBytes(Wide(path));
}

// kestrune-panel flying the script file at `script` with the built module;
// false when it did not end in time.
bool FlyScriptFile(const ToolPaths& paths, const std::string& script, DWORD& exitCode, std::string& output);

// Output lines that start with '#': the simulator's timeline.
int TimelineLineCount(const std::string& output);
// The first output line that starts with `prefix`, or "".
std::string TimelineLineStartingWith(const std::string& output, const std::string& prefix);
