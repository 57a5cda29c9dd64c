/*
 * Finds the windows listed after a break in the numbering by asking for each key from Window00 to
 * Window99 in turn.
 */
#include "tools/companion/simulator/WindowTitles.h"

#include <cstdio>

namespace {

// Two digits: the numbers panel builders write.
const int kHighestWindow = 99;

bool HasTitle(const PanelConfig& config, size_t section, int number)
{
    bool found = false;
    PanelSectionValue(config, section, WindowKey(number).c_str(), &found);
    return found;
}

}  // namespace

std::string WindowKey(int number)
{
    char key[16];
    std::snprintf(key, sizeof key, "Window%02d", number);
    return key;
}

WindowTitleGap FindWindowTitleGap(const PanelConfig& config)
{
    WindowTitleGap gap = {-1, {}};
    int section = FindPanelSection(config, "Window Titles");
    if (section < 0)
        return gap;
    for (int number = 0; number <= kHighestWindow; ++number) {
        bool listed = HasTitle(config, static_cast<size_t>(section), number);
        // With 00, 01 and 03 listed, Missing becomes 2 and Window03 goes into NotCreated; later
        // breaks leave Missing as it is.
        if (!listed && gap.Missing < 0)
            gap.Missing = number;
        else if (listed && gap.Missing >= 0)
            gap.NotCreated.push_back(WindowKey(number));
    }
    // A missing number with nothing listed after it is merely the end of the list.
    if (gap.NotCreated.empty())
        gap.Missing = -1;
    return gap;
}
