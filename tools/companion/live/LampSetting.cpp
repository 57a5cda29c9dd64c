/*
 * Loads a module file into this process, calls its SetKestrune and words the answer as an Outcome.
 * SetLampThrough does this for one named file. SetLampWhereLoaded first lists the processes that
 * hold the module, reduces them to distinct files, then makes the same call for each and merges
 * the outcomes.
 */
#include "tools/companion/live/LampSetting.h"

#include <windows.h>

#include <vector>

#include "tools/companion/live/ModuleHolders.h"
#include "tools/companion/text/LibraryLoad.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// The calling convention must match the export's: in a 32-bit process a mismatch would unbalance
// the stack.
typedef int32_t(WINAPI* SetKestruneExport)(int32_t);

std::string CallText(int32_t value)
{
    return "SetKestrune(" + std::to_string(value) + ")";
}

// The module stays loaded: this process ends soon, and the block must hold the value until then.
Outcome CallSetKestrune(const std::wstring& modulePath, int32_t value, const std::string& through)
{
    std::string problem;
    HMODULE module = LoadLibraryByFullPath(modulePath, &problem);
    if (module == nullptr)
        return OutcomeSaying(OutcomeModuleUnusable, problem);
    FARPROC address = GetProcAddress(module, "SetKestrune");
    if (address == nullptr)
        return OutcomeSaying(OutcomeModuleUnusable, WideToUtf8(modulePath) + " exports no SetKestrune");
    auto setKestrune = reinterpret_cast<SetKestruneExport>(reinterpret_cast<uintptr_t>(address));
    // Zero is the module's refusal; any other return counts as accepted.
    if (!setKestrune(value))
        return OutcomeSaying(OutcomeRefused, CallText(value) + " refused" + through + ": the lamp keeps its value");
    return OutcomeSaying(OutcomeDone, CallText(value) + " accepted" + through);
}

std::string HolderText(const ModuleHolder& holder)
{
    return WideToUtf8(holder.ProgramPath) + " (process " + std::to_string(holder.ProcessId) + ")";
}

}  // namespace

Outcome SetLampThrough(const std::wstring& modulePath, int32_t value)
{
    return CallSetKestrune(modulePath, value, "");
}

Outcome SetLampWhereLoaded(int32_t value)
{
    ModuleSighting sighting;
    Outcome listed = FindModuleHolders(L"", &sighting);
    if (!listed.Succeeded())
        return listed;
    // One call per file: processes that load the same file share its block.
    std::vector<const ModuleHolder*> files;
    for (const ModuleHolder& holder : sighting.Holders) {
        bool seen = false;
        for (const ModuleHolder* file : files)
            seen = seen || IsSameFile(file->ModulePath, holder.ModulePath);
        if (!seen)
            files.push_back(&holder);
    }
    // Loading some file here anyway would set a block that vanishes with this process.
    if (files.empty())
        return RefusedOutcome("no running process has a Kestrune.gau loaded, so no lamp would show the value; "
                              "nothing was set: start the simulator with Kestrune's gauges in its panel first, or "
                              "name the module file");
    Outcome all;
    for (const ModuleHolder* file : files) {
        // A refusal does not end the loop: the remaining files still get the value.
        Outcome one = CallSetKestrune(file->ModulePath, value,
                                      " by " + WideToUtf8(file->ModulePath) + ", loaded by " + HolderText(*file));
        for (const OutcomeMessage& message : one.Messages)
            all.Messages.push_back(message);
        // The first status other than Done stays: Done, Refused, ModuleUnusable in turn give
        // Refused, while the messages tell of all three.
        if (all.Status == OutcomeDone)
            all.Status = one.Status;
    }
    return all;
}
