// Loading a module file (Kestrune.gau) by its full path, never through the
// library search, which might find another file of the same name. The panel
// host, the check's child and the lamp setter load the module this one way.
#pragma once

#include <windows.h>

#include <string>

// The loaded module, or nullptr with *problem saying why in UTF-8, the path
// as given: "no module file at PATH", "PATH is a folder, not a module file",
// "cannot load PATH: not a 32-bit Windows module (error 193)".
HMODULE LoadLibraryByFullPath(const std::wstring& path, std::string* problem);
