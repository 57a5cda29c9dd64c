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

void PlanPanel(const GaugeInstallRequest& request, PanelConfig* config, PanelEditPlan* plan, Outcome* install)
{
    Outcome read = ReadPanelFile(request.PanelPath, config);
    if (!read.Succeeded()) {
        Take(install, read, InstallPlanPanel);
        return;
    }
    *plan = PlanGaugeInstall(*config, request.Placement);
}

// A plan with nothing to do, or one that refuses, writes nothing: what it says is the plan's.
void WritePanel(const PanelConfig& config, const PanelEditPlan& plan, Outcome* install)
{
    Take(install, ApplyPanelPlan(config, plan), plan.Status == PanelPlanChanges ? InstallWritePanel : InstallPlanPanel);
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
    PanelConfig config;
    PanelEditPlan plan;
    if (install.Succeeded())
        PlanPanel(request, &config, &plan, &install);
    if (install.Succeeded())
        WritePanel(config, plan, &install);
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
