// kestrune-panel's command line.
#pragma once

#include <string>

extern const char* const PanelProgramName;   // "kestrune-panel"

struct PanelOptions {
    std::wstring ModulePath;       // default: Kestrune.gau beside the program
    std::wstring PicturesFolder;   // empty: no pictures after each step
    std::wstring ScriptPath;       // empty: commands from the prompt
    bool Interactive = false;
    bool Help = false;
    bool Version = false;
};

// What is wrong with the arguments (UTF-8, paths as typed), empty when they fit.
std::string ParsePanelOptions(int argc, wchar_t** argv, PanelOptions& options);

// The usage with the options and the exit statuses.
const char* PanelUsageText();
