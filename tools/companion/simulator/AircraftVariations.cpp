/*
 * Turns the parsed sections of an aircraft.cfg into a list of variations and holds the naming rule
 * that ties a panel= value to a folder. Section names are filtered first, then the values are cut
 * at comments and trimmed, and the folder name is built from the trimmed value. The same rule is
 * used in reverse to recognise panel folders on disk, so both directions must change together.
 */
#include "tools/companion/simulator/AircraftVariations.h"

#include <cstdlib>
#include <cstring>

namespace {

const char kSectionPrefix[] = "fltsim.";
const char kPanelFolder[] = "panel";

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// [fltsim.N]: N in decimal; false for any other section.
bool VariationNumber(const std::string& section, int* number)
{
    // sizeof counts the closing null, hence 8 - 1 = 7 characters of prefix.
    const size_t prefixLength = sizeof kSectionPrefix - 1;
    const size_t longestNumber = 6;
    if (section.size() <= prefixLength || !SameAsciiName(section.substr(0, prefixLength), kSectionPrefix))
        return false;
    std::string digits = section.substr(prefixLength);
    // Six digits reach 999999 at most, which an int holds, so atoi below cannot overflow. The bare
    // name fltsim. was already turned away by the length test.
    if (!AllDigits(digits) || digits.size() > longestNumber)
        return false;
    *number = std::atoi(digits.c_str());
    return true;
}

// The simulator reads the value up to a comment.
std::string WithoutComment(const std::string& value)
{
    // Without a // find returns npos and substr keeps the whole value. "ifr  // night" becomes
    // "ifr"; leading blanks are not trimmed.
    std::string text = value.substr(0, value.find("//"));
    size_t last = text.find_last_not_of(" \t");
    return last == std::string::npos ? "" : text.substr(0, last + 1);
}

}  // namespace

std::string PanelFolderName(const std::string& panelValue)
{
    return panelValue.empty() ? kPanelFolder : std::string(kPanelFolder) + "." + panelValue;
}

std::vector<AircraftVariation> ReadAircraftVariations(const PanelConfig& config)
{
    std::vector<AircraftVariation> variations;
    for (size_t section = 0; section < config.Sections.size(); ++section) {
        int number = 0;
        if (!VariationNumber(config.Sections[section].Name, &number))
            continue;
        bool hasTitle = false, hasPanel = false;
        std::string title = WithoutComment(PanelSectionValue(config, section, "title", &hasTitle));
        std::string panel = WithoutComment(PanelSectionValue(config, section, "panel", &hasPanel));
        // A title that is only a comment counts as none, as the pilot could not name such a
        // variation.
        if (hasTitle && !title.empty())
            variations.push_back({number, title, panel, PanelFolderName(panel)});
    }
    return variations;
}

// When titles repeat, the first in the file is found.
int FindVariation(const std::vector<AircraftVariation>& variations, const std::string& title)
{
    for (size_t index = 0; index < variations.size(); ++index)
        if (SameAsciiName(variations[index].Title, title))
            return static_cast<int>(index);
    return -1;
}

bool IsPanelFolderName(const std::string& name)
{
    // The length is 5, so a name needs at least 7 characters to have something after the dot:
    // panel.ifr passes, while panel. and panels do not.
    const size_t length = sizeof kPanelFolder - 1;
    return SameAsciiName(name, kPanelFolder) ||
           (name.size() > length + 1 && SameAsciiName(name.substr(0, length + 1), "panel."));
}
