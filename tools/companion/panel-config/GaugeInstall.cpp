#include "tools/companion/panel-config/GaugeInstall.h"

#include "tools/companion/panel-config/PanelConfigFile.h"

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

// A copy that could go ahead says what it would do; only what stops it is worth saying here.
void CheckModule(const GaugeInstallRequest& request, Outcome* install)
{
    Outcome preview = request.PreviewCopy(request.ModulePath, request.GaugesFolder);
    if (!preview.Succeeded())
        Take(install, preview, InstallCheckModule);
}

// Plan and write as the panel file's one writer. Unless a plan with changes
// was made, nothing was written, and what was said is the plan's.
void PlanAndWritePanel(const GaugeInstallRequest& request, Outcome* install)
{
    bool changes = false;
    Outcome panel = ChangePanelFile(request.PanelPath, [&](const PanelConfig& config) {
        PanelEditPlan plan = PlanGaugeInstall(config, request.Placement);
        changes = plan.Status == PanelPlanChanges;
        return plan;
    });
    Take(install, panel, changes ? InstallWritePanel : InstallPlanPanel);
}

void CopyModule(const GaugeInstallRequest& request, Outcome* install)
{
    Take(install, request.Copy(request.ModulePath, request.GaugesFolder), InstallCopyModule);
}

}  // namespace

Outcome InstallGauges(const GaugeInstallRequest& request)
{
    Outcome install;
    install.Status = OutcomeNothingToDo;
    if (request.CopiesModule)
        CheckModule(request, &install);
    if (install.Succeeded())
        PlanAndWritePanel(request, &install);
    if (install.Succeeded() && request.CopiesModule)
        CopyModule(request, &install);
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
