/*
 * Looks for the gauge module relative to the running executable, not the current directory, and
 * gives back the first of two candidates that exists. ProgramFolder keeps the trailing separator,
 * so names can be appended directly. When neither candidate exists the path beside the program is
 * still returned, so a result does not prove that the module is there.
 */
#include "tools/panel-install/ModuleLocation.h"

#include <windows.h>

#include "tools/companion/GaugeModuleImage.h"

namespace {

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH * 4] = L"";
    DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
    std::wstring program(path, length);
    size_t slash = program.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"" : program.substr(0, slash + 1);
}

}  // namespace

std::wstring DefaultModulePath()
{
    const std::wstring folder = ProgramFolder();
    // The build puts the programs into tools/<name>/ and the module into module/.
    const std::wstring candidates[] = {folder + GaugeModuleFileName,
                                       folder + L"..\\..\\module\\" + GaugeModuleFileName};
    for (const std::wstring& candidate : candidates)
        if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) {
            wchar_t full[MAX_PATH * 4];
            DWORD length = GetFullPathNameW(candidate.c_str(), sizeof full / sizeof full[0], full, nullptr);
            // GetFullPathNameW gives 0 on failure and the needed size when the buffer is too
            // small; in both cases the unresolved candidate is returned.
            return length > 0 && length < sizeof full / sizeof full[0] ? std::wstring(full, length) : candidate;
        }
    return candidates[0];
}
