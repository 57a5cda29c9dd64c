#include "tools/companion/panel-config/ModuleCopy.h"

#include <windows.h>

#include "tools/companion/panel-config/GaugeModuleImage.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// Far more than the module will ever be; a larger file is not it.
const size_t kModuleMaxBytes = 16 * 1024 * 1024;

struct CopyPlan {
    ModuleCopyResult Result;
    std::string Module;  // the bytes to copy
    std::wstring Target;
    size_t ReplacedSize;
};

std::string PathText(const std::wstring& path)
{
    return WideToUtf8(path);
}

ModuleCopyResult ReadModule(const std::wstring& modulePath, std::string* bytes)
{
    std::string reason = ReadWholeFile(modulePath, kModuleMaxBytes, bytes);
    if (reason.empty())
        reason = GaugeModuleImageProblem(*bytes);
    if (!reason.empty())
        return {ModuleUnusable, "cannot use " + PathText(modulePath) + " as the module: " + reason};
    return {ModuleCopied, ""};
}

CopyPlan PlanCopy(const std::wstring& modulePath, const std::wstring& folderGiven)
{
    const std::wstring gaugesFolder = FullPath(folderGiven);
    CopyPlan plan = {{ModuleCopied, ""}, "", JoinPath(gaugesFolder, GaugeModuleFileName), 0};
    plan.Result = ReadModule(modulePath, &plan.Module);
    if (plan.Result.Status != ModuleCopied)
        return plan;
    if (!IsExistingFolder(gaugesFolder)) {
        plan.Result = {ModuleCopyFailed, "there is no folder " + PathText(gaugesFolder) + "; nothing copied"};
        return plan;
    }
    if (!PathExists(plan.Target))
        return plan;
    std::string there;
    std::string reason = ReadWholeFile(plan.Target, kModuleMaxBytes, &there);
    if (!reason.empty() && IsExistingFolder(plan.Target))
        plan.Result = {ModuleCopyFailed, "cannot replace " + PathText(plan.Target) + ": " + reason};
    else if (reason.empty() && there == plan.Module)
        plan.Result = {ModuleAlreadyThere, PathText(plan.Target) + " is the same file already; nothing copied"};
    else {
        plan.Result.Status = ModuleReplaced;
        plan.ReplacedSize = there.size();
    }
    return plan;
}

std::string Size(size_t bytes)
{
    return std::to_string(bytes) + " bytes";
}

}  // namespace

ModuleCopyResult CheckGaugeModule(const std::wstring& modulePath)
{
    std::string bytes;
    return ReadModule(modulePath, &bytes);
}

ModuleCopyResult PreviewModuleCopy(const std::wstring& modulePath, const std::wstring& gaugesFolder)
{
    CopyPlan plan = PlanCopy(modulePath, gaugesFolder);
    if (plan.Result.Status == ModuleCopied)
        plan.Result.Message = "copies " + PathText(modulePath) + " to " + PathText(plan.Target);
    else if (plan.Result.Status == ModuleReplaced)
        plan.Result.Message = "replaces a different " + PathText(plan.Target) + " (" + Size(plan.ReplacedSize) +
                              ") with " + PathText(modulePath) + " (" + Size(plan.Module.size()) + ")";
    return plan.Result;
}

ModuleCopyResult CopyModuleToGauges(const std::wstring& modulePath, const std::wstring& gaugesFolder)
{
    CopyPlan plan = PlanCopy(modulePath, gaugesFolder);
    if (plan.Result.Status != ModuleCopied && plan.Result.Status != ModuleReplaced)
        return plan.Result;
    bool replaced = false;
    std::string reason = WriteWholeFile(plan.Target, plan.Module, &replaced);
    if (!reason.empty())
        return {ModuleCopyFailed, "cannot write " + PathText(plan.Target) + ": " + reason + "; nothing changed"};
    if (plan.Result.Status == ModuleReplaced)
        return {ModuleReplaced, "replaced a different " + PathText(plan.Target) + " (" + Size(plan.ReplacedSize) +
                                    ") with " + PathText(modulePath) + " (" + Size(plan.Module.size()) + ")"};
    return {ModuleCopied, "copied " + PathText(modulePath) + " to " + PathText(plan.Target)};
}
