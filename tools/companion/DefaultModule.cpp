#include "tools/companion/DefaultModule.h"

#include <windows.h>

namespace {

const DWORD kLongestPath = 32768;
const wchar_t* const kModuleFileName = L"Kestrune.gau";

}  // namespace

std::wstring ModuleBesideProgram()
{
    std::wstring path(kLongestPath, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, &path[0], kLongestPath);
    if (length == 0 || length >= kLongestPath)
        return kModuleFileName;
    path.resize(length);
    size_t slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + kModuleFileName;
}
