// Try: one retune of the real module for the selected entry, in a child
// process, while the window stays responsive and can cancel it.
#pragma once

#include <windows.h>

#include <string>

void RunTryDialog(HWND owner, const std::string& key);
