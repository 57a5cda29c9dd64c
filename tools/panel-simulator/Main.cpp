// kestrune-panel: a stand-in for the simulator's panel. Loads a gauge module
// by path and flies a scripted (or typed) sequence of power, radio, frame,
// tooltip and click steps, printing a timeline line after each step.
// Messages and the timeline are UTF-8 inside the program (paths as typed, the
// module's ANSI texts converted) and reach the console as wide text.

#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/panel-host/PanelHost.h"
#include "tools/panel-simulator/PanelOptions.h"
#include "tools/panel-simulator/PanelSession.h"
#include "tools/panel-simulator/PromptInput.h"
#include "tools/panel-simulator/ScriptCommand.h"
#include "tools/panel-simulator/ScriptFile.h"

#include <string>
#include <vector>

namespace {

void Say(ConsoleStream stream, const std::string& text)
{
    WriteConsoleUtf8(stream, text + "\n");
}

void PrintTimeline(const PanelSession& session, const ScriptCommand& command, const std::string& result)
{
    Say(ConsoleOutput, TimelineLine(session, command, result));
}

// False when the script stops: a failed step (exitCode set) or quit.
bool FlyScript(PanelSession& session, const std::string& shownPath, const std::vector<ScriptLine>& lines,
               int& exitCode)
{
    for (const ScriptLine& line : lines) {
        // Quit returns false but leaves exitCode alone, so the program ends with success. Since
        // Fly goes on only after true, a quit in the script also skips the prompt that -i asked
        // for.
        if (line.Command.Kind == CommandQuit)
            return false;
        std::string result, error;
        // Help in a script prints nothing and takes no step number, because RunPanelCommand is not
        // reached.
        if (line.Command.Kind == CommandHelp)
            continue;
        if (!RunPanelCommand(session, line.Command, result, error)) {
            Say(ConsoleError, shownPath + ":" + std::to_string(line.Number) + ": " + error);
            exitCode = ExitRefused;
            return false;
        }
        PrintTimeline(session, line.Command, result);
    }
    return true;
}

// Unlike a script, the prompt survives errors: a line that does not parse or a step that fails is
// reported and the next line is read. Nothing here reaches the exit status; the loop ends at quit
// or when ReadPromptLine has no more to give.
void FlyInteractively(PanelSession& session)
{
    bool prompt = InputIsConsole();
    std::string text;
    for (;;) {
        // Redirected input gets no prompt, which would otherwise be mixed into the timeline.
        if (prompt)
            WriteConsoleUtf8(ConsoleOutput, "kestrune> ");
        if (!ReadPromptLine(text))
            return;
        // Command, result and error are made anew for each line, so nothing from the previous one
        // carries over.
        ScriptCommand command;
        bool empty = false;
        std::string result, error;
        if (!ParseScriptLine(text, command, empty, error)) {
            Say(ConsoleError, "error: " + error);
            continue;
        }
        if (empty)
            continue;
        if (command.Kind == CommandQuit)
            return;
        if (command.Kind == CommandHelp) {
            WriteConsoleUtf8(ConsoleOutput, ScriptHelpText());
            continue;
        }
        // A failed step still uses up its number, since RunPanelCommand counts before it runs:
        // after #3 and one failure the next timeline line is #5.
        if (!RunPanelCommand(session, command, result, error))
            Say(ConsoleError, "error: " + error);
        else
            PrintTimeline(session, command, result);
    }
}

bool PreparePicturesFolder(const std::wstring& folder)
{
    // CreateDirectoryW makes only the last folder of the path; its parent must exist already.
    if (CreateDirectoryW(folder.c_str(), nullptr))
        return true;
    // The code is saved at once because GetFileAttributesW may overwrite the last error.
    DWORD code = GetLastError();
    DWORD attributes = GetFileAttributesW(folder.c_str());
    // ERROR_ALREADY_EXISTS is also what a plain file of that name gives, so the attributes decide
    // whether the folder can be used.
    if (code == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return true;
    Say(ConsoleError, std::string(PanelProgramName) + ": cannot make the pictures folder " + WideToUtf8(folder) +
                          ": " + (code == ERROR_ALREADY_EXISTS ? "a file of that name is there" : SystemMessage(code)));
    return false;
}

// The order keeps failures cheap: a script that cannot be used is refused before the pictures
// folder is made, and both come before the module is loaded. Only then does the first step run.
int Fly(const PanelOptions& options)
{
    std::vector<ScriptLine> lines;
    std::string shownScript = WideToUtf8(options.ScriptPath);
    if (!options.ScriptPath.empty()) {
        std::string problem = ReadScriptFile(options.ScriptPath, shownScript, lines);
        if (!problem.empty()) {
            Say(ConsoleError, problem);
            return ExitRefused;
        }
    }
    PanelSession session;
    if (!options.PicturesFolder.empty()) {
        if (!PreparePicturesFolder(options.PicturesFolder))
            return ExitRefused;
        // The folder also serves the picture command. Without --pictures the session keeps its
        // default, the current directory, and writes no picture after each step.
        session.PicturesFolder = options.PicturesFolder;
        session.PictureEveryStep = true;
    }
    std::string error;
    if (!LoadPanelModule(options.ModulePath, error)) {
        Say(ConsoleError, std::string(PanelProgramName) + ": " + error);
        return ExitModuleProblem;
    }
    int exitCode = ExitSuccess;
    // With no script goOn is true and only the prompt remains. With one, the prompt follows in the
    // same session, so step numbers and gauge states continue from the script.
    bool goOn = options.ScriptPath.empty() || FlyScript(session, shownScript, lines, exitCode);
    if (goOn && options.Interactive)
        FlyInteractively(session);
    return exitCode;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    PanelOptions options;
    std::string error = ParsePanelOptions(argc, argv, options);
    // An argument error, help or version is answered here and ends the program before Fly touches
    // a file or the module. The help text is the usage followed by the script commands.
    ProgramAnswer answer = AnswerBeforeWork(PanelProgramName, error, options.Help, options.Version, PanelUsageText(),
                                            std::string(PanelUsageText()) + "\n" + ScriptHelpText());
    if (answer.Given)
        return WriteProgramAnswer(answer);
    return Fly(options);
}
