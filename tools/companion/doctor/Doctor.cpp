/*
 * Examines an installation and gathers what it finds in one list, from which RunDoctor derives the
 * outcome. The simulator's folder is settled first, from the request, a running simulator or a
 * search, because the later checks depend on it. The checks then run in a fixed order, each adding
 * its own findings; an input that was not given becomes a warning, and the other checks still run.
 * One finding of the kind MessageProblem is enough to make the whole outcome refused.
 */
#include "tools/companion/doctor/Doctor.h"
#include "tools/companion/doctor/DoctorLive.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstring>

#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/panel-config/GaugeModuleImage.h"
#include "tools/companion/check/LibrarySearch.h"
#include "tools/companion/check/VoiceLibraryEntries.h"
#include "tools/companion/doctor/SimulatorFindings.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/panel-config/PanelConfig.h"
#include "tools/companion/panel-config/PanelConfigEdit.h"
#include "tools/companion/panel-config/PanelConfigFile.h"
#include "tools/companion/text/Version.h"
#include "tools/companion/channels/RegistryStore.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TextEncoding.h"
#include "module/GaugeNames.h"

namespace {

const wchar_t* const kVoiceLibrary = L"TSRemote.dll";
const wchar_t* const kGaugesFolder = L"Gauges";
// The limit holds for each library read here: the installed module, the one beside this program
// and the voice library.
const size_t kLibraryFileLimit = 64 * 1024 * 1024;

typedef std::vector<OutcomeMessage> Findings;

void Add(Findings& findings, MessageKind level, const std::string& text)
{
    findings.push_back(OutcomeMessage{level, text});
}

std::string Shown(const std::wstring& path)
{
    return WideToUtf8(path);
}

// "" when the file is a 32-bit Windows module; else what it is instead.
std::string NotA32BitModule(const std::wstring& path, std::string* bytes)
{
    // The bytes go back to the caller, which compares them or reads their exports without reading
    // the file a second time.
    std::string reason = ReadWholeFile(path, kLibraryFileLimit, bytes);
    if (!reason.empty())
        return "cannot be read: " + reason;
    // Machine 0 means that no module image was recognised, which gets a different message from a
    // module built for another processor.
    uint16_t machine = ModuleImageMachine(*bytes);
    if (machine == ModuleMachineI386)
        return "";
    return machine == 0 ? "is not a Windows module" : "is not a 32-bit module (the simulator is 32-bit)";
}

// What a write that was cut off (by an earlier version, or in the moment of its rename) left beside a file.
void CheckLeftOvers(const std::wstring& path, Findings& findings)
{
    for (const std::wstring& leftOver : LeftOverNewFiles(path))
        Add(findings, MessageWarning, Shown(leftOver) + " is left from a write of " + Shown(path) +
                                          " that was cut off: delete it; the next change of that file removes it");
}

// Where the simulator would load the module from, in the order it looks.
std::vector<std::wstring> ModulePlaces(const DoctorRequest& request)
{
    std::vector<std::wstring> places;
    if (!request.SimulatorFolder.empty())
        places.push_back(JoinPath(JoinPath(request.SimulatorFolder, kGaugesFolder), GaugeModuleFileName));
    if (!request.PanelConfigPath.empty())
        places.push_back(JoinPath(FolderOf(request.PanelConfigPath), GaugeModuleFileName));
    return places;
}

// Takes the first existing file in the order of ModulePlaces, the order CheckModuleFile also
// follows; the result is empty when no place has one.
std::wstring ModuleToCheck(const DoctorRequest& request)
{
    for (const std::wstring& place : ModulePlaces(request))
        if (IsExistingFile(place))
            return place;
    return L"";
}

void CheckModuleFile(const DoctorRequest& request, Findings& findings)
{
    std::vector<std::wstring> places = ModulePlaces(request);
    // This comes before any return below, so left-overs are reported for every place, also for one
    // that holds no module.
    for (const std::wstring& place : places)
        CheckLeftOvers(place, findings);
    if (places.empty()) {
        Add(findings, MessageWarning,
            "the module file was not looked for: " + FaceActionText(ActionGiveSimulatorOrPanel, request.Face));
        return;
    }
    // Only the first existing file is judged, good or bad, because it is the one the simulator
    // would load; a sound copy in the second place does not make up for a bad one in the first.
    for (const std::wstring& place : places) {
        if (!IsExistingFile(place))
            continue;
        std::string bytes, beside;
        std::string wrong = NotA32BitModule(place, &bytes);
        // The records are examined only once the bytes are known to be a 32-bit module, so the
        // message can call the file a 32-bit library.
        if (wrong.empty() && !GaugeModuleRecordsProblem(bytes).empty())
            wrong = "is a 32-bit library, but " + GaugeModuleRecordsProblem(bytes);
        if (!wrong.empty()) {
            Add(findings, MessageProblem, Shown(place) + " " + wrong + ": copy Kestrune.gau there again");
            return;
        }
        const std::wstring ours = ModuleBeside(request.ProgramPath);
        // The comparison is an extra: when there is no module beside this program, or it cannot be
        // read, the installed one is still reported as found.
        if (IsExistingFile(ours) && ReadWholeFile(ours, kLibraryFileLimit, &beside).empty() && beside != bytes) {
            Add(findings, MessageWarning, Shown(place) + " differs from " + Shown(ours) +
                                              ": copy the one that came with this program, if it is newer");
            return;
        }
        Add(findings, MessageOk, "the module is " + Shown(place) + " (" + std::to_string(bytes.size()) + " bytes)");
        return;
    }
    // Reached only when no place holds the file. The list of places is not empty here, so its
    // first entry can be named as the target.
    std::string looked;
    for (const std::wstring& place : places)
        looked += (looked.empty() ? "" : " nor ") + Shown(place);
    Add(findings, MessageProblem,
        "Kestrune.gau is not there: there is no " + looked + "; copy it into " + Shown(FolderOf(places[0])));
}

// The line of a gauge by its exact name, else one whose name differs only in case.
void CheckGaugeLine(const PanelConfig& config, const std::string& gaugeName, CompanionFace face, Findings& findings)
{
    // The first near match is only remembered while the search goes on, since a later line may
    // still have the exact name and then wins.
    const PanelGauge* nearly = nullptr;
    for (const PanelGauge& gauge : config.Gauges) {
        std::string name = gauge.Module + "!" + gauge.Gauge;
        // Gauges without a module name, and those in sections that are not windows, cannot be the
        // line looked for.
        if (!gauge.Qualified || !IsGaugeSection(config.Sections[gauge.Section].Name))
            continue;
        if (name == gaugeName) {
            Add(findings, MessageOk, "[" + config.Sections[gauge.Section].Name + "] " +
                                         PanelLineText(config, gauge.Line) + " (line " +
                                         std::to_string(gauge.Line + 1) + ")");
            return;
        }
        if (nearly == nullptr && SameAsciiName(name, gaugeName))
            nearly = &gauge;
    }
    if (nearly != nullptr) {
        Add(findings, MessageProblem, "[" + config.Sections[nearly->Section].Name + "] line " +
                                          std::to_string(nearly->Line + 1) + " names " + nearly->Module + "!" +
                                          nearly->Gauge + ", but the names are case-exact: write " + gaugeName);
        return;
    }
    Add(findings, MessageProblem, "no " + gaugeName + " line in any window of " + Shown(config.Path) +
                                      ": " + FaceActionText(ActionInstallGauges, face, Shown(config.Path)));
}

std::string TwoDigitNumber(int number)
{
    // Matches the way gauge keys are written: 3 becomes "03", 12 stays "12".
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// A gap in a window's gauge numbers hides every gauge after it.
void CheckGaugeNumbers(const PanelConfig& config, Findings& findings)
{
    for (size_t section = 0; section < config.Sections.size(); ++section) {
        if (!IsGaugeSection(config.Sections[section].Name))
            continue;
        int firstMissing = 0;
        // For gauge00, gauge01 and gauge03 the first missing number is 2 and gauge03 is in the
        // hidden list. An empty list means that the window has nothing to report.
        std::vector<PanelGauge> hidden = GaugesPastAGap(config, section, &firstMissing);
        if (hidden.empty())
            continue;
        bool kestrune = false;
        std::string lines;
        for (const PanelGauge& gauge : hidden) {
            // One hidden gauge of this module turns the finding into a problem; if only gauges of
            // other modules are hidden, it stays a warning.
            kestrune = kestrune || (gauge.Qualified && SameAsciiName(gauge.Module, GaugeModuleName));
            lines += (lines.empty() ? "" : ", ") + std::string("gauge") + TwoDigitNumber(gauge.Number) + " (line " +
                     std::to_string(gauge.Line + 1) + ")";
        }
        Add(findings, kestrune ? MessageProblem : MessageWarning,
            "[" + PanelSectionName(config, section) + "] has no gauge" + TwoDigitNumber(firstMissing) +
                ", and the simulator reads a window's gauges only up to the first missing number, so it never "
                "shows " + lines + ": number the gauges of the window without gaps");
    }
}

void CheckPanelConfig(const DoctorRequest& request, Findings& findings)
{
    if (request.PanelConfigPath.empty()) {
        Add(findings, MessageWarning,
            "the panel configuration was not checked: " + FaceActionText(ActionGivePanel, request.Face));
        return;
    }
    // The configuration and its backup are each written as files of their own, so either can have
    // left-overs; they are looked for even if the configuration itself then proves unreadable.
    CheckLeftOvers(request.PanelConfigPath, findings);
    CheckLeftOvers(PanelBackupPath(request.PanelConfigPath), findings);
    std::string bytes;
    std::string reason = ReadWholeFile(request.PanelConfigPath, PanelConfigMaxBytes, &bytes);
    PanelConfig config;
    // Parsing runs only after a successful read, and a failure of either step ends in the same
    // message.
    if (reason.empty())
        reason = ReadPanelConfig(request.PanelConfigPath, bytes, DecodeAnsiFileBytes, &config);
    if (!reason.empty()) {
        Add(findings, MessageProblem, "cannot read " + Shown(request.PanelConfigPath) + ": " + reason);
        return;
    }
    // A negative index means that there is no such section, and then there is no alias either.
    int fltsim = FindPanelSection(config, "fltsim");
    bool aliased = false;
    std::string alias = fltsim < 0 ? "" : PanelSectionValue(config, static_cast<size_t>(fltsim), "alias", &aliased);
    // A borrowed panel has its gauge lines in another folder's panel.cfg. Going on would report
    // both gauges as missing from a file that is not meant to hold them.
    if (aliased) {
        Add(findings, MessageProblem, Shown(config.Path) + " borrows another panel (alias=" + alias +
                                          "): " + FaceActionText(ActionGiveBorrowedPanel, request.Face));
        return;
    }
    // Each gauge is looked up on its own, so a missing lamp line does not keep the tuner line from
    // being reported.
    CheckGaugeLine(config, QualifiedGaugeName(LampGaugeName), request.Face, findings);
    CheckGaugeLine(config, QualifiedGaugeName(TunerGaugeName), request.Face, findings);
    CheckGaugeNumbers(config, findings);
}

// The entry points the module binds that the library's bytes do not export, joined by commas.
std::string MissingVoiceEntries(const std::string& bytes, size_t* missing)
{
    // The names come from the image's export table, so the library is never loaded or run for
    // this. The comparison is case-exact.
    const std::vector<std::string> exported = ModuleImageExports(bytes);
    std::string names;
    *missing = 0;
    for (const char* entry : VoiceLibraryEntryNames)
        if (std::find(exported.begin(), exported.end(), entry) == exported.end()) {
            names += (names.empty() ? "" : ", ") + std::string(entry);
            // The count lets the caller tell a library that lacks all the entries from one that
            // lacks some.
            ++*missing;
        }
    return names;
}

// Why the library cannot be the voice client's, empty when it can.
std::string NotTheVoiceLibrary(const std::wstring& path, std::string* bytes)
{
    std::string wrong = NotA32BitModule(path, bytes);
    if (!wrong.empty())
        return wrong;
    size_t missing = 0;
    const std::string names = MissingVoiceEntries(*bytes, &missing);
    // The table has nine names: nine missing means an unrelated library, one to eight missing
    // suggests a wrong version. With none missing the result is empty.
    if (missing == std::size(VoiceLibraryEntryNames))
        return "is not the voice client's remote-control library: it exports none of its entry points (" + names +
               ")";
    if (missing > 0)
        return "lacks " + names + ": it is not the voice client's remote-control library, or a wrong version";
    return "";
}

void CheckVoiceLibrary(const DoctorRequest& request, Findings& findings)
{
    if (request.SimulatorFolder.empty()) {
        Add(findings, MessageWarning, "where the simulator finds TSRemote.dll was not checked: " +
                                          FaceActionText(ActionGiveSimulator, request.Face));
        return;
    }
    const std::wstring inGauges = JoinPath(JoinPath(request.SimulatorFolder, kGaugesFolder), kVoiceLibrary);
    const bool copyInGauges = IsExistingFile(inGauges);
    // The simulator is another process whose current folder is not known here, so that folder is
    // left out.
    std::vector<std::wstring> folders = StandardLibrarySearchFolders(request.SimulatorFolder, false);
    for (const std::wstring& folder : folders) {
        const std::wstring path = JoinPath(folder, kVoiceLibrary);
        // The first folder that has the file decides, even if the file is unusable, because the
        // search by name stops there too. Later folders are not examined.
        if (!IsExistingFile(path))
            continue;
        std::string bytes;
        std::string wrong = NotTheVoiceLibrary(path, &bytes);
        if (!wrong.empty())
            Add(findings, MessageProblem, "the simulator would load " + Shown(path) + ", which " + wrong +
                                              ": put the voice client's 32-bit TSRemote.dll there instead");
        else
            Add(findings, MessageOk, "the simulator finds " + Shown(path));
        // The stray copy is mentioned as well as the finding above, whichever that was.
        if (copyInGauges)
            Add(findings, MessageWarning, "the copy " + Shown(inGauges) + " is never loaded: remove it");
        return;
    }
    // Reached only when none of the searched folders has the library. A copy in Gauges explains
    // why, so the advice is to move that file and not to fetch another.
    if (copyInGauges) {
        Add(findings, MessageProblem, "TSRemote.dll is in " + Shown(FolderOf(inGauges)) +
                                          ", where Windows does not look for it (the common mistake): move it to " +
                                          Shown(request.SimulatorFolder) + ", the simulator's program folder");
        return;
    }
    std::string looked;
    for (const std::wstring& folder : folders)
        looked += (looked.empty() ? "" : "; ") + Shown(folder);
    Add(findings, MessageProblem, "the simulator finds no TSRemote.dll (looked in " + looked + "): put it into " +
                                      Shown(request.SimulatorFolder) + ", the simulator's program folder");
}

// Gives exactly one finding for each key, the most serious that applies: an unusable key, an
// unreadable or refused entry, a warning, or else the summary.
void CheckEntry(const AnsiText& key, CompanionFace face, Findings& findings)
{
    const std::string shownKey = AnsiToUtf8(key);
    // Such an entry does no harm, since no dialled frequency leads to it; it is a warning, and its
    // contents are not read.
    if (!IsChannelKey(key)) {
        Add(findings, MessageWarning, "entry " + shownKey + " is never used: the module makes no such key from a "
                                      "frequency; " + FaceActionText(ActionRemoveUnusedEntry, face, shownKey));
        return;
    }
    ChannelEntry entry;
    std::string error = ReadChannelEntry(key, &entry);
    // The store's reason names the entry already; a rule's does not.
    std::string rule = FirstRefusal(CheckChannelEntry(entry));
    // A reading error goes before a broken rule, because the rules were then applied to an entry
    // that was not properly filled.
    std::string finding = !error.empty() ? error : rule.empty() ? "" : "entry " + shownKey + ": " + rule;
    if (!finding.empty()) {
        Add(findings, MessageProblem, finding + "; " + FaceActionText(ActionRewriteBadEntry, face, shownKey));
        return;
    }
    // Asked only for an entry that was read and passed the rules. A warning takes the place of the
    // summary.
    std::string warning = ChannelEntryWarning(entry);
    if (!warning.empty())
        Add(findings, MessageWarning, warning);  // it names the entry
    else
        Add(findings, MessageOk, "entry " + shownKey + " (dialled " + DialledFrequenciesText(key.Bytes()) + "): " +
                                     ChannelEntrySummary(entry));
}

void CheckChannelTable(CompanionFace face, Findings& findings)
{
    std::vector<AnsiText> keys;
    std::string error = ListChannelKeys(&keys);
    // An unreadable table is a problem, but an empty one only a warning, as it is also the state
    // before the first entry is added.
    if (!error.empty()) {
        Add(findings, MessageProblem, "the channel table cannot be read: " + error);
        return;
    }
    if (keys.empty())
        Add(findings, MessageWarning, "the channel table has no entries: " + FaceActionText(ActionAddFirstEntry, face));
    for (const AnsiText& key : keys)
        CheckEntry(key, face, findings);
}

}  // namespace

// A simulator folder given that is no folder: said once, and the rest looks at none.
DoctorRequest WithoutAFolderThatIsNone(const DoctorRequest& request, Findings& findings)
{
    // A folder that was not given is no mistake, so it passes through without a finding.
    if (request.SimulatorFolder.empty() || IsExistingFolder(request.SimulatorFolder))
        return request;
    const std::string shown = Shown(request.SimulatorFolder);
    Add(findings, MessageProblem,
        (IsExistingFile(request.SimulatorFolder) ? shown + " is a file, not the simulator's folder"
                                                  : "there is no folder " + shown) +
            ": " + FaceActionText(ActionGiveSimulatorFolder, request.Face));
    // The copy has its folder cleared, so the steps after this treat it as not given and may still
    // find another; the caller's request is unchanged.
    DoctorRequest without = request;
    without.SimulatorFolder.clear();
    return without;
}

Outcome RunDoctor(const DoctorRequest& given)
{
    Findings findings;
    const DoctorRequest request = WithoutAFolderThatIsNone(given, findings);
    // The running module is looked at before the other checks because its answer can supply the
    // folder they need. Its findings are held back and added last.
    DoctorLiveView live = LookAtLiveModule(ModuleToCheck(request), request.SimulatorFolder, request.Face);
    // A running simulator tells its folder when none was given.
    DoctorRequest looked = request;
    // A folder that was given is kept; the running simulator's folder only fills a gap.
    if (looked.SimulatorFolder.empty())
        looked.SimulatorFolder = live.SimulatorFolder;
    // Else the one remembered, or the only one found.
    looked = WithSimulatorFound(looked, findings);
    CheckModuleFile(looked, findings);
    CheckPanelConfig(looked, findings);
    CheckVoiceLibrary(looked, findings);
    CheckSimulatorFiles(looked, findings);
    CheckChannelTable(looked.Face, findings);
    findings.insert(findings.end(), live.Findings.begin(), live.Findings.end());
    Outcome outcome;
    outcome.Messages = findings;
    // Warnings leave the status as it was; a single problem changes it, wherever it stands in the
    // list.
    for (const OutcomeMessage& finding : findings)
        if (finding.Kind == MessageProblem)
            outcome.Status = OutcomeRefused;
    return outcome;
}

// Shows the request as it was passed in, so a folder that RunDoctor settles on by itself does not
// appear here. The last line has no line end.
std::string DoctorHeading(const DoctorRequest& request, const char* programName)
{
    std::string heading = "Kestrune doctor (" + VersionLine(programName) + ")";
    heading += "\nsimulator: " + (request.SimulatorFolder.empty() ? "(not given)" : Shown(request.SimulatorFolder));
    heading += "\npanel: " + (request.PanelConfigPath.empty() ? "(not given)" : Shown(request.PanelConfigPath));
    return heading;
}
