// Message boxes of Kestrune Setup, all under the program's name.
#pragma once

#include <windows.h>

#include <string>

// The texts are in the ANSI code page, as the core's messages are.
void ShowRefusal(HWND owner, const std::string& message);
void ShowWarning(HWND owner, const std::string& message);
void ShowInformation(HWND owner, const std::string& message);

// True when the user answers Yes; No is the default button.
bool AskYesNo(HWND owner, const std::string& question);
