// A folder of its own for each test case, under the temporary folder, named
// for the test program's purpose, this process and the case, and empty when
// handed out: Wine gives out small process ids again soon, so an old run may
// have left one of the same name behind.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/common/WideFiles.h"

// The names in a folder, sorted, "." and ".." left out.
inline std::vector<std::wstring> FolderNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// The same in UTF-8, for the tests that work with UTF-8 paths.
inline std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::wstring& name : FolderNames(Wide(folder)))
        names.push_back(Utf8(name));
    return names;
}

inline void RemoveTree(const std::wstring& folder)
{
    for (const std::wstring& name : FolderNames(folder)) {
        std::wstring path = folder + L"\\" + name;
        if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(path);
        else
            DeleteFileW(path.c_str());
    }
    RemoveDirectoryW(folder.c_str());
}

// TEMP\kestrune-PURPOSE-PID, made when missing; no trailing backslash.
inline std::wstring ProcessFolder(const std::wstring& purpose)
{
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"kestrune-" + purpose + L"-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// TEMP\kestrune-PURPOSE-PID\NAME, new and empty; no trailing backslash.
inline std::wstring CaseFolder(const std::wstring& purpose, const std::wstring& name)
{
    std::wstring folder = ProcessFolder(purpose) + L"\\" + name;
    RemoveTree(folder);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// The same in UTF-8, for the tests that work with UTF-8 paths.
inline std::string CaseFolder(const std::string& purpose, const std::string& name)
{
    return Utf8(CaseFolder(Wide(purpose), Wide(name)));
}
