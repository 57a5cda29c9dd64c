/*
 * Builds a single UTF-8 command line from wide arguments, quoting each one separately so spaces
 * survive, and returns what RunProgram reports.
 */
#include "tests/wine/panel-install/InstallerRun.h"

#include "tests/wine/common/ChildProcess.h"

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

InstallerRun RunInstaller(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    std::string commandLine = Quoted(Utf8(program));
    for (const std::wstring& argument : arguments)
        commandLine += " " + Quoted(Utf8(argument));
    return RunProgram(commandLine);
}
