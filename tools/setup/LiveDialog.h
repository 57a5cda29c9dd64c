// Live: what the gauge inside the running simulator sees, refreshed while the
// window is open, with Add this frequency... and Try for the live key. The
// module is held loaded only while the window is open.
#pragma once

#include <windows.h>

// True when the channel table was changed from the window (an entry added).
bool RunLiveDialog(HWND owner);
