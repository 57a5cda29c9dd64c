// The Wine tests of the panel simulator and the lamp setter, run against the
// built programs and Kestrune.gau.
#pragma once

#include <string>

struct ToolPaths {
    std::string Panel;    // kestrune-panel.exe
    std::string Lamp;     // kestrune-lamp.exe
    std::string Module;   // Kestrune.gau
    std::string Work;     // a folder for scripts and pictures
};

void CheckBadScripts(const ToolPaths& paths);
void CheckPictures(const ToolPaths& paths);
void CheckLampSetterAgainstRunningPanel(const ToolPaths& paths);

// Output lines that start with '#': the simulator's timeline.
int TimelineLineCount(const std::string& output);
// The first output line that starts with `prefix`, or "".
std::string TimelineLineStartingWith(const std::string& output, const std::string& prefix);
