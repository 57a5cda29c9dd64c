#include "ToolRun.h"

#include "tests/wine/common/ChildProcess.h"

std::string ToolPath;

namespace {

const DWORD kToolMilliseconds = 60000;

HANDLE OpenInputFile(const std::string& path)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                       FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

}  // namespace

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide(utf8.size() + 1, L'\0');
    int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0],
                                    static_cast<int>(wide.size()));
    wide.resize(count > 0 ? count : 0);
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    std::string utf8(wide.size() * 4 + 1, '\0');
    int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0],
                                    static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(count > 0 ? count : 0);
    return utf8;
}

ToolRun RunTool(const std::vector<std::string>& arguments)
{
    return RunToolWithInput(arguments, "");
}

// Standard input is a file, as a redirection from one would give the tool.
ToolRun RunToolWithInput(const std::vector<std::string>& arguments, const std::string& input)
{
    ToolRun run = {0xFFFFFFFF, "", ""};
    const std::string inPath = TempFilePath("in.txt");
    WriteTextFile(inPath, input);
    HANDLE in = OpenInputFile(inPath);
    ChildProcess child;
    if (StartChild(Quoted(ToolPath) + " " + QuotedArguments(arguments), child, ChildOutput::Separate, in)) {
        if (!FinishChild(child, kToolMilliseconds, run.ExitCode, run.Out, &run.Err))
            run.Err += "\n(the tool did not end within a minute and was stopped)";
    } else {
        run.Err = "CreateProcess failed: " + std::to_string(GetLastError());
    }
    CloseHandle(in);
    DeleteFileA(inPath.c_str());
    return run;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string TempFilePath(const std::string& name)
{
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + "kestrune-channel-table-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}
