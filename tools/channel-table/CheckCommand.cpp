// check: one retune of the real module, driven through the core's
// start / poll / cancel, with the seconds shown while the module waits.
#include <windows.h>

#include <string>

#include "tools/channel-table/Commands.h"
#include "tools/companion/check/ChannelCheck.h"
#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/console/ConsoleWording.h"
#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

const DWORD kMillisecondsPerSecond = 1000;

// Milliseconds until `seconds` next passes a whole second.
DWORD UntilNextSecond(double seconds)
{
    return kMillisecondsPerSecond - static_cast<DWORD>(seconds * kMillisecondsPerSecond) % kMillisecondsPerSecond;
}

void Say(const std::string& utf8)
{
    WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(utf8));
}

int Refuse(const std::string& utf8, int status = ExitRefused)
{
    WriteConsoleText(ConsoleError, Utf8ToWideForDisplay("kestrune-channels: " + utf8 + "\n"));
    return status;
}

// The bound of the whole check: --timeout S (checked when the line was read), else the core's.
int CheckLimit(const CommandLine& line)
{
    long long seconds = kCheckLimitSeconds;
    if (HasOption(line, "--timeout"))
        ParseWholeNumber(OptionValue(line, "--timeout"), 1, LongestCheckTimeoutSeconds, seconds);
    return static_cast<int>(seconds);
}

// What the console shows each new second while the child works.
std::string ProgressLine(const ChannelCheckProgress& progress, int seconds)
{
    const std::string count = std::to_string(seconds) + " s";
    switch (progress.Part) {
    case CheckPartRetuning:
        return "Waiting for the voice client: " + count +
               (seconds <= kWorstRetuneSeconds ? " of at most " + std::to_string(kWorstRetuneSeconds) + " s"
                                               : ", longer than a retune can take");
    case CheckPartLoadingLibrary:
        return "Loading " + progress.LibraryLoading + ": " + count;
    case CheckPartStarting:
    case CheckPartLoadingModule:
        return "Loading the module: " + count;
    case CheckPartAnswered:
        break;
    }
    return "";
}

// Waits until the check ends; the core ends it at its bound.
void WaitForCheck(ChannelCheck* check)
{
    int shownSeconds = 0;
    for (;;) {
        const ChannelCheckProgress& progress = PollChannelCheck(check);
        if (progress.Finished)
            return;
        int seconds = static_cast<int>(progress.Retuning ? progress.RetuneSeconds : progress.Seconds);
        if (seconds > shownSeconds) {
            shownSeconds = seconds;
            std::string text = ProgressLine(progress, seconds);
            if (!text.empty())
                Say(text + "\n");
        }
        // Until the next whole second of the check or of the retune, when a line
        // may be due, or at once when the child ends.
        DWORD wait = UntilNextSecond(progress.Seconds);
        if (progress.Retuning && UntilNextSecond(progress.RetuneSeconds) < wait)
            wait = UntilNextSecond(progress.RetuneSeconds);
        WaitForChannelCheck(*check, wait);
    }
}

// The simulator's program folder: given, or the one whose Gauges folder holds the module.
std::wstring SimulatorFolderFor(const CommandLine& line, const std::wstring& module)
{
    if (HasOption(line, "--simulator"))
        return FullPath(OptionValue(line, "--simulator"));
    const std::wstring folder = FolderOf(module);
    const std::wstring gauges = L"\\Gauges";
    if (folder.size() > gauges.size() &&
        lstrcmpiW(folder.c_str() + folder.size() - gauges.size(), gauges.c_str()) == 0)
        return folder.substr(0, folder.size() - gauges.size());
    return L"";
}

}  // namespace

int CheckCommand(const CommandLine& line)
{
    FrequencyReading reading = ReadFrequencyOrKey(WideToUtf8(line.Operand));
    if (!reading.Problem.empty())
        return Refuse(reading.Problem);
    std::wstring program = OwnProgramPath();
    std::wstring givenModule = OptionValue(line, "--module");
    std::wstring module = givenModule.empty() ? ModuleBeside(program) : FullPath(givenModule);

    if (!reading.Dialled.empty())
        Say(ReachNote(reading) + "\n");
    Say("Checking " + reading.Key + " with " + WideToUtf8(module) + "\n");
    ChannelCheck check;
    const std::wstring simulator = SimulatorFolderFor(line, module);
    if (!simulator.empty() && !IsExistingFolder(simulator))
        return Refuse("there is no folder " + WideToUtf8(simulator) + " (--simulator, the simulator's program folder)");
    Outcome started = StartChannelCheck(program, module, reading.Key, &check, simulator, CheckLimit(line));
    if (!started.Succeeded())
        return WriteOutcome("kestrune-channels", started);
    WaitForCheck(&check);
    Say(ChannelCheckReport(check.Progress.Result, FaceConsole));
    return ChannelCheckExitStatus(check.Progress.Result);
}
