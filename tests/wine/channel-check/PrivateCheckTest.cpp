// Each check flies a private copy of the module file: twenty checks at once of
// two keys each answer for their own key, and a check of the file that the
// panel simulator flies leaves the simulator's shared block as it was.
//
// Usage: kestrune-private-check-test CHANNELS PANEL MODULE STANDIN_DIR CASE
//   CASE: twenty_at_once or beside_the_panel.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/SharedBlock.h"
#include "tests/wine/common/WineCheck.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

namespace {

// Each case its own keys, as the cases run side by side.
const char* kConnectedKey = "133.80";
const char* kMissingKey = "133.85";
const DWORD kCheckMilliseconds = 120000;

struct Paths {
    std::string Channels;
    std::string Panel;
    std::string Module;  // a copy of the build's module in this case's folder
    std::string Work;
} Paths;

std::string Temp(const std::string& name)
{
    return Utf8(ProcessFolder(L"private")) + "\\" + name;
}

bool Prepare(const std::string& buildModule, const std::string& standinDir)
{
    Paths.Work = Temp("work");
    CreateDirectoryA(Paths.Work.c_str(), nullptr);
    Paths.Module = Paths.Work + "\\Kestrune.gau";
    bool copied = CopyFileA(buildModule.c_str(), Paths.Module.c_str(), FALSE) != 0;
    bool standin = UseStandinFiles(Paths.Work + "\\TSRemote.ini",
                                   "server 127.0.0.1:8768 pilot secret\nchannel 1 Lobby\nchannel 2 Tower twr\n",
                                   Paths.Work + "\\TSRemote.log");
    char path[32768] = "";
    GetEnvironmentVariableA("PATH", path, sizeof path);
    SetEnvironmentVariableA("PATH", (WindowsPath(standinDir) + ";" + path).c_str());
    PlantedEntry entry = ChannelEntryAt(kConnectedKey);
    entry.Port = "8768";
    entry.LoginName = "pilot";
    entry.Password = "secret";
    entry.ChannelName = "Tower";
    entry.ChannelPassword = "twr";
    std::string error;
    bool entries = WriteChannelEntry(entry, error) && DeleteChannelEntry(kMissingKey, error);
    return ok(copied && standin && entries, "cannot prepare: copied %d, stand-in %d, entries %d %s", copied, standin,
              entries, error.c_str());
}

std::string CheckCommand(const char* key)
{
    return Quoted(Paths.Channels) + " " + QuotedArguments({"check", key, "--module", Paths.Module});
}

// The module's answer for the key, and the report naming the original file.
bool AnsweredRight(const char* key, DWORD exitCode, const std::string& output)
{
    bool connected = std::strcmp(key, kConnectedKey) == 0;
    std::string status = connected ? "Kestrune says: Status: Power-Connected" : "Kestrune says: Status: Power-D:(-2)Msg:ROK:2";
    return output.find(status) != std::string::npos && exitCode == (connected ? 0u : 1u) &&
           output.find("Checking " + std::string(key) + " with " + Paths.Module) != std::string::npos;
}

void TwentyAtOnce()
{
    const int rounds = 3;
    const int checks = 20;
    int right = 0;
    std::vector<DWORD> checkers;
    for (int round = 1; round <= rounds; ++round) {
        std::vector<ChildProcess> children(checks);
        for (int index = 0; index < checks; ++index) {
            ok(StartChild(CheckCommand(index % 2 == 0 ? kConnectedKey : kMissingKey), children[index]),
               "cannot start check %d", index);
            checkers.push_back(GetProcessId(children[index].Process));
        }
        for (int index = 0; index < checks; ++index) {
            const char* key = index % 2 == 0 ? kConnectedKey : kMissingKey;
            DWORD exitCode = 0;
            std::string output;
            FinishChild(children[index], kCheckMilliseconds, exitCode, output);
            bool answered = AnsweredRight(key, exitCode, output);
            right += answered;
            ok(answered, "round %d, check %d of %s: exit %lu:\n%s", round, index + 1, key, exitCode, output.c_str());
        }
    }
    std::printf("%d of %d checks, %d at a time, answered right\n", right, rounds * checks, checks);
    // Other tests' checks may be running: only these checks' copies are looked for.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    for (DWORD checker : checkers) {
        WIN32_FIND_DATAA found;
        std::string pattern = std::string(temp) + "Kestrune-check-" + std::to_string(checker) + "-*";
        HANDLE search = FindFirstFileA(pattern.c_str(), &found);
        ok(search == INVALID_HANDLE_VALUE, "a check's copy of the module is left: %s", found.cFileName);
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
    }
}

bool Step(ChildProcess& panel, int step, const std::string& command)
{
    std::string line, skipped;
    std::string prefix = "#" + std::to_string(step) + " " + command;
    return ok(SendLine(panel, command) && ReadLineStartingWith(panel, prefix, 20000, line, skipped),
              "no timeline line '%s' from the panel; it said:\n%s", prefix.c_str(), skipped.c_str());
}

std::string BlockText(volatile int32_t* fields)
{
    std::string text;
    for (int field = 0; field < SharedFieldCount; ++field)
        text += std::to_string(fields[field]) + " ";
    return text;
}

void BesideThePanel()
{
    ChildProcess panel;
    if (!ok(StartChild(Quoted(Paths.Panel) + " --module " + Quoted(Paths.Module) + " -i", panel),
            "cannot start the panel simulator"))
        return;
    int step = 0;
    for (const char* command : {"power on", "com 122.80", "frame"})
        Step(panel, ++step, command);
    // This process shares the panel's block: the same file is loaded.
    HMODULE module = LoadLibraryA(Paths.Module.c_str());
    volatile int32_t* fields = SharedFieldsOf(module);
    if (!ok(fields != nullptr, "cannot read the shared block of %s", Paths.Module.c_str()))
        return;
    std::string before = BlockText(fields);
    const int checks = 5;
    for (int check = 1; check <= checks; ++check) {
        const char* key = check % 2 == 1 ? kConnectedKey : kMissingKey;
        DWORD exitCode = 0;
        std::string output;
        RunChild(CheckCommand(key), kCheckMilliseconds, exitCode, output);
        ok(AnsweredRight(key, exitCode, output), "check %d of %s beside the panel: exit %lu:\n%s", check, key,
           exitCode, output.c_str());
        ok(BlockText(fields) == before, "check %d changed the panel's block: %s, was %s", check,
           BlockText(fields).c_str(), before.c_str());
    }
    std::printf("the panel's block, %s, the same after %d checks of its module file\n", before.c_str(), checks);
    Step(panel, ++step, "frame");
    SendLine(panel, "quit");
    DWORD exitCode = 0;
    std::string output;
    FinishChild(panel, 30000, exitCode, output);
    FreeLibrary(module);
}

const WineTestCase kCases[] = {
    {"twenty_at_once", TwentyAtOnce},
    {"beside_the_panel", BesideThePanel},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::printf("usage: kestrune-private-check-test CHANNELS PANEL MODULE STANDIN_DIR CASE\n");
        return 2;
    }
    if (std::strcmp(argv[5], "beside_the_panel") == 0) {
        kConnectedKey = "133.90";
        kMissingKey = "133.95";
    }
    Paths.Channels = argv[1];
    Paths.Panel = argv[2];
    if (!Prepare(argv[3], argv[4]))
        return WineCheckSummary();
    int status = RunWineTestCase(kCases, argv[5]);
    DeleteFileA(Paths.Module.c_str());
    return status;
}
