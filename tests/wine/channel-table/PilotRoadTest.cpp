// A new pilot's road through kestrune-channels: keys put into the table by
// hand, frequencies given every way, odd files and odd arguments.
//
// Usage: kestrune-pilot-road-test TOOL MODULE STANDIN_DIR CASE
//   CASE: stray_key, gauge_gap, doctor_checks, import_files, frequencies_one_way. The cases own their keys (125.xx), and the prefix is
//   their own, so the doctor sees only what they planted.

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/channel-table/RegistrySnapshot.h"
#include "tests/wine/channel-table/ToolRun.h"
#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/WineCheck.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

namespace {

bool Ran(const ToolRun& run, DWORD exitCode, const char* label)
{
    return ok(run.ExitCode == exitCode, "%s: exit %lu, wanted %lu; out '%s' err '%s'", label, run.ExitCode,
              exitCode, run.Out.c_str(), run.Err.c_str());
}

bool Exists(const std::string& key)
{
    return StoredValueCount(key) >= 0;
}

// A key put in by hand beside the entry its dialled form reaches: every
// command that names it as written means that key, or asks which one.
void CaseStrayKey()
{
    const std::string good = "125.45", stray = "125.450";
    DeleteEntry(good);
    DeleteEntry(stray);
    std::string error;
    ok(WriteChannelEntry(ChannelEntryAt(stray), error), "planting %s: %s", stray.c_str(), error.c_str());
    ToolRun run = RunTool({"add", good, "--server", "127.0.0.1", "--port", "8768", "--login", "pilot", "--password",
                           "pw-1", "--callsign", "KST1", "--channel", "Approach"});
    Ran(run, 0, "add the good entry");
    const std::string both = SnapshotEntries({good, stray});

    struct Ambiguous {
        std::vector<std::string> Arguments;
    } ambiguous[] = {{{"remove", stray}}, {{"show", stray}}, {{"set", stray, "--port", "9000"}}};
    for (const Ambiguous& c : ambiguous) {
        run = RunTool(c.Arguments);
        const std::string label = c.Arguments[0] + " " + stray;
        if (Ran(run, 1, label.c_str()))
            ok(Contains(run.Err, "125.450 is a key of its own") && Contains(run.Err, "reaches Kestrune as 125.45") &&
                   Contains(run.Err, "nothing changed") && Contains(run.Err, "--exact 125.450"),
               "%s names both entries and the choice: '%s'", label.c_str(), run.Err.c_str());
        ok(SnapshotEntries({good, stray}) == both, "%s changes nothing", label.c_str());
    }

    run = RunTool({"show", stray, "--exact"});
    if (Ran(run, 0, "show --exact"))
        ok(Contains(run.Out, "[125.450]") && Contains(run.Out, "CallSign = KES42"), "show --exact shows the stray: '%s'",
           run.Out.c_str());

    // The doctor's advice, followed as printed, removes exactly the stray key.
    run = RunTool({"doctor"});
    const std::string advice = "kestrune-channels remove --exact 125.450";
    ok(Contains(run.Out, "entry 125.450 is never used") && Contains(run.Out, advice), "the doctor advises '%s': '%s'",
       advice.c_str(), run.Out.c_str());
    run = RunTool({"remove", "--exact", stray});
    if (Ran(run, 0, "the doctor's advice"))
        ok(Contains(run.Out, "Removed the entry 125.450") && !Contains(run.Out, "reaches"), "it says '%s'",
           run.Out.c_str());
    ok(!Exists(stray) && StoredValueCount(good) == 7 && QueryStoredValue(good, "Password").Bytes == std::string("pw-1", 5),
       "the stray key is gone and the good entry kept its password");

    // A stray key alone is that key, as written.
    ok(WriteChannelEntry(ChannelEntryAt(stray), error), "planting %s again: %s", stray.c_str(), error.c_str());
    DeleteEntry(good);
    run = RunTool({"remove", stray});
    if (Ran(run, 0, "remove a stray key with no entry beside it"))
        ok(Contains(run.Out, "Removed the entry 125.450"), "it says '%s'", run.Out.c_str());
    ok(!Exists(stray), "the stray key is gone");
    // And a dialled form with no stray key still reaches its key.
    run = RunTool({"remove", stray});
    if (Ran(run, 1, "remove by a dialled form with nothing there"))
        ok(Contains(run.Out, "125.450 reaches Kestrune as 125.45"), "it says '%s'", run.Out.c_str());
}

// The doctor names a gap in a window's gauge numbers, past which the simulator shows nothing.
void CaseGaugeGap()
{
    const std::string panel = TempFilePath("panel.cfg");
    WriteTextFile(panel, "[Window00]\r\ngauge00=A!B, 0, 0, 9, 9\r\ngauge02=A!C, 0, 0, 9, 9\r\n"
                         "gauge03=Kestrune!Kestrune, 10, 10, 24, 24\r\ngauge04=Kestrune!Pallomer, 40, 10, 24, 24\r\n"
                         "[Window01]\r\ngauge00=A!B, 0, 0, 9, 9\r\ngauge05=A!B, 0, 0, 9, 9\r\n");
    ToolRun run = RunTool({"doctor", "--panel", panel});
    ok(Contains(run.Out, "problem: [Window00] has no gauge01, and the simulator reads a window's gauges only up to "
                         "the first missing number, so it never shows gauge02 (line 3), gauge03 (line 4), gauge04 "
                         "(line 5): number the gauges of the window without gaps"),
       "the hidden Kestrune gauges are a problem: '%s'", run.Out.c_str());
    ok(Contains(run.Out, "warning: [Window01] has no gauge01") && Contains(run.Out, "gauge05 (line 8)"),
       "a hidden gauge of another module is a warning: '%s'", run.Out.c_str());
    ok(run.ExitCode == 1, "a problem: exit %lu", run.ExitCode);
    DeleteFileA(panel.c_str());
}

std::string ModulePath, StandinDir;

// The doctor calls ok only what can work: a gauge module with its records, the
// voice client's library with its entry points, a simulator folder that is one.
void CaseDoctorChecks()
{
    const std::string simulator = TempFilePath("simulator");
    CreateDirectoryA(simulator.c_str(), nullptr);
    CreateDirectoryA((simulator + "\\Gauges").c_str(), nullptr);
    const std::string gauge = simulator + "\\Gauges\\Kestrune.gau", library = simulator + "\\TSRemote.dll";
    // Each file where the other belongs: both 32-bit libraries, neither what it must be.
    ok(CopyFileA((StandinDir + "\\TSRemote.dll").c_str(), gauge.c_str(), FALSE) &&
           CopyFileA(ModulePath.c_str(), library.c_str(), FALSE),
       "cannot copy the files into %s", simulator.c_str());
    ToolRun run = RunTool({"doctor", "--simulator", simulator});
    ok(Contains(run.Out, "problem: " + gauge + " is a 32-bit library, but it exports no Linkage, the record the "
                         "simulator reads first: it is no gauge module: copy Kestrune.gau there again"),
       "a library that is no gauge module: '%s'", run.Out.c_str());
    ok(Contains(run.Out, "problem: the simulator would load " + library +
                             ", which is not the voice client's remote-control library: it exports none of its entry "
                             "points (tsrConnect, "),
       "a library without the voice client's entry points: '%s'", run.Out.c_str());
    ok(!Contains(run.Out, "ok: the simulator finds") && run.ExitCode == 1, "nothing of it is ok: exit %lu",
       run.ExitCode);

    struct NoFolder {
        std::string Given;
        std::string Says;
    } noFolders[] = {
        {simulator + "\\NoSuchSim", "problem: there is no folder " + simulator + "\\NoSuchSim: "},
        {gauge, "problem: " + gauge + " is a file, not the simulator's folder: "},
    };
    for (const NoFolder& c : noFolders) {
        run = RunTool({"doctor", "--simulator", c.Given});
        ok(Contains(run.Out, c.Says) && !Contains(run.Out, c.Given + "\\Gauges") && !Contains(run.Out, "copy it into " + c.Given),
           "--simulator %s: '%s'", c.Given.c_str(), run.Out.c_str());
    }
    DeleteFileA(gauge.c_str());
    DeleteFileA(library.c_str());
}

// A program file or UTF-16 without its mark is refused in one line, not echoed
// as value names; UTF-16 big-endian with its mark is read.
void CaseImportFiles()
{
    const std::string text = "[125.10]\r\nIpAddress = 127.0.0.1\r\nPort = 8767\r\nCallSign = KST1\r\n";
    std::string bigEndian;
    for (char c : text)
        bigEndian += std::string(1, '\0') + c;
    struct File {
        const char* Name;
        std::string Bytes;
        DWORD ExitCode;
        const char* Says;
    } files[] = {
        {"be.txt", "\xFE\xFF" + bigEndian, 0, "Read "},
        {"be-no-mark.txt", bigEndian, 1, "it looks like UTF-16 without its byte order mark"},
        {"Kestrune.gau", ReadTextFile(ModulePath), 1, "it is not a text file: it holds NUL bytes"},
    };
    for (const File& file : files) {
        const std::string path = TempFilePath(file.Name);
        WriteTextFile(path, file.Bytes);
        ToolRun run = RunTool({"import", "--check", path});
        if (Ran(run, file.ExitCode, file.Name))
            ok(Contains(run.Out + run.Err, file.Says) && !Contains(run.Err, "unknown value name") &&
                   run.Err.size() < 400,
               "%s: '%s' '%s'", file.Name, run.Out.c_str(), run.Err.c_str());
        DeleteFileA(path.c_str());
    }
}

// A frequency means the same in every command and in the file format.
void CaseFrequenciesOneWay()
{
    DeleteEntry("125.10");
    ToolRun run = RunTool({"set", "125.1", "--port", "2"});
    if (Ran(run, 1, "set by a text that is no key"))
        ok(Contains(run.Err, "125.1 is not a frequency") && !Contains(run.Err, "add writes a new entry"),
           "it says what add says: '%s'", run.Err.c_str());
    ToolRun add = RunTool({"add", "125.1", "--server", "h", "--port", "1", "--callsign", "c"});
    ok(add.ExitCode == 1 && Contains(add.Err, "\"125.1\" is not a channel key"), "add refuses it too: '%s'",
       add.Err.c_str());

    const std::string file = TempFilePath("dialled.txt");
    WriteTextFile(file, "[125.105]\r\nIpAddress = 127.0.0.1\r\nPort = 8767\r\nCallSign = KST1\r\n");
    run = RunTool({"import", file});
    if (Ran(run, 0, "import of a dialled header"))
        ok(Contains(run.Out, "125.105 reaches Kestrune as 125.10\nAdded the entry 125.10") ||
               Contains(run.Out, "125.105 reaches Kestrune as 125.10\r\nAdded the entry 125.10"),
           "it says which key: '%s'", run.Out.c_str());
    run = RunTool({"list"});
    ok(Contains(run.Out, "125.10  dialled 125.100 125.105  127.0.0.1:8767"), "list names 125.105 too: '%s'",
       run.Out.c_str());
    DeleteEntry("125.10");
    DeleteFileA(file.c_str());
}

const WineTestCase kCases[] = {
    {"stray_key", CaseStrayKey},
    {"gauge_gap", CaseGaugeGap},
    {"doctor_checks", CaseDoctorChecks},
    {"import_files", CaseImportFiles},
    {"frequencies_one_way", CaseFrequenciesOneWay},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::printf("usage: kestrune-pilot-road-test TOOL MODULE STANDIN_DIR CASE\n");
        return 2;
    }
    ToolPath = argv[1];
    ModulePath = WindowsPath(argv[2]);
    StandinDir = WindowsPath(argv[3]);
    return RunWineTestCase(kCases, argv[4]);
}
