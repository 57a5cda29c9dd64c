#include "tools/companion/panel-config/GaugeInstall.h"

#include <windows.h>

#include <vector>

#include "tools/companion/panel-config/GaugeModuleImage.h"
#include "tools/companion/panel-config/PanelConfigFile.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TestPause.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/companion/text/WriteCheck.h"

namespace {

// The step's messages join the install's, each marked with the step. A
// step that did not succeed ends the install so; one that did something
// makes the install Done, else it has nothing to do so far.
void Take(Outcome* install, const Outcome& step, GaugeInstallStep which)
{
    if (!step.Succeeded() || step.Status == OutcomeDone)
        install->Status = step.Status;
    for (const OutcomeMessage& message : step.Messages)
        install->Add(message.Kind, message.Text, which);
}

// A copy that could go ahead says what it would do; only what stops it is worth
// saying here. True when the copy will write.
bool CheckModule(const GaugeInstallRequest& request, Outcome* install)
{
    Outcome preview = request.PreviewCopy(request.ModulePath, request.GaugesFolder);
    if (!preview.Succeeded())
        Take(install, preview, InstallCheckModule);
    return preview.Status == OutcomeDone;
}

// What the panel step will do, writing nothing; true when it will write.
bool PreviewPanel(const GaugeInstallRequest& request, Outcome* install)
{
    PanelEditPlan plan;
    Outcome preview = PreviewGaugeInstall(request.PanelPath, request.Placement, &plan);
    if (!preview.Succeeded())
        Take(install, preview, InstallPlanPanel);
    return preview.Status == OutcomeDone;
}

// Every file the install will write, checked before the first write: a
// refusal names it, and nothing is written.
void CheckWritable(const std::vector<std::wstring>& files, Outcome* install)
{
    for (const std::wstring& file : files) {
        std::string problem = WhyNotWritable(file);
        if (problem.empty())
            continue;
        Outcome refused = OutcomeSaying(OutcomeFailed, "cannot write " + WideToUtf8(file) + ": " + problem +
                                                           "; nothing changed");
        Take(install, refused, InstallCheckModule);
        return;
    }
}

// What the panel step wrote, so that it can be undone.
struct PanelWritten {
    bool Written = false;
    std::wstring Path;
    std::string Before;  // the file's bytes before the change
    std::string After;
    bool BackupMade = false;
};

// Plan and write as the panel file's one writer. Unless a plan with changes
// was made, nothing was written, and what was said is the plan's.
void PlanAndWritePanel(const GaugeInstallRequest& request, Outcome* install, PanelWritten* written)
{
    bool changes = false;
    const bool backupThere = PathExists(PanelBackupPath(FullPath(request.PanelPath)));
    Outcome panel = ChangePanelFile(request.PanelPath, [&](const PanelConfig& config) {
        PanelEditPlan plan = PlanGaugeInstall(config, request.Placement);
        changes = plan.Status == PanelPlanChanges;
        written->Path = config.Path;
        written->Before = config.Bytes;
        written->After = plan.NewBytes;
        return plan;
    });
    written->Written = changes && panel.Status == OutcomeDone;
    written->BackupMade = written->Written && !backupThere;
    Take(install, panel, changes ? InstallWritePanel : InstallPlanPanel);
}

// The panel as it was, when the copy after it failed: the install is one step
// for the pilot. Says what is so afterwards.
void UndoPanel(const PanelWritten& written, CompanionFace face, Outcome* install)
{
    bool replaced = false;
    FileWriteOptions options;
    options.ReadBefore = &written.After;
    std::string reason = WriteWholeFile(written.Path, written.Before, &replaced, options);
    const std::string panel = WideToUtf8(written.Path);
    if (!reason.empty()) {
        install->Add(MessageRefusal, panel + " keeps the gauge lines added above, for putting it back as it was "
                                             "failed: " + reason + "; " + FaceActionText(ActionRemoveGaugeLines, face),
                     InstallWritePanel);
        return;
    }
    if (written.BackupMade)
        DeleteFileW(PanelBackupPath(written.Path).c_str());
    std::vector<OutcomeMessage> kept;
    for (const OutcomeMessage& message : install->Messages)
        if (message.Field != InstallWritePanel)
            kept.push_back(message);
    install->Messages = kept;
    install->Add(MessageRefusal, "so " + panel + " was put back as it was, without the gauge lines: nothing changed",
                 InstallWritePanel);
}

void CopyModule(const GaugeInstallRequest& request, Outcome* install, const PanelWritten& written)
{
    PauseForTestAt("install-panel-written");
    Take(install, request.Copy(request.ModulePath, request.GaugesFolder), InstallCopyModule);
    if (!install->Succeeded() && written.Written)
        UndoPanel(written, request.Placement.Face, install);
}

}  // namespace

Outcome InstallGauges(const GaugeInstallRequest& request)
{
    Outcome install;
    install.Status = OutcomeNothingToDo;
    const bool copies = request.CopiesModule && CheckModule(request, &install);
    const bool changesPanel = install.Succeeded() && PreviewPanel(request, &install);
    std::vector<std::wstring> files;
    if (changesPanel)
        files = {FullPath(request.PanelPath), PanelBackupPath(FullPath(request.PanelPath))};
    if (copies)
        files.push_back(JoinPath(FullPath(request.GaugesFolder), GaugeModuleFileName));
    if (install.Succeeded())
        CheckWritable(files, &install);
    PanelWritten written;
    if (install.Succeeded())
        PlanAndWritePanel(request, &install, &written);
    if (install.Succeeded() && request.CopiesModule)
        CopyModule(request, &install, written);
    return install;
}

Outcome StepsOutcome(const Outcome& install, GaugeInstallStep first, GaugeInstallStep last)
{
    Outcome steps;
    for (const OutcomeMessage& message : install.Messages)
        if (message.Field >= first && message.Field <= last)
            steps.Messages.push_back(message);
    const bool stoppedHere = !install.Succeeded() && !install.Messages.empty() &&
                             install.Messages.back().Field >= first && install.Messages.back().Field <= last;
    if (stoppedHere)
        steps.Status = install.Status;
    return steps;
}
