// Putting Kestrune's two gauges into a panel configuration and taking them out
// again. Each plan says what it would do and holds the file's new bytes; no
// byte outside the lines it adds or takes out changes. Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/panel-config/PanelConfig.h"

// A gauge as a gauge line names it, Kestrune!Kestrune for LampGaugeName
// (module/GaugeNames.h). Case-exact: the simulator finds no gauge by another case.
std::string QualifiedGaugeName(const char* gauge);

const int GaugeSize = 24;
const int TunerOffsetX = 30;         // the tuner sits right of the lamp, 6 pixels apart
const int DefaultGaugeMargin = 10;   // from the window's top right corner, or its top left without size_mm
const int HighestGaugeNumber = 99;   // gauge00 to gauge99: the numbers written are two digits
const int HighestGaugePosition = 32767;
extern const char* const DefaultGaugeSection;  // Window00

struct GaugePlacement {
    std::string Section;  // DefaultGaugeSection unless chosen
    bool PositionGiven;    // else the default position for the section
    int X;                 // of the lamp; the tuner goes TunerOffsetX to its right
    int Y;
    CompanionFace Face = nullptr;  // whose words a refusal says what to do in
};

enum PanelPlanStatus {
    PanelPlanChanges,
    PanelPlanNothingToDo,
    PanelPlanRefused,
};

struct PanelPlanLine {
    size_t LineNumber;     // from 1: in the new file for a line added, in the old one for a line taken out
    std::string Section;  // the section the line is in
    std::string Text;
};

struct PanelEditPlan {
    PanelPlanStatus Status;
    std::string Message;              // what it does, why nothing, or why it refuses
    std::string DoneMessage;          // what it did, once carried out
    std::vector<PanelPlanLine> Lines;  // added or taken out; or, when nothing to do, where they are
    std::string NewBytes;              // the whole file after the change, when Status is PanelPlanChanges
};

struct PanelSectionSummary {
    std::string Name;
    size_t LineNumber;  // of the [header], from 1
    bool TakesGauges;   // a [WindowNN] or [VCockpitNN] section
    int GaugeCount;
    int HighestGauge;   // -1 when the section has no gauge line
    bool HasKestrune;   // a line of it names Kestrune!
    std::string Title;  // a panel window's title from [Window Titles] (WindowNN=Title), UTF-8; empty when none
};

GaugePlacement DefaultPlacement();

// Reads X,Y; returns what is wrong with the text, empty when it is a position.
std::string ParseGaugePosition(const std::string& text, int* x, int* y);

std::vector<PanelSectionSummary> ListPanelSections(const PanelConfig& config);

// The simulator reads a window's gauges from gauge00 up to the first missing
// number: the gauge lines of the section past it, which it never shows, in
// file order; *firstMissing is that number.
std::vector<PanelGauge> GaugesPastAGap(const PanelConfig& config, size_t section, int* firstMissing);

// The panel folder an alias= names, beside the aircraft folder that holds the panel.
std::string AliasedPanelFolder(const std::string& panelPath, const std::string& alias);

// The two lines after the section's last gauge line with the next free numbers;
// nothing to do when both gauges are in the panel already.
PanelEditPlan PlanGaugeInstall(const PanelConfig& config, const GaugePlacement& placement);

// Takes out every gauge line that names Kestrune!, whatever its section, but
// for the ones that `original` (the file before the first change, when it is
// known) held already: those the pilot placed, and an install never wrote.
PanelEditPlan PlanGaugeRemoval(const PanelConfig& config, const PanelConfig* original = nullptr);
