// kestrune-channels check where a new pilot's road goes wrong: a library or a
// module whose loading never returns is given up on at the bound and named;
// the check loads the TSRemote.dll of the simulator's folder when it is
// known, and says the same as the doctor; bad numbers and empty paths are bad
// command lines.
//
// Usage: kestrune-check-bound-test TOOL STANDIN_DIR HANGING_DLL CRASHING_DLL CASE MODULE

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/channel-table/RegistrySnapshot.h"
#include "tests/wine/channel-table/ToolRun.h"
#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/ReleaseFolder.h"
#include "tests/wine/common/WineCheck.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

namespace {

std::string StandinDir, HangingLibrary, CrashingLibrary;

const DWORD kExitRefused = 1, kExitBadArguments = 2, kExitModuleProblem = 3;

bool Ran(const ToolRun& run, DWORD exitCode, const std::string& label)
{
    return ok(run.ExitCode == exitCode, "%s: exit %lu, wanted %lu; out '%s' err '%s'", label.c_str(), run.ExitCode,
              exitCode, run.Out.c_str(), run.Err.c_str());
}

// A simulator's program folder of this case, with a Gauges folder.
std::string SimulatorFolder(const std::string& name)
{
    const std::string folder = TempFilePath(name);
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\Gauges").c_str(), nullptr);
    return folder;
}

// A library whose loading never returns, where the simulator finds it, and a
// module that never returns from its own loading: each is given up on at the
// bound, saying which part did not answer.
void CaseLoadingHangs()
{
    const std::string simulator = SimulatorFolder("hangs");
    const std::string library = simulator + "\\TSRemote.dll";
    ok(CopyFileA(WindowsPath(HangingLibrary).c_str(), library.c_str(), FALSE), "cannot copy the hanging library");
    ToolRun run = RunToolWithLf({"check", "127.50", "--simulator", simulator, "--timeout", "3"});
    if (Ran(run, kExitRefused, "a library that never loads"))
        ok(Contains(run.Out, "Gave up after 3 s: loading " + library +
                                 ", the voice client's library, did not return; its process was ended"),
           "it names the library: '%s'", run.Out.c_str());
    ok(Contains(run.Out, "Loading " + library + ": 1 s") && !Contains(run.Out, "Waiting for the voice client"),
       "the seconds count the library's loading: '%s'", run.Out.c_str());

    const std::string module = TempFilePath("Hanging.gau");
    ok(CopyFileA(WindowsPath(HangingLibrary).c_str(), module.c_str(), FALSE), "cannot copy the hanging module");
    run = RunToolWithLf({"check", "127.50", "--module", module, "--timeout", "3"});
    if (Ran(run, kExitModuleProblem, "a module that never loads"))
        ok(Contains(run.Out, "Gave up after 3 s: loading the module " + module + " did not return"),
           "it names the module: '%s'", run.Out.c_str());
    ok(Contains(run.Out, "Loading the module: 1 s") && !Contains(run.Out, "Waiting for the voice client"),
       "the seconds count the module's loading: '%s'", run.Out.c_str());
    DeleteFileA(module.c_str());
}

// The check loads the library the simulator finds, and agrees with the doctor.
void CaseSimulatorLibrary()
{
    const std::string key = "127.55";
    std::string error;
    ok(WriteChannelEntry(ChannelEntryAt(key), error), "%s", error.c_str());
    ok(UseStandinFiles(TempFilePath("TSRemote.ini"), "server 127.0.0.1:8767\nchannel 1 Lobby\n",
                       TempFilePath("TSRemote.log")),
       "cannot write the stand-in's config");
    const std::string simulator = SimulatorFolder("simulator");
    const std::string library = simulator + "\\TSRemote.dll";
    DeleteFileA(library.c_str());  // an earlier run's, under a process id used again

    // None in the simulator's folder: the check and the doctor both say so.
    ToolRun run = RunToolWithLf({"check", key, "--simulator", simulator});
    if (Ran(run, kExitRefused, "no library in the simulator's folder"))
        ok(Contains(run.Out, "TSRemote.dll: none was found; the simulator's search looked in:\n  " + simulator + "\n"),
           "the check looked where the simulator looks: '%s'", run.Out.c_str());
    run = RunToolWithLf({"doctor", "--simulator", simulator});
    ok(Contains(run.Out, "problem: the simulator finds no TSRemote.dll"), "the doctor agrees: '%s'", run.Out.c_str());

    // The advice followed: the library in the simulator's program folder.
    ok(CopyFileA((WindowsPath(StandinDir) + "\\TSRemote.dll").c_str(), library.c_str(), FALSE),
       "cannot copy the stand-in");
    run = RunToolWithLf({"check", key, "--simulator", simulator});
    if (Ran(run, 0, "the library in the simulator's folder"))
        ok(Contains(run.Out, "Kestrune says: Status: Power-Connected\n") &&
               Contains(run.Out, "TSRemote.dll: " + library + "\n"),
           "the check loaded the simulator's library: '%s'", run.Out.c_str());
    run = RunToolWithLf({"doctor", "--simulator", simulator});
    ok(Contains(run.Out, "ok: the simulator finds " + library), "the doctor agrees: '%s'", run.Out.c_str());

    // None where the simulator looks, but one beside the check's program, which the
    // module's own load finds: the check says the simulator would not load it.
    DeleteFileA(library.c_str());
    const std::string own = ToolPath.substr(0, ToolPath.find_last_of('\\')) + "\\TSRemote.dll";
    ok(CopyFileA((WindowsPath(StandinDir) + "\\TSRemote.dll").c_str(), own.c_str(), FALSE), "cannot copy %s",
       own.c_str());
    run = RunToolWithLf({"check", key, "--simulator", simulator});
    ok(Contains(run.Out, "TSRemote.dll: " + own + ", which the simulator's process does not find"),
       "the check says its library is not the simulator's: '%s'", run.Out.c_str());
    DeleteFileA(own.c_str());
    DeleteEntry(key);
}

// Bad numbers and empty paths are bad command lines: exit 2 and the usage.
void CaseArguments()
{
    const std::vector<std::vector<std::string>> lines = {
        {"check", "127.60", "--timeout", "0"},
        {"check", "127.60", "--timeout", "-1"},
        {"check", "127.60", "--timeout", "abc"},
        {"check", "127.60", "--timeout", "99999999999"},
        {"check", "127.60", "--timeout", ""},
        {"check", "127.60", "--module", ""},
        {"check", "127.60", "--simulator", ""},
        {"doctor", "--panel", ""},
        {"export", ""},
        {"import", ""},
    };
    for (const std::vector<std::string>& line : lines) {
        std::string label;
        for (const std::string& argument : line)
            label += (label.empty() ? "" : " ") + (argument.empty() ? std::string("\"\"") : argument);
        ToolRun run = RunToolWithLf(line);
        if (Ran(run, kExitBadArguments, label))
            ok(Contains(run.Err, "usage: kestrune-channels") && !Contains(run.Out, "Checking"),
               "%s: the usage follows and nothing ran: '%s' '%s'", label.c_str(), run.Out.c_str(), run.Err.c_str());
    }
}

// A module whose entry point crashes is named as such, not as a bare error number.
void CaseCrashingModule()
{
    const std::string module = TempFilePath("Crashing.gau");
    ok(CopyFileA(WindowsPath(CrashingLibrary).c_str(), module.c_str(), FALSE), "cannot copy the crashing module");
    ToolRun run = RunToolWithLf({"check", "127.60", "--module", module});
    if (Ran(run, kExitModuleProblem, "a module that crashes when loaded"))
        ok(Contains(run.Out, "cannot load " + module + ": its entry point failed while it was loaded") &&
               !Contains(run.Out, "error 998\n"),
           "it says the entry point failed: '%s'", run.Out.c_str());
    DeleteFileA(module.c_str());
}

const WineTestCase kCases[] = {
    {"loading_hangs", CaseLoadingHangs},
    {"simulator_library", CaseSimulatorLibrary},
    {"arguments", CaseArguments},
    {"crashing_module", CaseCrashingModule},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::printf("usage: kestrune-check-bound-test TOOL STANDIN_DIR HANGING_DLL CRASHING_DLL CASE MODULE\n");
        return 2;
    }
    // The check's default module is the one beside the program.
    ToolPath = Utf8(ProgramBesideModule(Wide(argv[1]), Wide(argv[6]), CaseFolder(L"check-bound", L"tools")));
    StandinDir = argv[2];
    HangingLibrary = argv[3];
    CrashingLibrary = argv[4];
    return RunWineTestCase(kCases, argv[5]);
}
