// What the panel shows: each gauge's last image index and last tooltip.
#pragma once

#include <string>

struct GaugeView {
    const char* Name;            // gauge name in the module's gauge table
    const char* Role;            // "lamp" or "tuner"
    bool Updated = false;        // an icon update has run
    double ImageIndex = 0;       // what the last icon update returned
    bool TooltipRead = false;    // a tooltip request has run
    std::string Tooltip;         // its text, argument filled in
};

const int PanelGaugeCount = 2;   // lamp gauge, then tuner gauge, in frame order

// The bitmap resource shown for an image index: 0x1000 + n for a whole n >= 0, else -1.
int ImageResourceFor(double imageIndex);

// "1 red", "0 grey", "3 (no image)", "- (no update yet)".
std::string ImageIndexText(const GaugeView& gauge);
