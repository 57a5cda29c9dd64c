/*
 * Runs a program with its input taken from a file and compares what it wrote with what a test
 * expects. The input goes into a numbered file, whose inheritable handle is given to StartChild in
 * place of a stdin pipe, so nobody has to feed the child. FinishChild then collects both outputs
 * and the exit code before the file is removed.
 */
#include "tests/wine/common/ProgramRun.h"

#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/ChildProcess.h"

namespace {

// A file of its own for each run, so that runs side by side never share one.
std::wstring InputFilePath()
{
    static int runs = 0;
    return ProcessFolder(L"run") + L"\\input-" + std::to_wstring(++runs) + L".txt";
}

// The TRUE in the attributes makes the handle inheritable, which StartChild asks of an input file.
HANDLE OpenInheritable(const std::wstring& path)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                       FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

}  // namespace

ProgramRun RunProgram(const std::string& commandLine, const std::string& input, DWORD milliseconds)
{
    ProgramRun run;
    const std::wstring inputPath = InputFilePath();
    WriteFileBytes(inputPath, input);
    HANDLE in = OpenInheritable(inputPath);
    ChildProcess child;
    if (StartChild(commandLine, child, ChildOutput::Separate, in)) {
        // The note follows whatever Err already holds, in whole seconds: 60000 ms reads as 60 s.
        if (!FinishChild(child, milliseconds, run.ExitCode, run.Out, &run.Err))
            run.Err += "\n(it did not end within " + std::to_string(milliseconds / 1000) + " s and was stopped)";
    } else {
        run.Err = "CreateProcess failed: " + std::to_string(GetLastError());
    }
    // Closed before the delete, because the handle was opened without delete sharing and would
    // make DeleteFileW fail.
    CloseHandle(in);
    DeleteFileW(inputPath.c_str());
    return run;
}

std::string RunOutputDifference(const ProgramRun& run, const std::string& out, const std::string& err,
                                const std::vector<OutputPart>& parts)
{
    std::string outDifference = WholeOutputDifference(run.Out, out, parts);
    std::string errDifference = WholeOutputDifference(run.Err, err, parts);
    if (!outDifference.empty())
        outDifference = "standard output, " + outDifference + "\n";
    if (!errDifference.empty())
        errDifference = "standard error, " + errDifference + "\n";
    return outDifference + errDifference;
}
