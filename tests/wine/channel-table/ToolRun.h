// Runs the channel table tool as a child process and collects what it said.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/common/ProgramRun.h"
#include "tests/wine/common/TextFiles.h"
#include "tests/wine/common/WideFiles.h"

typedef ProgramRun ToolRun;

// The tool's path, set once from the test's command line.
extern std::string ToolPath;

// Arguments in UTF-8; the tool gets them as wide text, as typed on a console.
// input, when given, is what the tool reads from standard input (a file).
ToolRun RunTool(const std::vector<std::string>& arguments);
ToolRun RunToolWithInput(const std::vector<std::string>& arguments, const std::string& input);
// The same as RunTool, with CR LF read as LF in both outputs.
ToolRun RunToolWithLf(const std::vector<std::string>& arguments);

bool Contains(const std::string& text, const std::string& part);

// A file name in the temporary folder, unique to this test process.
std::string TempFilePath(const std::string& name);

// The blocks of the given keys out of an exported text (CR LF kept); the
// table may hold other cases' entries, which an import must not touch.
std::string BlocksOf(const std::string& text, const std::vector<std::string>& keys);
