// A library whose loading never returns: its entry point waits for ever, as a
// broken voice client library or module can. Tests copy it under the name they need.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        Sleep(INFINITE);
    return TRUE;
}
