#include "winapi/WinApi.h"

// The simulator only needs the load to succeed; there is nothing to set up.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*)
{
    return TRUE;
}
