/*
 * Reads an aircraft folder into its variations, the distinct panels they use and the panel folders
 * left over. Variations come first, then each is filed under a panel by index, and only then can
 * the unused folders be told by comparing the disk with the panels in use. A panel is resolved
 * once, when its first variation is filed, by following alias= from file to file. Trouble with
 * aircraft.cfg refuses the whole aircraft, while trouble with a panel is kept in that panel's
 * Problem and leaves the others usable.
 */
#include "tools/companion/simulator/AircraftPanels.h"

#include <windows.h>

#include "tools/companion/panel-config/PanelConfigEdit.h"
#include "tools/companion/simulator/SimulatorSearch.h"
#include "tools/companion/text/Handles.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

const wchar_t* const kAircraftConfig = L"aircraft.cfg";
const wchar_t* const kPanelConfig = L"panel.cfg";
// An alias may name a panel that is an alias itself; a loop must end.
const int kMostAliases = 4;

std::string Shown(const std::wstring& path)
{
    return WideToUtf8(path);
}

// Reads a configuration file's sections whatever sections it has.
std::string ReadSections(const std::wstring& path, PanelConfig* config)
{
    std::string bytes;
    std::string reason = ReadWholeFile(path, PanelConfigMaxBytes, &bytes);
    if (!reason.empty())
        return reason;
    std::string problem = ReadPanelConfig(path, bytes, DecodeAnsiFileBytes, config);
    // Only a file without panel sections is refused after its sections were read.
    return config->Sections.empty() && !problem.empty() ? problem : "";
}

// A missing [fltsim] section and a missing alias= both give an empty text, which ends the hops in
// ResolvePanel.
std::string AliasOf(const PanelConfig& config)
{
    int fltsim = FindPanelSection(config, "fltsim");
    bool found = false;
    std::string alias = fltsim < 0 ? "" : PanelSectionValue(config, static_cast<size_t>(fltsim), "alias", &found);
    return found ? alias : "";
}

// The panel.cfg the simulator reads for a panel folder, aliases followed.
void ResolvePanel(AircraftPanel* panel)
{
    panel->PanelConfig = JoinPath(panel->Folder, kPanelConfig);
    // Hop 0 reads the folder's own file and hops 1 to 4 the files that aliases lead to, so five
    // files are read at most. A chain of four aliases resolves; a fifth alias, or two panels
    // naming each other, falls out of the loop into the Problem below.
    for (int hop = 0; hop <= kMostAliases; ++hop) {
        PanelConfig config;
        std::string reason = ReadSections(panel->PanelConfig, &config);
        if (!reason.empty()) {
            // PanelConfig still names the file that failed, perhaps several aliases away, so a
            // message that shows both points at the right file.
            panel->Problem = "cannot read it: " + reason;
            return;
        }
        std::string alias = AliasOf(config);
        if (alias.empty())
            return;
        // Keeps the first alias only, the one written in the aircraft's own folder; later hops
        // change PanelConfig alone.
        if (panel->Alias.empty())
            panel->Alias = alias;
        // The alias is resolved against the file that holds it, not the first panel.cfg, so each
        // hop starts from where the last one led.
        std::wstring target;
        Utf8ToWide(AliasedPanelFolder(Shown(panel->PanelConfig), alias), &target);
        panel->PanelConfig = JoinPath(FullPath(target), kPanelConfig);
    }
    panel->Problem = "its alias= leads from panel to panel more than " + std::to_string(kMostAliases) + " times";
}

std::vector<std::wstring> PanelFolders(const std::wstring& aircraftFolder)
{
    std::vector<std::wstring> folders;
    WIN32_FIND_DATAW found;
    // The pattern also matches names such as panels or panel_old, and plain files; the test in the
    // loop leaves only directories named panel or panel.SOMETHING.
    OwnedSearch search(FindFirstFileW(JoinPath(aircraftFolder, L"panel*").c_str(), &found));
    if (!search.Valid())
        return folders;
    // The first entry is already in found when the search opens, so it must be handled before
    // FindNextFileW overwrites it.
    do
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsPanelFolderName(WideToUtf8(found.cFileName)))
            folders.push_back(JoinPath(aircraftFolder, found.cFileName));
    while (FindNextFileW(search.Get(), &found));
    return folders;
}

// Compares the texts without regard to case and does not ask the disk, so both paths must be built
// the same way: here, from aircraft->Folder and a name.
bool SameFolder(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Files a variation under its panel. Variations with panel=ifr and panel=IFR share one entry,
// which keeps the spelling of the first, and its alias is followed only once.
void AddUse(AircraftPanels* aircraft, size_t variation)
{
    std::wstring folder = JoinPath(aircraft->Folder, Utf8ToWideForDisplay(aircraft->Variations[variation].PanelFolder));
    for (AircraftPanel& panel : aircraft->Panels)
        if (SameFolder(panel.Folder, folder)) {
            panel.Variations.push_back(variation);
            return;
        }
    AircraftPanel panel = {folder, L"", "", "", {variation}};
    ResolvePanel(&panel);
    aircraft->Panels.push_back(panel);
}

}  // namespace

std::wstring LocateAircraftFolder(const std::wstring& given, const std::wstring& simulator)
{
    // A folder that exists as given wins over one of the same name in the simulator. When nothing
    // matches, the full path still goes back, so that the reader can name it in its refusal.
    if (IsExistingFolder(given) || simulator.empty())
        return FullPath(given);
    for (const std::wstring& folder : AircraftFolders(simulator))
        if (IsExistingFolder(JoinPath(folder, given)))
            return JoinPath(folder, given);
    return FullPath(given);
}

AircraftPanels ReadAircraftPanels(const std::wstring& folderGiven)
{
    AircraftPanels aircraft;
    aircraft.Folder = FullPath(folderGiven);
    const std::wstring configPath = JoinPath(aircraft.Folder, kAircraftConfig);
    PanelConfig config;
    std::string reason = IsExistingFolder(aircraft.Folder) ? ReadSections(configPath, &config) : "there is no such folder";
    if (!reason.empty()) {
        aircraft.Result.Refuse("cannot read " + Shown(configPath) + ": " + reason);
        return aircraft;
    }
    aircraft.Variations = ReadAircraftVariations(config);
    if (aircraft.Variations.empty()) {
        aircraft.Result.Refuse(Shown(configPath) + " lists no variation (no [fltsim.N] section with a title=)");
        return aircraft;
    }
    // Ascending order keeps each panel's index list sorted and puts Panels in order of first use.
    for (size_t index = 0; index < aircraft.Variations.size(); ++index)
        AddUse(&aircraft, index);
    for (const std::wstring& folder : PanelFolders(aircraft.Folder)) {
        bool used = false;
        for (const AircraftPanel& panel : aircraft.Panels)
            used = used || SameFolder(panel.Folder, folder);
        if (!used)
            aircraft.UnusedPanels.push_back(folder);
    }
    return aircraft;
}
