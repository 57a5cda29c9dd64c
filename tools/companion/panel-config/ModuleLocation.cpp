#include "tools/companion/panel-config/ModuleLocation.h"

#include "tools/companion/panel-config/GaugeModuleImage.h"
#include "tools/companion/text/Paths.h"

std::wstring ModuleBesideProgram()
{
    const std::wstring path = OwnProgramPath();
    if (path.empty())
        return GaugeModuleFileName;
    size_t slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + GaugeModuleFileName;
}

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
