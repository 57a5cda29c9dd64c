// Reading and setting the texts of dialog controls: wide in the windows,
// UTF-8 where the core's messages are.
#pragma once

#include <windows.h>

#include <string>

std::wstring ControlText(HWND dialog, int control);

void SetControlUtf8(HWND dialog, int control, const std::string& utf8);

// A multi-line edit box breaks lines only at "\r\n"; the core's texts end them in "\n".
std::string WithWindowsLineEnds(const std::string& text);
