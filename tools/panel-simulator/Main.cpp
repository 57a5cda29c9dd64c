// kestrune-panel: a stand-in for the simulator's panel. Loads a gauge module
// by path and flies a scripted (or typed) sequence of power, radio, frame,
// tooltip and click steps, printing a timeline line after each step.
//
// Usage: kestrune-panel [--module PATH] [--pictures DIR] [-i] [SCRIPT]
//   --module PATH   the gauge module (default: Kestrune.gau beside this program)
//   --pictures DIR  write DIR/step-NNN.png after every step; `picture` writes there too
//   -i              read commands from the prompt (after SCRIPT, if one is given)
// Exit codes: 0 done; 1 a bad script line or a failed step; 2 bad arguments or
// an unreadable script; 3 the module cannot be loaded.

#include "tools/panel-host/PanelHost.h"
#include "tools/panel-simulator/PanelSession.h"
#include "tools/panel-simulator/ScriptCommand.h"

#include <io.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

const int kExitDone = 0;
const int kExitStepFailed = 1;
const int kExitBadArguments = 2;
const int kExitNoModule = 3;

struct Options {
    std::string ModulePath;
    std::string PicturesFolder;
    std::string ScriptPath;
    bool Interactive = false;
};

struct ScriptLine {
    int Number;
    ScriptCommand Command;
};

std::string ModuleBesideProgram()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return "Kestrune.gau";
    std::string folder(path, length);
    size_t slash = folder.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : folder.substr(0, slash + 1)) + "Kestrune.gau";
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if ((argument == "--module" || argument == "--pictures") && i + 1 < argc)
            (argument == "--module" ? options.ModulePath : options.PicturesFolder) = argv[++i];
        else if (argument == "-i")
            options.Interactive = true;
        else if (!argument.empty() && argument[0] != '-' && options.ScriptPath.empty())
            options.ScriptPath = argument;
        else
            return false;
    }
    if (options.ModulePath.empty())
        options.ModulePath = ModuleBesideProgram();
    if (options.ScriptPath.empty())
        options.Interactive = true;
    return true;
}

// Every line is checked before the first step flies.
bool ReadScript(const std::string& path, std::vector<ScriptLine>& lines, int& exitCode)
{
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "kestrune-panel: cannot read the script %s\n", path.c_str());
        exitCode = kExitBadArguments;
        return false;
    }
    std::string text, error;
    for (int number = 1; std::getline(file, text); ++number) {
        ScriptLine line{number, ScriptCommand()};
        bool empty = false;
        if (!ParseScriptLine(text, line.Command, empty, error)) {
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, error.c_str());
            exitCode = kExitStepFailed;
            return false;
        }
        if (!empty)
            lines.push_back(line);
    }
    return true;
}

void PrintTimeline(const PanelSession& session, const ScriptCommand& command, const std::string& result)
{
    std::printf("%s\n", TimelineLine(session, command, result).c_str());
    std::fflush(stdout);
}

// False when the script stops: a failed step (exitCode set) or quit.
bool FlyScript(PanelSession& session, const std::string& path, const std::vector<ScriptLine>& lines, int& exitCode)
{
    for (const ScriptLine& line : lines) {
        if (line.Command.Kind == CommandQuit)
            return false;
        std::string result, error;
        if (line.Command.Kind == CommandHelp)
            continue;
        if (!RunPanelCommand(session, line.Command, result, error)) {
            std::fflush(stdout);
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line.Number, error.c_str());
            exitCode = kExitStepFailed;
            return false;
        }
        PrintTimeline(session, line.Command, result);
    }
    return true;
}

void FlyInteractively(PanelSession& session)
{
    bool prompt = _isatty(_fileno(stdin)) != 0;
    std::string text;
    for (;;) {
        if (prompt) {
            std::printf("kestrune> ");
            std::fflush(stdout);
        }
        if (!std::getline(std::cin, text))
            return;
        ScriptCommand command;
        bool empty = false;
        std::string result, error;
        if (!ParseScriptLine(text, command, empty, error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            continue;
        }
        if (empty)
            continue;
        if (command.Kind == CommandQuit)
            return;
        if (command.Kind == CommandHelp) {
            std::printf("%s", ScriptHelpText());
            std::fflush(stdout);
            continue;
        }
        if (!RunPanelCommand(session, command, result, error))
            std::fprintf(stderr, "error: %s\n", error.c_str());
        else
            PrintTimeline(session, command, result);
    }
}

bool PreparePicturesFolder(const std::string& folder)
{
    if (CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
        return true;
    std::fprintf(stderr, "kestrune-panel: cannot make the pictures folder %s\n", folder.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: kestrune-panel [--module PATH] [--pictures DIR] [-i] [SCRIPT]\n");
        return kExitBadArguments;
    }
    std::vector<ScriptLine> lines;
    int exitCode = kExitDone;
    if (!options.ScriptPath.empty() && !ReadScript(options.ScriptPath, lines, exitCode))
        return exitCode;
    PanelSession session;
    if (!options.PicturesFolder.empty()) {
        if (!PreparePicturesFolder(options.PicturesFolder))
            return kExitBadArguments;
        session.PicturesFolder = options.PicturesFolder;
        session.PictureEveryStep = true;
    }
    std::string error;
    if (!LoadPanelModule(options.ModulePath.c_str(), error)) {
        std::fprintf(stderr, "kestrune-panel: %s\n", error.c_str());
        return kExitNoModule;
    }
    bool goOn = options.ScriptPath.empty() || FlyScript(session, options.ScriptPath, lines, exitCode);
    if (goOn && options.Interactive)
        FlyInteractively(session);
    return exitCode;
}
