/*
 * Builds the module's path from a program's folder and the fixed module name, without testing for
 * the file here.
 */
#include "tools/companion/panel-config/ModuleLocation.h"

#include "tools/companion/panel-config/GaugeModuleImage.h"
#include "tools/companion/text/Paths.h"

std::wstring ModuleBeside(const std::wstring& programPath)
{
    return FullPath(JoinPath(FolderOf(programPath), GaugeModuleFileName));
}

std::wstring ModuleBesideProgram()
{
    return ModuleBeside(OwnProgramPath());
}
