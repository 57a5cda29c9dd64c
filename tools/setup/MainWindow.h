// The main window: the channel table and what can be done with it.
#pragma once

#include <windows.h>

// Runs the window until it is closed.
void RunMainWindow(HINSTANCE instance);
