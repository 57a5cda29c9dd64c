#include "tests/wine/panel-install/InstallerRun.h"

#include "tests/wine/common/ChildProcess.h"

namespace {

const DWORD kInstallerMilliseconds = 60000;

}  // namespace

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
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
