// A library whose entry point crashes while it is loaded, as a damaged
// module does: an access violation that nothing in it handles.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    return TRUE;
}
