// watch: what the gauge inside the running simulator sees, a line at every
// change, read from the module's shared block without ever writing it.
#include <windows.h>

#include <string>
#include <vector>

#include "tools/channel-table/Commands.h"
#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/console/ConsoleWording.h"
#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/companion/text/WholeNumber.h"
#include "tools/companion/live/LiveReport.h"
#include "tools/companion/live/LiveWatch.h"

namespace {

const long long kShortestInterval = 10;
const long long kLongestInterval = 60000;
// Set by the tests: after every look a line "~poll N at TICK", TICK the
// GetTickCount when the look began, so that a test can wait for a look that
// began after its step ended instead of sleeping.
const wchar_t* const kPollMarksVariable = L"KESTRUNE_WATCH_POLL_MARKS";
const size_t kClockLength = sizeof "hh:mm:ss";

void Say(const std::string& utf8)
{
    WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(utf8));
}

int Refuse(const std::string& utf8)
{
    WriteConsoleText(ConsoleError, Utf8ToWideForDisplay("kestrune-channels: " + utf8 + "\n"));
    return ExitBadArguments;
}

std::string ClockNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char clock[kClockLength];
    std::snprintf(clock, sizeof clock, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
    return clock;
}

bool PollMarksWanted()
{
    return GetEnvironmentVariableW(kPollMarksVariable, nullptr, 0) > 0;
}

bool ModuleHeld(const LiveSnapshot& snapshot)
{
    return !snapshot.WatchedPath.empty();
}

int WatchOnce(LiveWatch* watch)
{
    PollLiveWatch(watch, GetTickCount(), true);
    Say("Kestrune.gau: " + WideToUtf8(watch->AskedPath) + "\n");
    for (const std::string& line : LiveReportLines(watch->Snapshot, FaceConsole))
        Say(line + "\n");
    return ModuleHeld(watch->Snapshot) ? ExitSuccess : ExitRefused;
}

[[noreturn]] void WatchUntilEnded(LiveWatch* watch, DWORD interval)
{
    Say("Watching " + WideToUtf8(watch->AskedPath) + " until Ctrl+C\n");
    const bool marks = PollMarksWanted();
    LiveSnapshot before;
    bool first = true;
    for (unsigned long poll = 1;; ++poll) {
        DWORD began = GetTickCount();
        PollLiveWatch(watch, began);
        for (const std::string& line : LiveChangeLines(first ? nullptr : &before, watch->Snapshot, FaceConsole))
            Say(ClockNow() + " " + line + "\n");
        if (marks)
            Say("~poll " + std::to_string(poll) + " at " + std::to_string(began) + "\n");
        before = watch->Snapshot;
        first = false;
        Sleep(interval);
    }
}

}  // namespace

int WatchCommand(const CommandLine& line)
{
    long long interval = DefaultLiveIntervalMilliseconds;
    std::wstring intervalText = OptionValue(line, "--interval");
    if (!intervalText.empty() && !ParseWholeNumber(intervalText, kShortestInterval, kLongestInterval, interval))
        return Refuse(WholeNumberProblem(WideToUtf8(intervalText), kShortestInterval, kLongestInterval) +
                      " (--interval, in milliseconds)");
    std::wstring givenModule = OptionValue(line, "--module");
    std::wstring module = givenModule.empty() ? ModuleBesideProgram() : FullPath(givenModule);
    if (!givenModule.empty() && !IsExistingFile(module)) {
        WriteConsoleText(ConsoleError, Utf8ToWideForDisplay("kestrune-channels: there is no file " +
                                                            WideToUtf8(module) + "\n"));
        return ExitModuleProblem;
    }

    LiveWatch watch;
    // Without --module the pilot asks about whatever the simulator loaded.
    StartLiveWatch(module, givenModule.empty(), &watch);
    if (line.Once)
        return WatchOnce(&watch);
    WatchUntilEnded(&watch, static_cast<DWORD>(interval));
}
