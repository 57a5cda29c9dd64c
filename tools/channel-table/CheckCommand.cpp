// check: one retune of the real module, driven through the core's
// start / poll / cancel, with the seconds shown while the module waits.
#include <windows.h>

#include <string>

#include "tools/channel-table/Commands.h"
#include "tools/companion/check/ChannelCheck.h"
#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

const DWORD kPollMilliseconds = 100;
const long long kLongestTimeoutSeconds = 3600;

void Say(const std::string& utf8)
{
    WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(utf8));
}

int Refuse(const std::string& utf8, int status = ExitRefused)
{
    WriteConsoleText(ConsoleError, Utf8ToWideForDisplay("kestrune-channels: " + utf8 + "\n"));
    return status;
}

// The seconds from --timeout, 0 for none; -1 when the text is no such number.
long long TimeoutSeconds(const std::wstring& text)
{
    long long seconds = 0;
    if (text.empty())
        return 0;
    return ParseWholeNumber(text, 1, kLongestTimeoutSeconds, seconds) ? seconds : -1;
}

// Polls until the check ends, giving up after timeoutSeconds (0: never).
void WaitForCheck(ChannelCheck* check, long long timeoutSeconds)
{
    int shownSeconds = 0;
    for (;;) {
        const ChannelCheckProgress& progress = PollChannelCheck(check);
        if (progress.Finished)
            return;
        if (timeoutSeconds > 0 && progress.Seconds >= static_cast<double>(timeoutSeconds)) {
            CancelChannelCheck(check);
            return;
        }
        int seconds = static_cast<int>(progress.RetuneSeconds);
        if (progress.Retuning && seconds > shownSeconds) {
            shownSeconds = seconds;
            Say("Waiting for the voice client: " + std::to_string(seconds) + " s of at most " +
                std::to_string(kWorstRetuneSeconds) + " s\n");
        }
        Sleep(kPollMilliseconds);
    }
}

}  // namespace

int CheckCommand(const CommandLine& line)
{
    FrequencyReading reading = ReadFrequencyOrKey(WideToUtf8(line.Operand));
    if (!reading.Problem.empty())
        return Refuse(reading.Problem);
    long long timeout = TimeoutSeconds(OptionValue(line, "--timeout"));
    if (timeout < 0)
        return Refuse(WholeNumberProblem(WideToUtf8(OptionValue(line, "--timeout")), 1, kLongestTimeoutSeconds) +
                      " (--timeout, in seconds)");
    std::wstring program = OwnProgramPath();
    std::wstring givenModule = OptionValue(line, "--module");
    std::wstring module = givenModule.empty() ? DefaultModulePath(program) : FullPath(givenModule);

    if (!reading.Dialled.empty())
        Say(ReachNote(reading) + "\n");
    Say("Checking " + reading.Key + " with " + WideToUtf8(module) + "\n");
    ChannelCheck check;
    std::string problem = StartChannelCheck(program, module, reading.Key, &check);
    if (!problem.empty())
        return Refuse(problem, ExitModuleProblem);
    WaitForCheck(&check, timeout);
    Say(ChannelCheckReport(check.Progress.Result, FaceConsole));
    return ChannelCheckExitStatus(check.Progress.Result);
}
