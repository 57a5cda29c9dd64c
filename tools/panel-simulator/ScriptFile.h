// A panel script read whole and checked before the first step flies.
#pragma once

#include "tools/panel-simulator/ScriptCommand.h"

#include <string>
#include <vector>

struct ScriptLine {
    int Number;             // from 1
    ScriptCommand Command;
};

// Reads the script at `path` in whichever encoding Notepad saved it (UTF-8
// with or without byte order mark, UTF-16 with it, ANSI) and parses every
// line. Returns the message for the user, naming `shownPath` ("PATH:LINE:
// ..." for a bad line), empty when every line is good.
std::string ReadScriptFile(const std::wstring& path, const std::string& shownPath, std::vector<ScriptLine>& lines);
