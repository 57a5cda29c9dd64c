// Runs kestrune-install (or a copy of it) with wide arguments as a child
// process, and the wide-path file helpers its cases share.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct InstallerRun {
    DWORD ExitCode;
    std::string Out;  // UTF-8, as the program writes to a file
    std::string Err;
};

InstallerRun RunInstaller(const std::wstring& program, const std::vector<std::wstring>& arguments);

std::string Utf8(const std::wstring& text);

// Whole files by wide path, byte for byte; empty when the file cannot be read.
std::string ReadBytes(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
bool FileExists(const std::wstring& path);

// A new, empty folder under this process's own temporary folder.
std::wstring CaseFolder(const std::wstring& name);

// The names in a folder, sorted, "." and ".." left out.
std::vector<std::wstring> FolderNames(const std::wstring& folder);
