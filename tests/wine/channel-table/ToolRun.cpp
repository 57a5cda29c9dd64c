/*
 * Runs the tool with quoted arguments and gives tests small helpers for its output. The run
 * functions all end in RunToolWithInput, which reads ToolPath, so that has to be set before the
 * first run.
 */
#include "tests/wine/channel-table/ToolRun.h"

#include "tests/common/LineEnds.h"
#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/ChildProcess.h"

std::string ToolPath;

ToolRun RunTool(const std::vector<std::string>& arguments)
{
    return RunToolWithInput(arguments, "");
}

ToolRun RunToolWithInput(const std::vector<std::string>& arguments, const std::string& input)
{
    return RunProgram(Quoted(ToolPath) + " " + QuotedArguments(arguments), input);
}

ToolRun RunToolWithLf(const std::vector<std::string>& arguments)
{
    ToolRun run = RunTool(arguments);
    run.Out = WithoutCarriageReturns(run.Out);
    run.Err = WithoutCarriageReturns(run.Err);
    return run;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::string TempFilePath(const std::string& name)
{
    // Creates the folder when needed, but not the file.
    return Utf8(ProcessFolder(L"channel-table")) + "\\" + name;
}

std::string BlocksOf(const std::string& text, const std::vector<std::string>& keys)
{
    std::string blocks;
    bool keep = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The line break belongs to the line, so a line has at least one character when line[0] is
        // read.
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
