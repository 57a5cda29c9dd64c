// Install as administrator: only kestrune-install, beside Kestrune Setup,
// started elevated with the install's arguments; Setup waits for it and
// shows what it said. Setup itself never runs elevated for this, so the
// channel table is never written by an elevated process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Asks first, showing the program, verb and arguments; then starts it.
void RunInstallAsAdministrator(HWND owner, const std::vector<std::wstring>& arguments);
