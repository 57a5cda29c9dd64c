/*
 * Builds the ordered list of folders in which a library is looked for. The main function gathers
 * candidates one after another and passes each through AddFolder, which drops empty ones, trims
 * them and skips repeats, so a folder keeps the earliest place it earned. The helpers turn a
 * failed or oversized system answer into an empty text.
 */
#include "tools/companion/check/LibrarySearch.h"

#include "tools/companion/text/Paths.h"

#include <windows.h>

namespace {

// Long enough for any path the system hands out; longer ones are cut.
const DWORD kPathRoom = 32768;

// The limit of 3 keeps a drive root whole: "C:\" stays, because "C:" alone means the current
// folder of that drive, while "C:\Tools\" becomes "C:\Tools".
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
    // On success the length excludes the terminator; for a short buffer it is the size needed, and
    // on failure 0. Anything not below MAX_PATH therefore gives an empty text.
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
    // With "A;B" the pieces start at 0 and 2, then start becomes 4, past the size of 3, and the
    // loop ends.
    while (start <= path.size()) {
        size_t end = path.find(L';', start);
        if (end == std::wstring::npos)
            end = path.size();
        AddFolder(folders, path.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}
