// The Windows names the module uses. Under MinGW this is <windows.h>; in the
// native build the same names are declared here and defined by a test fake,
// so production code calls plain Win32 and the tests swap the implementation.
#pragma once

#ifdef _WIN32

#include <windows.h>

// Variables in this section are one block for every process that maps the file.
#define KESTRUNE_SHARED_SECTION __attribute__((section(".shared"), shared))

#else

#include <cstdint>

#define WINAPI
#define KESTRUNE_SHARED_SECTION

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint32_t DWORD;
typedef long LONG;  // 32 bits on Windows; long here so "%ld" formats it on both
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;
typedef const char* LPCSTR;
typedef DWORD REGSAM;
typedef struct FakeKeyHandle* HKEY;
typedef HKEY* PHKEY;
typedef struct FakeModuleHandle* HMODULE;
typedef HMODULE HINSTANCE;
typedef intptr_t (*FARPROC)();

#define TRUE 1
#define FALSE 0
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_MORE_DATA 234L
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7

LONG RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD byteCount);
LONG RegCloseKey(HKEY key);
HMODULE LoadLibraryA(LPCSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
void Sleep(DWORD milliseconds);

#endif
