// The doctor's report in a read-only box, with Copy for a help request.
#pragma once

#include <windows.h>

void RunDoctorDialog(HWND owner);
