// [Window Titles] as the simulator reads it: Window00=, Window01=, ... up to
// the first number that is missing; a window listed after that break is
// never created, and neither are its gauges.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/panel-config/PanelConfig.h"

struct WindowTitleGap {
    int Missing;                           // the first number missing before a later one; -1 when none
    std::vector<std::string> NotCreated;   // the windows listed after it, as WindowNN
};

WindowTitleGap FindWindowTitleGap(const PanelConfig& config);

// "Window03" for 3.
std::string WindowKey(int number);
