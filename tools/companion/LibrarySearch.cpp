/*
 * Builds the ordered list of folders in which Windows looks for a library, and holds the path
 * helpers this needs. Each candidate folder passes through one filter that drops empty and
 * repeated ones, so a system query that fails simply adds nothing. The order of the calls is the
 * search order, and a repeated folder keeps its first place.
 */
#include "tools/companion/LibrarySearch.h"

#include <windows.h>

namespace {

// Long enough for any path the system hands out; longer ones are cut.
const DWORD kPathRoom = 32768;

std::wstring WithoutTrailingBackslash(std::wstring folder)
{
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    return folder;
}

std::wstring SystemFolder(UINT (WINAPI* query)(LPWSTR, UINT))
{
    std::wstring folder(MAX_PATH, L'\0');
    UINT length = query(&folder[0], MAX_PATH);
    // On success the length leaves out the terminator; when the buffer is too small it is the size
    // needed. Such a result, like a failure, becomes an empty name.
    folder.resize(length < MAX_PATH ? length : 0);
    return folder;
}

std::wstring EnvironmentText(const wchar_t* name)
{
    std::wstring value(kPathRoom, L'\0');
    DWORD length = GetEnvironmentVariableW(name, &value[0], kPathRoom);
    value.resize(length < kPathRoom ? length : 0);
    return value;
}

// A folder searched twice finds nothing new the second time: it is listed once.
void AddFolder(std::vector<std::wstring>& folders, const std::wstring& folder)
{
    if (folder.empty())
        return;
    const std::wstring added = WithoutTrailingBackslash(folder);
    // Compared without regard to case, as Windows treats folder names.
    for (const std::wstring& listed : folders)
        if (lstrcmpiW(listed.c_str(), added.c_str()) == 0)
            return;
    folders.push_back(added);
}

}  // namespace

std::vector<std::wstring> StandardLibrarySearchFolders(const std::wstring& programFolder, bool withCurrentFolder)
{
    std::vector<std::wstring> folders;
    AddFolder(folders, programFolder);
    AddFolder(folders, SystemFolder(GetSystemDirectoryW));
    std::wstring windows = SystemFolder(GetWindowsDirectoryW);
    AddFolder(folders, JoinPath(windows, L"System"));
    AddFolder(folders, windows);
    if (withCurrentFolder) {
        std::wstring current(kPathRoom, L'\0');
        DWORD length = GetCurrentDirectoryW(kPathRoom, &current[0]);
        current.resize(length < kPathRoom ? length : 0);
        AddFolder(folders, current);
    }
    std::wstring path = EnvironmentText(L"PATH");
    size_t start = 0;
    // The <= lets the last piece through, and start = end + 1 then passes the size and ends the
    // loop. A;;B gives A, an empty piece that AddFolder drops, and B.
    while (start <= path.size()) {
        size_t end = path.find(L';', start);
        if (end == std::wstring::npos)
            end = path.size();
        AddFolder(folders, path.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

std::wstring FolderOf(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    // For a file in a drive root the backslash stays: C:\a.dll gives C:\, while C:\x\a.dll gives
    // C:\x.
    return path.substr(0, slash == 2 && path[1] == L':' ? 3 : slash);
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty())
        return name;
    wchar_t last = folder.back();
    return last == L'\\' || last == L'/' ? folder + name : folder + L"\\" + name;
}

bool PathExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsExistingFile(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsExistingFolder(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring OwnProgramPath()
{
    std::wstring path(kPathRoom, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, &path[0], kPathRoom);
    // A failed or cut path becomes empty rather than a wrong one.
    path.resize(length < kPathRoom ? length : 0);
    return path;
}

std::wstring FullPath(const std::wstring& path)
{
    std::wstring full(kPathRoom, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), kPathRoom, &full[0], nullptr);
    // On failure the path comes back as it was given, so the result may still be relative. Success
    // does not mean that the file exists.
    if (length == 0 || length >= kPathRoom)
        return path;
    full.resize(length);
    return full;
}
