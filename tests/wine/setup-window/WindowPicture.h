// A PNG picture of a window as the screen shows it.
#pragma once

#include <windows.h>

#include <string>

// Copies the window's screen pixels through GDI. Returns an error text, empty on success.
std::string SaveWindowPicture(HWND window, const std::string& path);
