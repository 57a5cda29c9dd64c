// The programs run from the build's folders, where no Kestrune.gau is beside
// them, and a program finds the module only beside itself. A test that needs
// the default module runs copies put beside the built one, as the release
// archive has them.
#pragma once

#include <windows.h>

#include <string>

// Copies `program` into `folder`, beside a copy of `module` there, and returns the copy's path.
inline std::wstring ProgramBesideModule(const std::wstring& program, const std::wstring& module,
                                        const std::wstring& folder)
{
    std::wstring copy = folder + L"\\" + program.substr(program.find_last_of(L"\\/") + 1);
    CopyFileW(program.c_str(), copy.c_str(), FALSE);
    CopyFileW(module.c_str(), (folder + L"\\Kestrune.gau").c_str(), FALSE);
    return copy;
}
