/*
 * Settles which panel.cfg and Gauges folder an install works on, then checks that they can be
 * written. Resolving goes from simulator to aircraft to panel, because an aircraft's name may need
 * the simulator's folder to be found. The outcomes of these steps are gathered into one, and a
 * refused simulator ends the work early. The check is a separate step that expects a target
 * already resolved.
 */
#include "tools/companion/simulator/InstallTarget.h"

#include "tools/companion/simulator/AircraftPanels.h"
#include "tools/companion/simulator/ShadowCopyFiles.h"
#include "tools/companion/simulator/SimulatorSearch.h"
#include "tools/companion/simulator/WriteAccess.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

const wchar_t* const kGauges = L"Gauges";

// A later success leaves Status alone, so it cannot hide an earlier refusal.
void Append(Outcome* to, const Outcome& from)
{
    to->Messages.insert(to->Messages.end(), from.Messages.begin(), from.Messages.end());
    if (!from.Succeeded())
        to->Status = from.Status;
}

}  // namespace

InstallTarget ResolveInstallTarget(const InstallWhere& where, CompanionFace face)
{
    InstallTarget target = {{}, where.PanelPath, where.GaugesFolder};
    // An aircraft given by its name is looked for in the simulator's folders of aircraft.
    const bool needSimulator = !where.Simulator.empty() ||
                               (!where.Aircraft.empty() && (where.GaugesFolder.empty() || !IsExistingFolder(where.Aircraft)));
    std::wstring simulator;
    if (needSimulator) {
        SimulatorChoice choice = SimulatorToUse(where.Simulator, face);
        Append(&target.Result, choice.Result);
        if (!choice.Result.Succeeded())
            return target;
        simulator = choice.Folder;
        // A folder given by the pilot stands; only an empty one is filled from the simulator.
        if (target.GaugesFolder.empty())
            target.GaugesFolder = JoinPath(simulator, kGauges);
    }
    if (where.Aircraft.empty())
        return target;
    // simulator may be empty here, when the aircraft is an existing folder and the Gauges folder
    // was given too.
    AircraftPanels aircraft = ReadAircraftPanels(LocateAircraftFolder(where.Aircraft, simulator));
    AircraftTarget chosen = ChooseAircraftPanel(aircraft, where.Variation, face);
    Append(&target.Result, chosen.Result);
    // Replaces any panel path given beside the aircraft, and is empty when the choice was refused.
    target.PanelPath = chosen.PanelConfig;
    return target;
}

Outcome CheckInstallTarget(const InstallTarget& target, CompanionFace face)
{
    // FullPath comes first so that a bare panel.cfg also has a folder to test.
    std::vector<std::wstring> folders = {FolderOf(FullPath(target.PanelPath))};
    if (!target.GaugesFolder.empty())
        folders.push_back(FullPath(target.GaugesFolder));
    Outcome outcome = CheckFoldersWritable(folders, face);
    if (!outcome.Succeeded())
        return outcome;
    // Looked for only once the folders proved writable. It warns rather than refuses, since the
    // real file can still be changed.
    ShadowCopyFile shadow = FindShadowCopy(target.PanelPath);
    if (shadow.Exists)
        outcome.Add(MessageWarning,
                    WideToUtf8(FullPath(target.PanelPath)) + " has a shadow copy, " + WideToUtf8(shadow.Path) +
                        (shadow.Difference.empty() ? " (the same bytes)" : " (" + shadow.Difference + ")") +
                        ", that Windows keeps for programs without a manifest: the simulator may be reading the "
                        "shadow, not the file changed here; delete the shadow copy once the change is made");
    return outcome;
}
