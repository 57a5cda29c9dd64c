/*
 * Picks the one panel.cfg to edit from an aircraft that has already been read, and words the
 * answer for the pilot. A title leads through its variation to a panel; without a title the choice
 * succeeds only when the aircraft has a single panel in use. A failed choice ends in the same
 * listing that serves as the aircraft's overview, so the pilot sees which titles can be given. The
 * code relies on the reader having put each variation's index into exactly one panel's list.
 */
#include "tools/companion/simulator/AircraftPanels.h"

#include "tools/companion/text/TextEncoding.h"

namespace {

std::string Quoted(const std::string& title)
{
    return "\"" + title + "\"";
}

std::string PanelText(const AircraftPanel& panel)
{
    std::string text = WideToUtf8(panel.PanelConfig);
    if (!panel.Alias.empty())
        text += " (alias=" + panel.Alias + " in " + WideToUtf8(panel.Folder) + ")";
    if (!panel.Problem.empty())
        text += ": " + panel.Problem;
    return text;
}

}  // namespace

// The link is stored only on the panel's side, so this searches the index lists. With panel 0 used
// by variations 0 and 2 and panel 1 by variation 1, variation 2 gives 0 and variation 3 gives -1.
int PanelOfVariation(const AircraftPanels& aircraft, size_t variation)
{
    for (size_t panel = 0; panel < aircraft.Panels.size(); ++panel)
        for (size_t used : aircraft.Panels[panel].Variations)
            if (used == variation)
                return static_cast<int>(panel);
    return -1;
}

std::string SharingVariations(const AircraftPanels& aircraft, size_t variation)
{
    int panel = PanelOfVariation(aircraft, variation);
    std::string others;
    // Must come before the cast below: -1 as a size_t would index far outside Panels.
    if (panel < 0)
        return others;
    for (size_t used : aircraft.Panels[static_cast<size_t>(panel)].Variations)
        if (used != variation)
            others += (others.empty() ? "" : ", ") + Quoted(aircraft.Variations[used].Title);
    return others;
}

std::string SharedWithText(const AircraftPanels& aircraft, size_t variation)
{
    std::string others = SharingVariations(aircraft, variation);
    return others.empty() ? "" : "shared with " + others;
}

std::vector<std::string> AircraftListLines(const AircraftPanels& aircraft)
{
    std::vector<std::string> lines;
    for (size_t index = 0; index < aircraft.Variations.size(); ++index) {
        int panel = PanelOfVariation(aircraft, index);
        std::string shared = SharedWithText(aircraft, index);
        // The panel index is used unchecked because index runs over Variations and the reader
        // files each of those under a panel.
        lines.push_back("  " + Quoted(aircraft.Variations[index].Title) + " uses " +
                        aircraft.Variations[index].PanelFolder + ": " +
                        PanelText(aircraft.Panels[static_cast<size_t>(panel)]) +
                        (shared.empty() ? "" : "; " + shared));
    }
    for (const std::wstring& unused : aircraft.UnusedPanels)
        lines.push_back("  " + WideToUtf8(unused) + " is used by no variation: the simulator never reads it");
    return lines;
}

AircraftTarget ChooseAircraftPanel(const AircraftPanels& aircraft, const std::string& title, CompanionFace face)
{
    // Starts from the reader's outcome, so a folder that could not be read is refused with the
    // reader's own reason and an empty PanelConfig.
    AircraftTarget target = {aircraft.Result, L""};
    if (!target.Result.Succeeded())
        return target;
    int panel = -1;
    if (!title.empty()) {
        int variation = FindVariation(aircraft.Variations, title);
        if (variation < 0) {
            target.Result.Refuse(WideToUtf8(aircraft.Folder) + " has no variation titled " + Quoted(title) +
                                 "; its variations are:");
        } else {
            panel = PanelOfVariation(aircraft, static_cast<size_t>(variation));
        }
    } else if (aircraft.Panels.size() == 1) {
        panel = 0;
    } else {
        // Here two or more panels are in use, since a successful read leaves at least one. Taking
        // the first would edit a panel that some variations never show.
        target.Result.Refuse("the variations of " + WideToUtf8(aircraft.Folder) + " use " +
                             std::to_string(aircraft.Panels.size()) + " panels: " +
                             FaceActionText(ActionChooseVariation, face));
    }
    // Reached by an unknown title and by an ambiguous choice alike; the list completes the refusal
    // already added above.
    if (panel < 0) {
        for (const std::string& line : AircraftListLines(aircraft))
            target.Result.Add(MessageRefusal, line);
        return target;
    }
    const AircraftPanel& chosen = aircraft.Panels[static_cast<size_t>(panel)];
    // A problem matters only for the panel chosen: another variation's broken panel does not stop
    // this one. PanelConfig stays empty on refusal.
    if (!chosen.Problem.empty()) {
        target.Result.Refuse(PanelText(chosen));
        return target;
    }
    target.PanelConfig = chosen.PanelConfig;
    std::string users;
    for (size_t used : chosen.Variations)
        users += (users.empty() ? "" : ", ") + Quoted(aircraft.Variations[used].Title);
    target.Result.Add(MessageResult, "aircraft: " + WideToUtf8(aircraft.Folder) + "; " + users +
                                         (chosen.Variations.size() == 1 ? " uses " : " use ") +
                                         WideToUtf8(chosen.PanelConfig));
    // With an alias the file to edit lies outside the chosen Folder, so the change reaches further
    // than the aircraft the pilot named.
    if (!chosen.Alias.empty())
        target.Result.Add(MessageWarning, WideToUtf8(chosen.Folder) + " borrows that panel (alias=" + chosen.Alias +
                                              "): every aircraft that uses it gets the gauges");
    return target;
}
