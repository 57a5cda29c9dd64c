#include "tools/companion/panel-config/PanelConfigFile.h"

#include <windows.h>

#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

std::string PathText(const std::wstring& path)
{
    return WideToUtf8(path);
}

PanelFileResult Outcome(PanelFileStatus status, const std::string& message)
{
    return {status, {message}, PanelEditPlan{PanelPlanRefused, message, message, {}, ""}};
}

PanelFileResult FromPlan(const PanelEditPlan& plan, bool done)
{
    PanelFileStatus status = plan.Status == PanelPlanChanges       ? PanelFileChanged
                             : plan.Status == PanelPlanNothingToDo ? PanelFileUnchanged
                                                                   : PanelFileRefused;
    PanelFileResult result = {status, {done ? plan.DoneMessage : plan.Message}, plan};
    for (const PanelPlanLine& line : plan.Lines)
        if (plan.Status == PanelPlanChanges)
            result.Messages.push_back("  line " + std::to_string(line.LineNumber) + " " + line.Section + ": " +
                                      line.Text);
    return result;
}

// The original is kept once: a later change must not put an edited file in its place.
std::string KeepOriginal(const PanelConfig& config, bool* made)
{
    *made = false;
    std::wstring backup = PanelBackupPath(config.Path);
    if (PathExists(backup))
        return "";
    bool replaced = false;
    std::string reason = WriteWholeFile(backup, config.Bytes, &replaced);
    if (!reason.empty())
        return "cannot keep the original as " + PathText(backup) + ": " + reason + "; " + PathText(config.Path) +
               " is unchanged";
    *made = true;
    return "";
}

template <typename Planner>
PanelFileResult Preview(const std::wstring& path, Planner plan)
{
    PanelConfig config;
    PanelFileResult refusal;
    return ReadPanelFile(path, &config, &refusal) ? FromPlan(plan(config), false) : refusal;
}

template <typename Planner>
PanelFileResult Change(const std::wstring& path, Planner plan)
{
    PanelConfig config;
    PanelFileResult refusal;
    return ReadPanelFile(path, &config, &refusal) ? ApplyPanelPlan(config, plan(config)) : refusal;
}

}  // namespace

std::wstring PanelBackupPath(const std::wstring& panelPath)
{
    return panelPath + L".kestrune-backup";
}

bool ReadPanelFile(const std::wstring& path, PanelConfig* config, PanelFileResult* refusal)
{
    std::wstring fullPath = FullPath(path);
    std::string bytes;
    std::string reason = ReadWholeFile(fullPath, PanelConfigMaxBytes, &bytes);
    if (!reason.empty()) {
        *refusal = Outcome(PanelFileFailed, "cannot read " + PathText(fullPath) + ": " + reason);
        return false;
    }
    std::string problem = ReadPanelConfig(fullPath, bytes, AnsiToWide, config);
    if (!problem.empty()) {
        *refusal = Outcome(PanelFileRefused, PathText(fullPath) + " is not a panel configuration: " + problem);
        return false;
    }
    return true;
}

PanelFileResult PreviewGaugeInstall(const std::wstring& path, const GaugePlacement& placement)
{
    return Preview(path, [&](const PanelConfig& config) { return PlanGaugeInstall(config, placement); });
}

PanelFileResult PreviewGaugeRemoval(const std::wstring& path)
{
    return Preview(path, [](const PanelConfig& config) { return PlanGaugeRemoval(config); });
}

PanelFileResult ApplyPanelPlan(const PanelConfig& config, const PanelEditPlan& plan)
{
    PanelFileResult result = FromPlan(plan, true);
    if (result.Status != PanelFileChanged)
        return result;
    bool backupMade = false;
    std::string reason = KeepOriginal(config, &backupMade);
    if (reason.empty()) {
        bool replaced = false;
        reason = WriteWholeFile(config.Path, plan.NewBytes, &replaced);
        if (!reason.empty())
            reason = "cannot write " + PathText(config.Path) + ": " + reason + "; the file is as it was";
    }
    if (!reason.empty())
        return {PanelFileFailed, {reason}, plan};
    std::string backup = PathText(PanelBackupPath(config.Path));
    result.Messages.push_back(backupMade ? "the original is kept in " + backup
                                         : backup + " still holds the original from before the first change");
    return result;
}

PanelFileResult InstallGaugesInPanel(const std::wstring& path, const GaugePlacement& placement)
{
    return Change(path, [&](const PanelConfig& config) { return PlanGaugeInstall(config, placement); });
}

PanelFileResult RemoveGaugesFromPanel(const std::wstring& path)
{
    return Change(path, [](const PanelConfig& config) { return PlanGaugeRemoval(config); });
}
