/*
 * Copies a module file into a folder in two stages: a plan that only reads and compares, then a
 * write. The preview and the copy build their plan with the same function, so they judge the same
 * files alike, and a plan that is not Done is handed back as the outcome. The plan keeps the
 * module's bytes in memory, so the bytes that were checked are the ones written. The copy makes
 * its own plan and needs no preview before it.
 */
#include "tools/companion/panel-config/ModuleCopy.h"

#include <windows.h>

#include "tools/companion/panel-config/GaugeModuleImage.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// Far more than the module will ever be; a larger file is not it.
const size_t kModuleMaxBytes = 16 * 1024 * 1024;

// What is at the target: decides between a copy and a replacement.
enum TargetState { TargetFree, TargetDifferent };

// ReplacedSize has a meaning only with TargetDifferent, and Target only while Result is Done.
struct CopyPlan {
    Outcome Result;       // Done while the copy can go ahead
    TargetState Target;
    std::string Module;   // the bytes to copy
    std::wstring TargetPath;
    size_t ReplacedSize;
};

std::string PathText(const std::wstring& path)
{
    return WideToUtf8(path);
}

Outcome ReadModule(const std::wstring& modulePath, std::string* bytes)
{
    std::string reason = ReadWholeFile(modulePath, kModuleMaxBytes, bytes);
    // The image is checked only when the read succeeded; a read error is reported as it stands.
    if (reason.empty())
        reason = GaugeModuleImageProblem(*bytes);
    if (!reason.empty())
        return OutcomeSaying(OutcomeModuleUnusable, "cannot use " + PathText(modulePath) + " as the module: " + reason);
    return Outcome();
}

CopyPlan PlanCopy(const std::wstring& modulePath, const std::wstring& folderGiven)
{
    const std::wstring gaugesFolder = FullPath(folderGiven);
    CopyPlan plan = {Outcome(), TargetFree, "", JoinPath(gaugesFolder, GaugeModuleFileName), 0};
    // The module is judged before the folder, so when both are unusable the outcome speaks of the
    // module.
    plan.Result = ReadModule(modulePath, &plan.Module);
    if (!plan.Result.Succeeded())
        return plan;
    if (!IsExistingFolder(gaugesFolder)) {
        plan.Result = OutcomeSaying(OutcomeFailed, "there is no folder " + PathText(gaugesFolder) + "; nothing copied");
        return plan;
    }
    // A free target leaves the plan as it was set up: Done, with TargetFree.
    if (!PathExists(plan.TargetPath))
        return plan;
    std::string there;
    std::string reason = ReadWholeFile(plan.TargetPath, kModuleMaxBytes, &there);
    // A folder that has the module's name cannot be replaced, so the plan fails. A file that could
    // not be read cannot be compared either, and counts as different.
    if (!reason.empty() && IsExistingFolder(plan.TargetPath))
        plan.Result = OutcomeSaying(OutcomeFailed, "cannot replace " + PathText(plan.TargetPath) + ": " + reason);
    else if (reason.empty() && there == plan.Module)
        plan.Result = OutcomeSaying(OutcomeNothingToDo,
                                    PathText(plan.TargetPath) + " is the same file already; nothing copied");
    else {
        plan.Target = TargetDifferent;
        plan.ReplacedSize = there.size();
    }
    return plan;
}

std::string Size(size_t bytes)
{
    return std::to_string(bytes) + " bytes";
}

bool CopyGoesAhead(const CopyPlan& plan)
{
    // Tests for Done itself, so NothingToDo stops the copy just as the failures do.
    return plan.Result.Status == OutcomeDone;
}

}  // namespace

Outcome CheckGaugeModule(const std::wstring& modulePath)
{
    std::string bytes;
    // The bytes are dropped after the check, so a later copy reads and checks the file again.
    return ReadModule(modulePath, &bytes);
}

Outcome PreviewModuleCopy(const std::wstring& modulePath, const std::wstring& gaugesFolder)
{
    CopyPlan plan = PlanCopy(modulePath, gaugesFolder);
    if (!CopyGoesAhead(plan))
        return plan.Result;
    if (plan.Target == TargetDifferent)
        return OutcomeSaying(OutcomeDone, "replaces a different " + PathText(plan.TargetPath) + " (" +
                                              Size(plan.ReplacedSize) + ") with " + PathText(modulePath) + " (" +
                                              Size(plan.Module.size()) + ")");
    return OutcomeSaying(OutcomeDone, "copies " + PathText(modulePath) + " to " + PathText(plan.TargetPath));
}

Outcome CopyModuleToGauges(const std::wstring& modulePath, const std::wstring& gaugesFolder)
{
    CopyPlan plan = PlanCopy(modulePath, gaugesFolder);
    if (!CopyGoesAhead(plan))
        return plan.Result;
    bool replaced = false;
    // An empty reason means the write succeeded. The messages after it use the plan, since the
    // target no longer shows what was there before.
    std::string reason = WriteWholeFile(plan.TargetPath, plan.Module, &replaced);
    if (!reason.empty())
        return OutcomeSaying(OutcomeFailed,
                             "cannot write " + PathText(plan.TargetPath) + ": " + reason + "; nothing changed");
    if (plan.Target == TargetDifferent)
        return OutcomeSaying(OutcomeDone, "replaced a different " + PathText(plan.TargetPath) + " (" +
                                              Size(plan.ReplacedSize) + ") with " + PathText(modulePath) + " (" +
                                              Size(plan.Module.size()) + ")");
    return OutcomeSaying(OutcomeDone, "copied " + PathText(modulePath) + " to " + PathText(plan.TargetPath));
}
