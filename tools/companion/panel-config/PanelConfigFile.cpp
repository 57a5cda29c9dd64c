/*
 * Carries panel plans to and from the disk and turns each result into an Outcome for the user. A
 * change takes the file's lock, reads and parses the file, has a planner build the new bytes,
 * keeps a backup and only then writes. Previews share the reading and planning but take no lock
 * and stop before any write. The backup has a second use: a removal parses it to learn which gauge
 * lines were there before the first change.
 */
#include "tools/companion/panel-config/PanelConfigFile.h"

#include <windows.h>

#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TestPause.h"
#include "tools/companion/text/WriterLock.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

std::string PathText(const std::wstring& path)
{
    return WideToUtf8(path);
}

// Refused breaks out to the last return, so a status outside the enum also ends as refused and
// never as done.
OutcomeStatus StatusOf(const PanelEditPlan& plan)
{
    switch (plan.Status) {
    case PanelPlanChanges:
        return OutcomeDone;
    case PanelPlanNothingToDo:
        return OutcomeNothingToDo;
    case PanelPlanRefused:
        break;
    }
    return OutcomeRefused;
}

// Lines are listed only for a change; the other plans already name their lines in the message.
Outcome FromPlan(const PanelEditPlan& plan, bool done)
{
    Outcome outcome = OutcomeSaying(StatusOf(plan), done ? plan.DoneMessage : plan.Message);
    if (plan.Status == PanelPlanChanges)
        for (const PanelPlanLine& line : plan.Lines)
            outcome.Say("  line " + std::to_string(line.LineNumber) + " " + line.Section + ": " + line.Text);
    return outcome;
}

// The original is kept once: a later change must not put an edited file in its place.
std::string KeepOriginal(const PanelConfig& config, bool* made)
{
    *made = false;
    // A backup that is already there is success with *made left false. The caller needs that
    // difference to know whether the backup is its own to delete.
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

// The file before the first change, when its backup is there and reads as a
// panel configuration; what an install added is what the backup lacks.
bool ReadOriginal(const PanelConfig& config, PanelConfig* original)
{
    // The tests run in order and stop at the first failure: no backup, an unreadable one and one
    // that does not parse all give false, and the removal then goes ahead without an original.
    // *original counts only after true.
    std::string bytes;
    const std::wstring backup = PanelBackupPath(config.Path);
    return IsExistingFile(backup) && ReadWholeFile(backup, PanelConfigMaxBytes, &bytes).empty() &&
           ReadPanelConfig(backup, bytes, DecodeAnsiFileBytes, original).empty();
}

PanelEditPlan PlanRemovalKeepingOriginal(const PanelConfig& config)
{
    // The original may be a local because the plan holds its own strings and keeps no pointer into
    // it.
    PanelConfig original;
    return PlanGaugeRemoval(config, ReadOriginal(config, &original) ? &original : nullptr);
}

// Takes a lambda or a plain function as the planner. *planned is left alone when the file cannot
// be read, so look at the outcome before using it.
template <typename Planner>
Outcome Preview(const std::wstring& path, Planner plan, PanelEditPlan* planned)
{
    PanelConfig config;
    Outcome read = ReadPanelFile(path, &config);
    if (!read.Succeeded())
        return read;
    *planned = plan(config);
    return FromPlan(*planned, false);
}

}  // namespace

std::wstring PanelBackupPath(const std::wstring& panelPath)
{
    return panelPath + L".kestrune-backup";
}

Outcome ReadPanelFile(const std::wstring& path, PanelConfig* config)
{
    // The full path also ends up in config, so the backup and the later write do not depend on the
    // current folder. A file that cannot be read is Failed, while one that reads but does not
    // parse is Refused.
    std::wstring fullPath = FullPath(path);
    std::string bytes;
    std::string reason = ReadWholeFile(fullPath, PanelConfigMaxBytes, &bytes);
    if (!reason.empty())
        return OutcomeSaying(OutcomeFailed, "cannot read " + PathText(fullPath) + ": " + reason);
    std::string problem = ReadPanelConfig(fullPath, bytes, DecodeAnsiFileBytes, config);
    if (!problem.empty())
        return RefusedOutcome(PathText(fullPath) + " is not a panel configuration: " + problem);
    return Outcome();
}

Outcome PreviewGaugeInstall(const std::wstring& path, const GaugePlacement& placement, PanelEditPlan* plan)
{
    return Preview(path, [&](const PanelConfig& config) { return PlanGaugeInstall(config, placement); }, plan);
}

Outcome PreviewGaugeRemoval(const std::wstring& path, PanelEditPlan* plan)
{
    return Preview(path, PlanRemovalKeepingOriginal, plan);
}

Outcome ApplyPanelPlan(const PanelConfig& config, const PanelEditPlan& plan)
{
    // Built before anything is written, so a plan with nothing to do or a refusal leaves here
    // without making a backup.
    Outcome outcome = FromPlan(plan, true);
    if (outcome.Status != OutcomeDone)
        return outcome;
    // Tells a backup written by this call from an older one. Only the former may be deleted when
    // the write fails; deleting an older one would lose the true original.
    bool backupMade = false;
    // The backup comes before the write: if it cannot be made, the panel file is not touched.
    std::string reason = KeepOriginal(config, &backupMade);
    if (reason.empty()) {
        bool replaced = false;
        FileWriteOptions options;
        // The new bytes were built from these, so they go along as the contents the write is meant
        // to replace.
        options.ReadBefore = &config.Bytes;
        reason = WriteWholeFile(config.Path, plan.NewBytes, &replaced, options);
        if (!reason.empty())
            reason = "cannot write " + PathText(config.Path) + ": " + reason + "; the file is as it was";
        // The backup of a change that did not happen would be taken for the original of one that did.
        if (!reason.empty() && backupMade)
            DeleteFileW(PanelBackupPath(config.Path).c_str());
    }
    if (!reason.empty())
        return OutcomeSaying(OutcomeFailed, reason);
    std::string backup = PathText(PanelBackupPath(config.Path));
    outcome.Say(backupMade ? "the original is kept in " + backup
                           : backup + " still holds the original from before the first change");
    return outcome;
}

Outcome ChangePanelFile(const std::wstring& path, const PanelPlanner& plan)
{
    // Taken before the read and held until the function returns, so reading, planning and writing
    // count as one step among writers that use this lock. Reading first would let a plan be made
    // from contents another change has since replaced.
    WriterLock lock(FileLockName(path), WriterWaitMilliseconds);
    if (!lock.Held())
        return OutcomeSaying(OutcomeFailed, "cannot change " + PathText(FullPath(path)) + ": " + lock.Reason());
    PanelConfig config;
    Outcome read = ReadPanelFile(path, &config);
    if (!read.Succeeded())
        return read;
    PauseForTestAt("panel-read");
    // The planner runs here on the bytes just read, so a plan shown earlier by a preview is never
    // reused and may differ from what is done now.
    return ApplyPanelPlan(config, plan(config));
}

Outcome InstallGaugesInPanel(const std::wstring& path, const GaugePlacement& placement)
{
    return ChangePanelFile(path, [&](const PanelConfig& config) { return PlanGaugeInstall(config, placement); });
}

Outcome RemoveGaugesFromPanel(const std::wstring& path)
{
    // The planner also reads the backup, and since it runs inside ChangePanelFile it does so under
    // the same lock.
    return ChangePanelFile(path, PlanRemovalKeepingOriginal);
}
