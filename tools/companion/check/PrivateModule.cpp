/*
 * Makes, checks and deletes private copies of the module file, each in a folder of its own below
 * the temporary folder. The folder's name carries the id of the process that made it, and this is
 * the only link between a copy and its owner: RemoveOrphanedModuleCopies reads the id back from
 * the name to decide whether a folder was abandoned. Making a copy either ends with a verified
 * file or removes what it had begun.
 */
#include "tools/companion/check/PrivateModule.h"

#include <windows.h>

#include <atomic>
#include <cwchar>

#include "tools/companion/panel-config/GaugeModuleImage.h"
#include "tools/companion/text/Handles.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// "Kestrune-check-<process>-<n>": the process tells whether its program still runs.
const wchar_t* const kFolderPrefix = L"Kestrune-check-";
const size_t kModuleMaxBytes = 16 * 1024 * 1024;

// The system returns the path with a trailing backslash, which is taken off here; a failed call
// returns length 0 and so an empty path.
std::wstring TempFolder()
{
    wchar_t folder[MAX_PATH + 1] = L"";
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    std::wstring path(folder, length);
    if (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

std::wstring NewFolderName()
{
    // The counter is shared by all threads and atomic, so two checks started together in one
    // process get different names, such as "Kestrune-check-1234-1" and "Kestrune-check-1234-2".
    static std::atomic<unsigned> made{0};
    wchar_t name[64];
    swprintf(name, sizeof name / sizeof name[0], L"%ls%lu-%u", kFolderPrefix, GetCurrentProcessId(), ++made);
    return name;
}

// A process id is reused once its process has ended, so a folder of that name
// may be left by a killed program of an earlier run: the next name is taken.
DWORD MakeNewFolder(std::wstring* folder)
{
    const int kNamesTried = 64;
    for (int tried = 0; tried < kNamesTried; ++tried) {
        *folder = JoinPath(TempFolder(), NewFolderName());
        if (CreateDirectoryW(folder->c_str(), nullptr))
            return ERROR_SUCCESS;
        // Only a name already taken is worth another try; any other error would meet the next name
        // too.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return GetLastError();
    }
    return ERROR_ALREADY_EXISTS;
}

bool ProcessRuns(DWORD processId)
{
    OwnedHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
    // A process handle becomes signalled when the process ends, so a wait of zero length that
    // times out means it still runs.
    return process.Valid() && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
}

void RemoveFolderWithCopy(const std::wstring& folder)
{
    // The file goes first, because RemoveDirectoryW removes only an empty folder.
    DeleteFileW(JoinPath(folder, GaugeModuleFileName).c_str());
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

std::string MakePrivateModuleCopy(const std::wstring& original, std::wstring* copy)
{
    std::string bytes;
    std::string reason = ReadWholeFile(original, kModuleMaxBytes, &bytes);
    if (!reason.empty())
        return "cannot read the module " + WideToUtf8(original) + ": " + reason;
    std::wstring folder;
    DWORD error = MakeNewFolder(&folder);
    if (error != ERROR_SUCCESS)
        return "cannot make a folder for the check's copy of the module: " + SystemMessage(error);
    std::wstring path = JoinPath(folder, GaugeModuleFileName);
    bool replaced = false;
    reason = WriteWholeFile(path, bytes, &replaced);
    std::string copied;
    if (reason.empty())
        reason = ReadWholeFile(path, kModuleMaxBytes, &copied);
    if (reason.empty() && copied != bytes)
        reason = "the copy's bytes differ from the original's";
    if (!reason.empty()) {
        RemoveFolderWithCopy(folder);
        return "cannot copy the module for the check: " + reason;
    }
    *copy = path;
    return "";
}

void RemovePrivateModuleCopy(const std::wstring& copy)
{
    if (!copy.empty())
        RemoveFolderWithCopy(FolderOf(copy));
}

void RemoveOrphanedModuleCopies()
{
    std::wstring temp = TempFolder();
    WIN32_FIND_DATAW found;
    OwnedSearch search(FindFirstFileW(JoinPath(temp, std::wstring(kFolderPrefix) + L"*").c_str(), &found));
    if (!search.Valid())
        return;
    size_t prefix = std::wcslen(kFolderPrefix);
    do {
        std::wstring name = found.cFileName;
        // The number ends at the next hyphen: "Kestrune-check-1234-2" gives 1234. A name with no
        // digits there gives 0 and is left alone.
        DWORD owner = static_cast<DWORD>(std::wcstoul(name.c_str() + prefix, nullptr, 10));
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && owner != 0 && !ProcessRuns(owner))
            RemoveFolderWithCopy(JoinPath(temp, name));
    } while (FindNextFileW(search.Get(), &found));
}
