#include "ToolRun.h"


std::string ToolPath;

namespace {

// The quoting that the C runtime's argument parser undoes.
std::string QuoteArgument(const std::string& argument)
{
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

HANDLE CreateCaptureFile(const std::string& path, DWORD disposition = CREATE_ALWAYS)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

std::string ReadCaptureFile(HANDLE file)
{
    std::string text;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0)
        text.append(buffer, count);
    return text;
}

}  // namespace

std::string JoinArguments(const std::vector<std::string>& arguments)
{
    std::string joined;
    for (const std::string& argument : arguments)
        joined += (joined.empty() ? "" : " ") + QuoteArgument(argument);
    return joined;
}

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

ToolRun RunToolWithInput(const std::vector<std::string>& arguments, const std::string& input)
{
    ToolRun run = {0xFFFFFFFF, "", ""};
    std::string outPath = TempFilePath("out.txt");
    std::string errPath = TempFilePath("err.txt");
    std::string inPath = TempFilePath("in.txt");
    WriteTextFile(inPath, input);
    HANDLE out = CreateCaptureFile(outPath);
    HANDLE err = CreateCaptureFile(errPath);
    HANDLE in = CreateCaptureFile(inPath, OPEN_EXISTING);
    std::wstring commandLine = Wide(QuoteArgument(ToolPath) + " " + JoinArguments(arguments));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    if (CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &run.ExitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        run.Err = "CreateProcess failed: " + std::to_string(GetLastError());
    }
    run.Out = ReadCaptureFile(out);
    run.Err += ReadCaptureFile(err);
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    DeleteFileA(inPath.c_str());
    DeleteFileA(outPath.c_str());
    DeleteFileA(errPath.c_str());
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
