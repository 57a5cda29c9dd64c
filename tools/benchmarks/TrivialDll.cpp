// The least a DLL can be, built as the module is: its load time is what the
// module's own load and a retune are measured against.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*)
{
    return TRUE;
}
