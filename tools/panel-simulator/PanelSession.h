// A panel in flight: runs script commands against the loaded module and says
// what each step did.
#pragma once

#include "tools/panel-simulator/PanelView.h"
#include "tools/panel-simulator/ScriptCommand.h"

#include <string>

struct PanelSession {
    GaugeView Gauges[PanelGaugeCount] = {{LampGaugeName, "lamp", false, 0, false, ""},
                                         {TunerGaugeName, "tuner", false, 0, false, ""}};
    std::wstring PicturesFolder = L".";
    bool PictureEveryStep = false;
    int Step = 0;
};

// Runs one command as the next step. `result` says what the command itself
// gave ("accepted", the click's result, the picture's path), if anything.
bool RunPanelCommand(PanelSession& session, const ScriptCommand& command, std::string& result, std::string& error);

// "#3 click tuner -> 2 | lamp 1 red | tuner 2 green | lamp tooltip: ... | tuner tooltip: ..."
// in UTF-8: the module's tooltips are ANSI text, converted.
std::string TimelineLine(const PanelSession& session, const ScriptCommand& command, const std::string& result);
