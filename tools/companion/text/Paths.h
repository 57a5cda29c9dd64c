// Paths by their wide names, so that any folder a user has works.
#pragma once

#include <string>

// The folder of a path, without the trailing backslash.
std::wstring FolderOf(const std::wstring& path);

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);

// A file or a folder.
bool PathExists(const std::wstring& path);
bool IsExistingFile(const std::wstring& path);
bool IsExistingFolder(const std::wstring& path);

// The path made absolute against the current folder, ".." resolved.
std::wstring FullPath(const std::wstring& path);

// This program's own file, in full.
std::wstring OwnProgramPath();

// A folder the system names by its CSIDL_ number (shlobj.h), such as
// CSIDL_PROGRAM_FILES; empty when it has none. shell32 is loaded by the first
// call, not at every start of every program.
std::wstring KnownFolderPath(int csidl);
