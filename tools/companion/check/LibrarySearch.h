// Where Windows' standard search finds a library loaded by its bare name, as
// the module loads TSRemote.dll: the program's folder, the system folders, the
// Windows folder, the current folder, then each folder on the PATH.
#pragma once

#include <string>
#include <vector>

// The folders in search order, each once, without trailing backslashes; the current
// folder only when it is the process's own (another process's is unknown).
std::vector<std::wstring> StandardLibrarySearchFolders(const std::wstring& programFolder, bool withCurrentFolder);
