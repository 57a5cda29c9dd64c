// kestrune-channels: keeps the registry channel table that Kestrune.gau reads.
#include <cstdio>
#include <string>

#include "tools/channel-table/Arguments.h"
#include "tools/channel-table/Commands.h"
#include "tools/channel-table/Console.h"

namespace {

struct CommandEntry {
    const char* Name;
    int (*Run)(const CommandLine&);
};

const CommandEntry kCommands[] = {
    {"add", AddCommand},       {"list", ListCommand},     {"show", ShowCommand},
    {"remove", RemoveCommand}, {"import", ImportCommand}, {"export", ExportCommand},
};

}  // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    std::string error = ParseCommandLine(argc, argv, &line);
    if (!error.empty()) {
        std::fprintf(stderr, "kestrune-channels: %s\n%s", error.c_str(), UsageText());
        return ExitUsage;
    }
    for (const CommandEntry& command : kCommands)
        if (line.Command == command.Name)
            return command.Run(line);
    std::fputs(UsageText(), stdout);
    return ExitSuccess;
}
