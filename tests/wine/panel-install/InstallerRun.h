// Runs kestrune-install (or a copy of it) with wide arguments as a child
// process, and the wide-path file helpers its cases share.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/ProgramRun.h"
#include "tests/wine/common/WideFiles.h"

typedef ProgramRun InstallerRun;

InstallerRun RunInstaller(const std::wstring& program, const std::vector<std::wstring>& arguments);

bool FileExists(const std::wstring& path);

// The install tests' case folder NAME, new and empty.
inline std::wstring CaseFolder(const std::wstring& name)
{
    return CaseFolder(L"install", name);
}
