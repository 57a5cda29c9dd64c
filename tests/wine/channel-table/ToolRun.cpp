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

std::string BlocksOf(const std::string& text, const std::vector<std::string>& keys)
{
    std::string blocks;
    bool keep = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        if (line[0] == '[') {
            keep = false;
            for (const std::string& key : keys)
                keep = keep || line.compare(0, key.size() + 2, "[" + key + "]") == 0;
        }
        if (keep)
            blocks += line;
        start = end;
    }
    return blocks;
}
