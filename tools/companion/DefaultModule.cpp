/*
 * Works out where the gauge module should be, starting from a program's own path. One function
 * answers for the running program without looking at the disk; the other takes a program path and
 * tries two folders for an existing file.
 */
#include "tools/companion/DefaultModule.h"

#include <windows.h>

#include "tools/companion/GaugeModuleImage.h"
#include "tools/companion/LibrarySearch.h"

namespace {

const DWORD kLongestPath = 32768;

}  // namespace

std::wstring ModuleBesideProgram()
{
    std::wstring path(kLongestPath, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, &path[0], kLongestPath);
    // A length of 0 is a failure and a full buffer means a cut path; both fall back to the bare
    // file name.
    if (length == 0 || length >= kLongestPath)
        return GaugeModuleFileName;
    path.resize(length);
    size_t slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + GaugeModuleFileName;
}

// The first existing file wins: for C:\out\tools\x\x.exe that is C:\out\tools\x, then
// C:\out\module. When neither has it, the first path is returned anyway, so the result may name no
// file.
std::wstring DefaultModulePath(const std::wstring& programPath)
{
    const std::wstring folder = FolderOf(programPath);
    const std::wstring candidates[] = {
        JoinPath(folder, GaugeModuleFileName),
        // The build puts the programs into tools/<name>/ and the module into module/.
        JoinPath(JoinPath(folder, L"..\\..\\module"), GaugeModuleFileName),
    };
    for (const std::wstring& candidate : candidates)
        if (IsExistingFile(candidate))
            return FullPath(candidate);
    return FullPath(candidates[0]);
}
