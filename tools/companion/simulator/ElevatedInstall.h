// The one program Kestrune Setup starts as administrator: kestrune-install
// beside it, with the install's arguments, and --report FILE so that Setup
// can show what it said (an elevated program's console cannot be read).
#pragma once

#include <string>
#include <vector>

extern const wchar_t* const ElevatedVerb;        // runas
extern const wchar_t* const InstallerFileName;   // kestrune-install.exe

struct ElevatedStart {
    std::wstring Program;
    std::wstring Verb;
    std::wstring Parameters;  // one command line, each argument quoted as the C runtime splits it
};

ElevatedStart ElevatedInstallStart(const std::wstring& setupFolder, const std::vector<std::wstring>& arguments,
                                   const std::wstring& reportFile);
