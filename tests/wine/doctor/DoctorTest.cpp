// kestrune-channels doctor on a prepared simulator folder: first with
// everything in place, then with each problem or warning planted once, each
// time on a fresh copy of the tree. The test has a prefix of its own and
// empties the channel table first, so a report can be compared whole.
//
// Usage: kestrune-doctor-test TOOL MODULE STANDIN_DIR

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/common/LineEnds.h"
#include "tests/wine/channel-table/RegistrySnapshot.h"
#include "tests/wine/channel-table/ToolRun.h"
#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/ReleaseFolder.h"
#include "tests/wine/common/WineCheck.h"
#include "tools/voice-client-standin/StandinTestSupport.h"
#include "tuning/ChannelTableLocation.h"

namespace {

// Runs the doctor command against simulator folders built on disk and channel entries written to
// the registry, then compares its printed findings and exit code with text worked out here. A run
// goes through WriteEntries, MakeTree and RunDoctor, with a plant's damage done just before the
// doctor starts. RunBaseline compares the undamaged report whole, while the two plant loops look
// for the expected finding and for the loss of the ok line it replaces. The tree's files are made
// anew for a run, but the channel table is shared, so entries must be reset between runs.
const char* const kGoodKey = "134.10";
const char* const kBadPortKey = "134.20";
const char* const kNoCallSignKey = "134.30";
// Planted as login password and as channel password, so CheckReport can find a leak of either by
// one search. It must not occur in a folder name or any other text the doctor may rightly print.
const char* const kPassword = "doc-Secret-7";

const char* const kPanel =
    "[fltsim]\r\n"
    "title=Kite\r\n"
    "\r\n"
    "[Window Titles]\r\n"
    "Window00=Main Panel\r\n"
    "\r\n"
    "[Window00]\r\n"
    "size_mm=640,480\r\n"
    "gauge00=Kite!Clock, 10, 10\r\n"
    "gauge01=Kestrune!Kestrune, 600, 20, 24, 24\r\n"
    "gauge02=Kestrune!Pallomer, 630, 20, 24, 24\r\n";

// The paths of one prepared folder. Expected lines are built from these same strings, so their
// spelling must match what the doctor prints; names are appended with a backslash, which is why
// none may end in one.
struct Tree {
    std::string Simulator;  // with no trailing backslash
    std::string Gauges;
    std::string PanelFolder;
    std::string Panel;
};

std::string g_module;
std::string g_standinLibrary;
// Raised before use, so the first folder is tree-1. A number of its own keeps the damage of one
// plant out of the next plant's tree.
int g_treeCount = 0;

// Replaces the first occurrence and leaves the rest. If the wanted text is absent the input comes
// back unchanged, so a plant whose pattern no longer fits kPanel plants nothing and fails later
// for want of its line.
std::string ReplacedText(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A simulator folder with the module in Gauges, TSRemote.dll beside the
// simulator's program and an aircraft's panel.cfg with both gauges.
Tree MakeTree()
{
    Tree tree;
    tree.Simulator = CaseFolder(std::string("doctor"), "tree-" + std::to_string(++g_treeCount));
    tree.Gauges = tree.Simulator + "\\Gauges";
    tree.PanelFolder = tree.Simulator + "\\Aircraft\\Kite\\panel";
    tree.Panel = tree.PanelFolder + "\\panel.cfg";
    // CreateDirectoryA makes just the last folder of a path, so parents must stand before children
    // in this list. Its result is not checked, since a folder may be there already; one that could
    // not be made shows when the files are copied or written into it.
    for (const std::string& folder : {tree.Simulator, tree.Gauges, tree.Simulator + "\\Aircraft",
                                      tree.Simulator + "\\Aircraft\\Kite", tree.PanelFolder})
        CreateDirectoryA(folder.c_str(), nullptr);
    ok(CopyFileA(g_module.c_str(), (tree.Gauges + "\\Kestrune.gau").c_str(), FALSE), "cannot copy the module");
    ok(CopyFileA(g_standinLibrary.c_str(), (tree.Simulator + "\\TSRemote.dll").c_str(), FALSE),
       "cannot copy the stand-in library");
    ok(WriteTextFile(tree.Panel, kPanel), "cannot write %s", tree.Panel.c_str());
    return tree;
}

// Both folders are given, so the doctor has no need to search the machine. Carriage returns are
// taken out of the output because the expected lines end in a bare newline.
ToolRun RunDoctor(const Tree& tree)
{
    ToolRun run = RunTool({"doctor", "--simulator", tree.Simulator, "--panel", tree.Panel});
    run.Out = WithoutCarriageReturns(run.Out);
    return run;
}

// Matches a whole line, not a beginning: "ok: a" is not found in "ok: ab\n". The first test is for
// the very first line, which has no newline before it; a last line without a newline does not
// count.
bool HasLine(const std::string& out, const std::string& line)
{
    return out.compare(0, line.size() + 1, line + "\n") == 0 || out.find("\n" + line + "\n") != std::string::npos;
}

// Every entry of the table, this test's and any an earlier run left.
void DeleteAllEntries()
{
    HKEY table = nullptr;
    // A table that cannot be opened, as in a fresh prefix, is taken as empty.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kChannelTablePath, 0, KEY_READ, &table) != ERROR_SUCCESS)
        return;
    // The names are gathered before anything is deleted. Deleting during the enumeration would
    // move later subkeys to lower indexes, and some would be skipped.
    std::vector<std::string> keys;
    char name[256];
    for (DWORD index = 0;; ++index) {
        // The call overwrites the length with that of the name it found, so it must be set to the
        // full buffer size again for the next one. A registry key name has at most 255 characters,
        // which fits with its ending zero.
        DWORD length = sizeof name;
        if (RegEnumKeyExA(table, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        keys.push_back(name);
    }
    RegCloseKey(table);
    std::string error;
    for (const std::string& key : keys)
        ok(DeleteChannelEntry(key, error), "%s", error.c_str());
}

// Puts the table back to one good entry by removing what the entry plants of RunPlants wrote. It
// does not remove 139.00, so RunWarningPlants empties the table before calling this. The deletions
// are checked even when the entries were not there, so deleting an absent entry has to count as
// success.
void WriteEntries()
{
    std::string error;
    PlantedEntry good = ChannelEntryAt(kGoodKey);
    good.LoginName = "pilot";
    good.Password = kPassword;
    good.ChannelName = "Tower";
    good.ChannelPassword = kPassword;
    ok(WriteChannelEntry(good, error), "%s", error.c_str());
    ok(DeleteChannelEntry(kBadPortKey, error) && DeleteChannelEntry(kNoCallSignKey, error), "%s", error.c_str());
}

// One fault and what the report must make of it. Line is searched for as the beginning of an
// output line, so it may stop early; Gone is compared as a whole line. Both are functions because
// the paths in them are known only once the tree exists.
struct Plant {
    const char* Name;
    std::function<void(const Tree&)> Do;
    std::function<std::string(const Tree&)> Line;  // the line that must appear
    std::function<std::string(const Tree&)> Gone;  // the baseline line it replaces; empty for none
};

// The size is taken from the source module, not from the copy in Gauges, so the line also shows
// that the copy is complete.
std::string ModuleOk(const Tree& tree)
{
    return "ok: the module is " + tree.Gauges + "\\Kestrune.gau (" +
           std::to_string(ReadTextFile(g_module).size()) + " bytes)";
}

std::string LibraryOk(const Tree& tree)
{
    return "ok: the simulator finds " + tree.Simulator + "\\TSRemote.dll";
}

// The tree is not needed here, but the parameter lets the function serve as a Plant's Gone.
std::string LampOk(const Tree&)
{
    return "ok: [Window00] gauge01=Kestrune!Kestrune, 600, 20, 24, 24 (line 10)";
}

std::string TunerOk(const Tree&)
{
    return "ok: [Window00] gauge02=Kestrune!Pallomer, 630, 20, 24, 24 (line 11)";
}

// The channel name is set by WriteEntries; the address and call sign are what ChannelEntryAt fills
// in. A change to those defaults must be repeated here.
std::string EntryOk(const Tree&)
{
    return std::string("ok: entry ") + kGoodKey + " (dialled 134.100 134.105): 127.0.0.1:8767, call sign KES42, channel Tower";
}

void SetPanel(const Tree& tree, const std::string& text)
{
    ok(WriteTextFile(tree.Panel, text), "cannot write %s", tree.Panel.c_str());
}

// A PE header for another machine than the simulator's: x86-64.
std::string SixtyFourBitLibrary()
{
    // Just enough of a file to be recognised by its header; the remaining bytes stay zero and it
    // could not be loaded.
    std::string bytes(512, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The field at 0x3C holds the offset of the PE signature, here 0x40, which is where the next
    // line puts it.
    bytes[0x3C] = 0x40;
    // The length is given because the signature contains zero bytes; a plain C string would end
    // after "PE".
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    // The machine field follows the signature, low byte first: 0x64 then 0x86 reads as 0x8664,
    // x86-64.
    bytes[0x44] = static_cast<char>(0x64);
    bytes[0x45] = static_cast<char>(0x86);
    return bytes;
}

// Rules for any report: no password on either output stream, and exit code 1 exactly when there is
// a problem line. The search can demand a newline before "problem: " because the heading comes
// first.
void CheckReport(const ToolRun& run, const char* name)
{
    ok(!Contains(run.Out + run.Err, kPassword), "%s: the report holds a password", name);
    bool problems = Contains(run.Out, "\nproblem: ");
    ok(run.ExitCode == (problems ? 1u : 0u), "%s: exit %lu with%s problem lines", name, run.ExitCode,
       problems ? "" : " no");
}

// Where the simulator's process finds a library by its bare name: its program
// folder, the system folders, then the PATH it inherits (the doctor's own),
// each once, joined as the doctor lists them.
std::string SimulatorSearch(const Tree& tree)
{
    std::vector<std::string> folders;
    auto add = [&folders](std::string folder) {
        while (folder.size() > 3 && folder.back() == '\\')
            folder.pop_back();
        for (const std::string& listed : folders)
            if (folder.empty() || lstrcmpiA(listed.c_str(), folder.c_str()) == 0)
                return;
        if (!folder.empty())
            folders.push_back(folder);
    };
    add(tree.Simulator);
    char text[32768] = "";
    GetSystemDirectoryA(text, MAX_PATH);
    add(text);
    GetWindowsDirectoryA(text, MAX_PATH);
    // Copied out because the buffer is used again for PATH.
    const std::string windows = text;
    add(windows + "\\System");
    add(windows);
    GetEnvironmentVariableA("PATH", text, sizeof text);
    const std::string path = text;
    // Splits at semicolons, and empty pieces are dropped by add. For "C:\a;;C:\b\" the pieces are
    // "C:\a", "" and "C:\b\", and the folders added are C:\a and C:\b. The last piece ends at the
    // size of the text, which puts start beyond it and ends the loop.
    for (size_t start = 0, end; start <= path.size(); start = end + 1) {
        end = path.find(';', start);
        end = end == std::string::npos ? path.size() : end;
        add(path.substr(start, end - start));
    }
    std::string joined;
    for (const std::string& folder : folders)
        joined += (joined.empty() ? "" : "; ") + folder;
    return joined;
}

void RunPlants()
{
    const std::vector<Plant> plants = {
        {"module missing", [](const Tree& t) { DeleteFileA((t.Gauges + "\\Kestrune.gau").c_str()); },
         [](const Tree& t) {
             return "problem: Kestrune.gau is not there: there is no " + t.Gauges + "\\Kestrune.gau nor " +
                    t.PanelFolder + "\\Kestrune.gau; copy it into " + t.Gauges;
         },
         ModuleOk},
        {"module not a module", [](const Tree& t) { WriteTextFile(t.Gauges + "\\Kestrune.gau", "not a module"); },
         [](const Tree& t) {
             return "problem: " + t.Gauges + "\\Kestrune.gau is not a Windows module: copy Kestrune.gau there again";
         },
         ModuleOk},
        {"gauge name in the wrong case",
         [](const Tree& t) { SetPanel(t, ReplacedText(kPanel, "Kestrune!Pallomer", "Kestrune!pallomer")); },
         [](const Tree&) {
             return std::string("problem: [Window00] line 11 names Kestrune!pallomer, but the names are case-exact: "
                                "write Kestrune!Pallomer");
         },
         TunerOk},
        {"lamp gauge line missing",
         [](const Tree& t) { SetPanel(t, ReplacedText(kPanel, "gauge01=Kestrune!Kestrune, 600, 20, 24, 24\r\n", "")); },
         [](const Tree& t) {
             return "problem: no Kestrune!Kestrune line in any window of " + t.Panel +
                    ": add it with kestrune-install " + t.Panel;
         },
         LampOk},
        {"aliased panel", [](const Tree& t) { SetPanel(t, ReplacedText(kPanel, "title=Kite\r\n", "alias=Cub\\panel\r\n")); },
         [](const Tree& t) {
             // The alias takes the place of the title line and both gauge lines stay in the file,
             // yet the lamp's ok line must go: the gauges of an aliased panel do not count.
             return "problem: " + t.Panel + " borrows another panel (alias=Cub\\panel): give --panel the panel.cfg "
                    "of that folder";
         },
         LampOk},
        {"library in Gauges",
         [](const Tree& t) {
             const std::string from = t.Simulator + "\\TSRemote.dll";
             ok(CopyFileA(from.c_str(), (t.Gauges + "\\TSRemote.dll").c_str(), FALSE) && DeleteFileA(from.c_str()),
                "cannot move %s: %lu", from.c_str(), GetLastError());
         },
         [](const Tree& t) {
             return "problem: TSRemote.dll is in " + t.Gauges + ", where Windows does not look for it (the common "
                    "mistake): move it to " + t.Simulator + ", the simulator's program folder";
         },
         LibraryOk},
        {"library nowhere",
         [](const Tree& t) {
             ok(DeleteFileA((t.Simulator + "\\TSRemote.dll").c_str()), "cannot delete: %lu", GetLastError());
         },
         [](const Tree& t) {
             // Ends in a newline, unlike the other expected lines, so the finding must stop there.
             // The case needs a machine with no TSRemote.dll in its system folders or on the PATH.
             return "problem: the simulator finds no TSRemote.dll (looked in " + SimulatorSearch(t) +
                    "): put it into " + t.Simulator + ", the simulator's program folder\n";
         },
         LibraryOk},
        {"64-bit library", [](const Tree& t) { WriteTextFile(t.Simulator + "\\TSRemote.dll", SixtyFourBitLibrary()); },
         [](const Tree& t) {
             return "problem: the simulator would load " + t.Simulator + "\\TSRemote.dll, which is not a 32-bit "
                    "module (the simulator is 32-bit): put the voice client's 32-bit TSRemote.dll there instead";
         },
         LibraryOk},
        {"entry breaking a rule",
         [](const Tree&) {
             PlantedEntry entry = ChannelEntryAt(kBadPortKey);
             // The other values stay as ChannelEntryAt gives them, leaving the port as the one
             // thing to report.
             entry.Port = "0";
             std::string error;
             ok(WriteChannelEntry(entry, error), "%s", error.c_str());
         },
         [](const Tree&) {
             return std::string("problem: entry ") + kBadPortKey + ": Port \"0\"";
         },
         nullptr},
        {"entry without a value",
         [](const Tree&) {
             PlantedEntry entry = ChannelEntryAt(kNoCallSignKey);
             // A password is set so that CheckReport also covers the report on an incomplete
             // entry.
             entry.Password = kPassword;
             entry.LoginName = "pilot";
             entry.LeftOut = "CallSign";
             std::string error;
             ok(WriteChannelEntry(entry, error), "%s", error.c_str());
         },
         // The entry is named once, not once by the store and again by the doctor.
         [](const Tree&) {
             return std::string("problem: entry ") + kNoCallSignKey + ": the value CallSign is missing";
         },
         nullptr},
    };
    for (const Plant& plant : plants) {
        // Comes before the plant, since a plant may write to the table itself; this also clears
        // the entry left by the plant before.
        WriteEntries();
        Tree tree = MakeTree();
        plant.Do(tree);
        ToolRun run = RunDoctor(tree);
        std::string line = plant.Line(tree);
        // Tests the beginning of a line, which lets the entry plants leave out the advice that
        // follows their finding.
        bool found = Contains(run.Out, "\n" + line);
        ok(found, "%s: no line '%s' in:\n%s", plant.Name, line.c_str(), run.Out.c_str());
        if (plant.Gone)
            ok(!HasLine(run.Out, plant.Gone(tree)), "%s: still '%s'", plant.Name, plant.Gone(tree).c_str());
        ok(run.ExitCode == 1, "%s: exit %lu", plant.Name, run.ExitCode);
        CheckReport(run, plant.Name);
        // The console says what to do with its own command.
        if (found && std::string(plant.Name) == "entry breaking a rule")
            ok(Contains(run.Out, std::string("; write it again with kestrune-channels add ") + kBadPortKey + "\n"),
               "%s: no console command to write it again in:\n%s", plant.Name, run.Out.c_str());
        if (found && std::string(plant.Name) == "library in Gauges")
            std::printf("--- %s:\n%s", plant.Name, run.Out.c_str());
    }
    std::string error;
    DeleteChannelEntry(kBadPortKey, error);
    DeleteChannelEntry(kNoCallSignKey, error);
}

// The report's heading, {simulator} and {panel} named.
const char* const kHeading = "Kestrune doctor (kestrune-channels " PROJECT_VERSION_TEXT ")\n"
                             "simulator: {simulator}\n"
                             "panel: {panel}\n";

// The names must match the words in braces in kHeading, which stand for these paths in the
// expected text.
std::vector<OutputPart> TreeParts(const Tree& tree)
{
    return {NamedText("simulator", tree.Simulator), NamedText("panel", tree.Panel)};
}

void RunBaseline()
{
    // The report is compared whole, so one entry left by an earlier run would add a line and
    // change the totals.
    DeleteAllEntries();
    WriteEntries();
    Tree tree = MakeTree();
    ToolRun run = RunDoctor(tree);
    std::printf("--- everything in place:\n%s%s", run.Out.c_str(), run.Err.c_str());
    std::string expected = kHeading;
    // The order is that of the report: module, lamp, tuner, library, entry. They are the five
    // findings counted in the closing line.
    for (const auto& line : {ModuleOk(tree), LampOk(tree), TunerOk(tree), LibraryOk(tree), EntryOk(tree)})
        expected += line + "\n";
    expected += "0 problems, 0 warnings, 5 ok\n";
    std::string difference = RunOutputDifference(run, expected, "", TreeParts(tree));
    ok(difference.empty(), "everything in place: %s", difference.c_str());
    CheckReport(run, "everything in place");

    // Without folders the doctor looks for a simulator itself, which depends
    // on the machine: only its three warnings about what it was not given are fixed.
    ToolRun bare = RunTool({"doctor"});
    bare.Out = WithoutCarriageReturns(bare.Out);
    for (const char* line : {"warning: the module file was not looked for: give --simulator DIR or --panel PANEL_CFG",
                             "warning: the panel configuration was not checked: give --panel PANEL_CFG",
                             "warning: where the simulator finds TSRemote.dll was not checked: give --simulator DIR"})
        ok(HasLine(bare.Out, line), "doctor without folders: no line '%s'", line);
}

// A module of the same size as the build's, one byte changed: still a 32-bit
// module, but not the one that came with the program.
std::string ChangedModule()
{
    std::string bytes = ReadTextFile(g_module);
    // XOR with a value other than zero is sure to change the byte. The last one is used because it
    // lies farthest from the headers that mark a 32-bit module. The file must not be empty.
    bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 0x5A);
    return bytes;
}

// What the doctor warns of: the report names it, exits 0, and has no problem line.
void RunWarningPlants()
{
    const std::vector<Plant> plants = {
        {"library in Gauges too",
         [](const Tree& t) {
             ok(CopyFileA((t.Simulator + "\\TSRemote.dll").c_str(), (t.Gauges + "\\TSRemote.dll").c_str(), FALSE),
                "cannot copy TSRemote.dll: %lu", GetLastError());
         },
         [](const Tree& t) { return "warning: the copy " + t.Gauges + "\\TSRemote.dll is never loaded: remove it"; },
         nullptr},
        {"module of the same size, other bytes",
         [](const Tree& t) { WriteTextFile(t.Gauges + "\\Kestrune.gau", ChangedModule()); },
         [](const Tree& t) { return "warning: " + t.Gauges + "\\Kestrune.gau differs from "; }, ModuleOk},
        {"key outside the band",
         [](const Tree&) {
             std::string error;
             ok(WriteChannelEntry(ChannelEntryAt("139.00"), error), "%s", error.c_str());
         },
         [](const Tree&) { return std::string("warning: entry 139.00 is never used"); }, nullptr},
        {"empty table", [](const Tree&) { DeleteAllEntries(); },
         [](const Tree&) { return std::string("warning: the channel table has no entries: "); }, EntryOk},
    };
    for (const Plant& plant : plants) {
        // Needed on each turn because WriteEntries would leave 139.00 in place, and its warning
        // would then spoil the count of one in the next plant.
        DeleteAllEntries();
        WriteEntries();
        Tree tree = MakeTree();
        plant.Do(tree);
        ToolRun run = RunDoctor(tree);
        std::string line = plant.Line(tree);
        ok(Contains(run.Out, "\n" + line), "%s: no line '%s' in:\n%s", plant.Name, line.c_str(), run.Out.c_str());
        if (plant.Gone)
            ok(!HasLine(run.Out, plant.Gone(tree)), "%s: still '%s'", plant.Name, plant.Gone(tree).c_str());
        ok(run.ExitCode == 0 && !Contains(run.Out, "\nproblem: "), "%s: exit %lu in:\n%s", plant.Name, run.ExitCode,
           run.Out.c_str());
        // The number of ok lines is left open, because some plants replace an ok line and others
        // just add a warning.
        ok(Contains(run.Out, "\n0 problems, 1 warning, "), "%s: not one warning in:\n%s", plant.Name,
           run.Out.c_str());
        CheckReport(run, plant.Name);
    }
    // The stray copy's report whole: the finding the simulator loads, then the warning.
    DeleteAllEntries();
    WriteEntries();
    Tree tree = MakeTree();
    // Relies on "library in Gauges too" being the first plant in the list.
    plants[0].Do(tree);
    ToolRun run = RunDoctor(tree);
    // The warning stands between the library's ok line and the entry's. All five ok lines remain,
    // as the copy in Gauges does not change which library is loaded.
    std::string expected = std::string(kHeading) + ModuleOk(tree) + "\n" + LampOk(tree) + "\n" + TunerOk(tree) +
                           "\n" + LibraryOk(tree) + "\n" + plants[0].Line(tree) + "\n" + EntryOk(tree) +
                           "\n0 problems, 1 warning, 5 ok\n";
    std::string difference = RunOutputDifference(run, expected, "", TreeParts(tree));
    ok(difference.empty(), "library in Gauges too: %s", difference.c_str());
    std::string error;
    DeleteChannelEntry("139.00", error);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::printf("usage: %s TOOL MODULE STANDIN_DIR\n", argv[0]);
        return 2;
    }
    // Must be set before the program's path is worked out, which uses it, and before any tree is
    // made.
    g_module = WindowsPath(argv[2]);
    // The doctor compares the simulator's module with the one beside the program.
    ToolPath = Utf8(ProgramBesideModule(Wide(argv[1]), Wide(g_module), CaseFolder(L"doctor", L"tools")));
    g_standinLibrary = WindowsPath(argv[3]) + "\\TSRemote.dll";
    RunBaseline();
    RunPlants();
    RunWarningPlants();
    std::string error;
    // The last run left just this entry in the table, so removing it leaves none of the test's
    // entries behind.
    DeleteChannelEntry(kGoodKey, error);
    return WineCheckSummary();
}
