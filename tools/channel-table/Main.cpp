// kestrune-channels: keeps the registry channel table that Kestrune.gau reads.
#include <exception>
#include <string>
#include <vector>

#include "tools/channel-table/Arguments.h"
#include "tools/channel-table/Commands.h"
#include "tools/companion/channels/WholeEntries.h"
#include "tools/companion/check/ChannelCheck.h"
#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"

// Wide arguments: a path or value keeps every character the user typed.
int wmain(int argc, wchar_t** argv)
{
    // The check's own child process: this program, started again to fly the module.
    int childStatus = RunChannelCheckChildIfAsked(argc, argv);
    if (childStatus >= 0)
        return childStatus;
    std::vector<std::wstring> arguments(argv + 1, argv + argc);
    CommandLine line;
    std::string error = ParseCommandLine(arguments, &line);
    if (!error.empty()) {
        WriteConsoleText(ConsoleError, Utf8ToWideForDisplay("kestrune-channels: " + error + "\n" + UsageText()));
        return ExitBadArguments;
    }
    try {
        // A writer killed half-way left its work keys: every entry is whole again before anything reads it.
        // Help and version read nothing, and start as fast as a program can.
        bool readsTable = line.Command != "help" && line.Command != "version";
        std::string unfinished = readsTable ? FinishInterruptedEntryWrites() : "";
        if (!unfinished.empty())
            WriteConsoleText(ConsoleError, Utf8ToWideForDisplay("kestrune-channels: " + unfinished + "\n"));
        return RunCommand(line);
    } catch (const std::exception& failure) {
        // No input may end the tool unexplained; out of memory is the one road here.
        WriteConsoleText(ConsoleError,
                         Utf8ToWideForDisplay(std::string("kestrune-channels: failed: ") + failure.what() + "\n"));
        return ExitRefused;
    }
}
