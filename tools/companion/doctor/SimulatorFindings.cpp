/*
 * Checks the installed simulator's files and appends what it finds to the caller's list.
 * WithSimulatorFound fills in a missing simulator folder and returns a new request;
 * CheckSimulatorFiles needs that request to look at the module and TSRemote.dll. Each check skips
 * itself when a path it needs is empty, so a request with only one of the two paths still gets
 * part of the findings.
 */
#include "tools/companion/doctor/SimulatorFindings.h"

#include "tools/companion/panel-config/GaugeModuleImage.h"
#include "tools/companion/panel-config/PanelConfigFile.h"
#include "tools/companion/simulator/ShadowCopyFiles.h"
#include "tools/companion/simulator/SimulatorSearch.h"
#include "tools/companion/simulator/WindowTitles.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

typedef std::vector<OutcomeMessage> Findings;

// 64 MiB, the most that is read of either module file when the two are compared.
const size_t kModuleLimit = 64 * 1024 * 1024;

void Add(Findings& findings, MessageKind level, const std::string& text)
{
    findings.push_back(OutcomeMessage{level, text});
}

std::string Shown(const std::wstring& path)
{
    return WideToUtf8(path);
}

void CheckShadow(const std::wstring& path, Findings& findings)
{
    ShadowCopyFile shadow = FindShadowCopy(path);
    if (!shadow.Exists)
        return;
    // A shadow copy with the same bytes does no harm yet and is a warning; one that differs means
    // some program already reads other contents, so it is a problem.
    Add(findings, shadow.Difference.empty() ? MessageWarning : MessageProblem,
        "a shadow copy of " + Shown(path) + " is in " + Shown(shadow.Path) + " (" +
            (shadow.Difference.empty() ? "the same bytes" : shadow.Difference) +
            "): Windows keeps it for a program without a manifest, which reads it instead of the real file; "
            "make the change in the real file (as administrator), then delete the shadow copy");
}

// The simulator looks for a gauge module in the aircraft's panel folder before Gauges.
void CheckPanelFolderModule(const DoctorRequest& request, Findings& findings)
{
    if (request.SimulatorFolder.empty() || request.PanelConfigPath.empty())
        return;
    const std::wstring inPanel = JoinPath(FolderOf(request.PanelConfigPath), GaugeModuleFileName);
    const std::wstring inGauges = JoinPath(JoinPath(request.SimulatorFolder, L"Gauges"), GaugeModuleFileName);
    std::string panelBytes, gaugesBytes;
    // ReadWholeFile gives an empty text on success. A missing file, a failed read or equal bytes
    // all end the check without a finding: only two readable copies that differ are reported.
    if (!IsExistingFile(inPanel) || !IsExistingFile(inGauges) ||
        !ReadWholeFile(inPanel, kModuleLimit, &panelBytes).empty() ||
        !ReadWholeFile(inGauges, kModuleLimit, &gaugesBytes).empty() || panelBytes == gaugesBytes)
        return;
    Add(findings, MessageProblem,
        Shown(inPanel) + " differs from " + Shown(inGauges) + ", and the simulator loads the one in the aircraft's "
        "panel folder first: delete " + Shown(inPanel) + " (or copy the one in Gauges over it)");
}

bool HasKestruneGauge(const PanelConfig& config, const std::string& window)
{
    // A gauge refers to its section by index; the section's name is what matches it to the window.
    // Both names are compared without regard to ASCII case.
    for (const PanelGauge& gauge : config.Gauges)
        if (SameAsciiName(config.Sections[gauge.Section].Name, window) && SameAsciiName(gauge.Module, "Kestrune"))
            return true;
    return false;
}

void CheckWindowTitles(const DoctorRequest& request, Findings& findings)
{
    PanelConfig config;
    if (request.PanelConfigPath.empty() || !ReadPanelFile(request.PanelConfigPath, &config).Succeeded())
        return;
    WindowTitleGap gap = FindWindowTitleGap(config);
    // A negative Missing means the titles have no gap.
    if (gap.Missing < 0)
        return;
    std::string windows;
    bool kestrune = false;
    for (const std::string& window : gap.NotCreated) {
        windows += (windows.empty() ? "" : ", ") + window;
        // One affected window with a Kestrune gauge is enough to raise the whole finding from
        // warning to problem.
        kestrune = kestrune || HasKestruneGauge(config, window);
    }
    Add(findings, kestrune ? MessageProblem : MessageWarning,
        "[Window Titles] of " + Shown(request.PanelConfigPath) + " has no " + WindowKey(gap.Missing) +
            ", so the simulator does not create " + windows +
            (kestrune ? ", which holds Kestrune's gauges" : "") + ": number the titles without a gap");
}

}  // namespace

DoctorRequest WithSimulatorFound(const DoctorRequest& request, Findings& findings)
{
    // A folder the caller gave is kept as it is, and no search runs.
    if (!request.SimulatorFolder.empty())
        return request;
    DoctorRequest found = request;
    SimulatorChoice choice = SimulatorToUse(L"", request.Face);
    // The search's messages are passed on even when it fails, but nothing above a warning: not
    // finding a simulator is no problem by itself.
    for (const OutcomeMessage& message : choice.Result.Messages)
        Add(findings, message.Kind == MessageResult ? MessageOk : MessageWarning, message.Text);
    // On failure the folder stays empty, and the checks that need it are skipped.
    if (choice.Result.Succeeded())
        found.SimulatorFolder = choice.Folder;
    return found;
}

void CheckSimulatorFiles(const DoctorRequest& request, Findings& findings)
{
    std::vector<std::wstring> examined;
    if (!request.PanelConfigPath.empty()) {
        examined.push_back(request.PanelConfigPath);
        // The panel folder lies inside the aircraft's folder, hence FolderOf twice: for
        // C172\panel\panel.cfg the file is C172\aircraft.cfg.
        examined.push_back(JoinPath(FolderOf(FolderOf(request.PanelConfigPath)), L"aircraft.cfg"));
    }
    if (!request.SimulatorFolder.empty()) {
        examined.push_back(JoinPath(JoinPath(request.SimulatorFolder, L"Gauges"), GaugeModuleFileName));
        examined.push_back(JoinPath(request.SimulatorFolder, L"TSRemote.dll"));
    }
    for (const std::wstring& path : examined)
        CheckShadow(path, findings);
    CheckPanelFolderModule(request, findings);
    CheckWindowTitles(request, findings);
}
