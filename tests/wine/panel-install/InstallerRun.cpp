#include "tests/wine/panel-install/InstallerRun.h"

#include <algorithm>

#include "tests/wine/common/ChildProcess.h"

namespace {

const DWORD kInstallerMilliseconds = 60000;

std::wstring TempFolder()
{
    wchar_t folder[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, folder);
    return folder;
}

}  // namespace

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Wine gives out small process ids again soon, so an old run may have left the folder.
void RemoveTree(const std::wstring& folder)
{
    for (const std::wstring& name : FolderNames(folder)) {
        std::wstring path = folder + L"\\" + name;
        if (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(path);
        else
            DeleteFileW(path.c_str());
    }
    RemoveDirectoryW(folder.c_str());
}

std::wstring CaseFolder(const std::wstring& name)
{
    std::wstring folder = TempFolder() + L"kestrune-install-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\" + name;
    RemoveTree(folder);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::vector<std::wstring> FolderNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// Output on pipes, read as the program wrote it.
InstallerRun RunInstaller(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    InstallerRun run = {0xFFFFFFFF, "", ""};
    std::string commandLine = Quoted(Utf8(program));
    for (const std::wstring& argument : arguments)
        commandLine += " " + Quoted(Utf8(argument));
    ChildProcess child;
    if (!StartChild(commandLine, child, ChildOutput::Separate)) {
        run.Err = "CreateProcess failed: " + std::to_string(GetLastError());
        return run;
    }
    if (!FinishChild(child, kInstallerMilliseconds, run.ExitCode, run.Out, &run.Err))
        run.Err += "\n(the installer did not end within a minute and was stopped)";
    return run;
}
