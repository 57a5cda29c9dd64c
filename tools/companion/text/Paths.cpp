/*
 * Path strings are split and joined as text, while questions about files and folders go to
 * Windows. The functions share no state but the shell function, which is looked up once and kept.
 * A failure shows only in the result (false, an empty string or the path as given), without a
 * reason.
 */
#include "tools/companion/text/Paths.h"

#include <windows.h>

namespace {

// Long enough for any path the system hands out; longer ones are cut.
const DWORD kPathRoom = 32768;

}  // namespace

std::wstring FolderOf(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    // "C:\a" gives "C:\", not "C:", which would mean the current folder of that drive.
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
    // INVALID_FILE_ATTRIBUTES has all bits set, so the folder bit alone would take a missing path
    // for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring OwnProgramPath()
{
    std::wstring path(kPathRoom, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, &path[0], kPathRoom);
    // A length equal to the room means the path was cut; that and a failure (0) both give an empty
    // string.
    path.resize(length < kPathRoom ? length : 0);
    return path;
}

std::wstring FullPath(const std::wstring& path)
{
    std::wstring full(kPathRoom, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), kPathRoom, &full[0], nullptr);
    // When the room is too small, the call returns the size it needs instead of filling the
    // buffer.
    if (length == 0 || length >= kPathRoom)
        return path;
    full.resize(length);
    return full;
}

namespace {

using GetFolderPathFunction = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, wchar_t*);
const DWORD kCurrentFolderPath = 0;  // SHGFP_TYPE_CURRENT

GetFolderPathFunction BoundGetFolderPath()
{
    static GetFolderPathFunction bound = [] {
        // The module is not freed, so the kept pointer stays good; a failed lookup is kept too.
        HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        FARPROC found = shell ? GetProcAddress(shell, "SHGetFolderPathW") : nullptr;
        return reinterpret_cast<GetFolderPathFunction>(reinterpret_cast<void*>(found));
    }();
    return bound;
}

}  // namespace

std::wstring KnownFolderPath(int csidl)
{
    GetFolderPathFunction getFolderPath = BoundGetFolderPath();
    wchar_t path[MAX_PATH] = L"";
    return getFolderPath && SUCCEEDED(getFolderPath(nullptr, csidl, nullptr, kCurrentFolderPath, path)) ? path : L"";
}
