// kestrune-install's command line.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/panel-config/PanelConfigEdit.h"

enum InstallRequest { RequestInstall, RequestRemove, RequestHelp, RequestVersion };

struct InstallArguments {
    InstallRequest Request;
    std::wstring PanelPath;
    GaugePlacement Placement;
    std::wstring GaugesFolder;  // empty: the module is not copied
};

// Returns what is wrong with the arguments (UTF-8), empty when they fit.
std::string ParseInstallArguments(const std::vector<std::wstring>& arguments, InstallArguments* parsed);

const char* InstallUsageText();
