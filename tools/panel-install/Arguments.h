// kestrune-install's command line.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/panel-config/PanelConfigEdit.h"

enum InstallRequest { RequestInstall, RequestRemove, RequestFindSimulators, RequestHelp, RequestVersion };

struct InstallArguments {
    InstallRequest Request;
    std::wstring PanelPath;
    GaugePlacement Placement;
    std::wstring GaugesFolder;  // empty: the module is not copied
    std::wstring Aircraft;      // --aircraft DIR, in place of PANEL_CFG
    std::wstring Variation;     // --variation TITLE
    std::wstring Simulator;     // --simulator DIR
    std::wstring ReportFile;    // --report FILE: what was said, also written there (the elevated road)
};

// Returns what is wrong with the arguments (UTF-8), empty when they fit.
std::string ParseInstallArguments(const std::vector<std::wstring>& arguments, InstallArguments* parsed);

const char* InstallUsageText();
