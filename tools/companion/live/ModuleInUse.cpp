/*
 * Puts a check for loaded copies in front of the module copy: the preview runs first, and only if
 * it would write is the target looked up among the running processes. The copy repeats that
 * preview and stops on a refusal.
 */
#include "tools/companion/live/ModuleInUse.h"

#include "tools/companion/live/ModuleHolders.h"
#include "tools/companion/panel-config/GaugeModuleImage.h"
#include "tools/companion/panel-config/ModuleCopy.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// Only a copy that would write the file can meet the loaded one.
bool WouldReplace(const Outcome& preview)
{
    return preview.Status == OutcomeDone;
}

}  // namespace

Outcome CheckModuleNotInUse(const std::wstring& path)
{
    ModuleSighting sighting;
    // A file that does not exist cannot be loaded, so the process listing is spared.
    if (!IsExistingFile(path) || !FindModuleHolders(path, &sighting).Succeeded())
        return Outcome();
    for (const ModuleHolder& holder : sighting.Holders)
        if (holder.SameFile)
            return RefusedOutcome(WideToUtf8(GaugeModuleFileName) + " is in use by " +
                                  WideToUtf8(holder.ProgramPath) + ": close it first");
    return Outcome();
}

Outcome PreviewModuleCopyUnlessInUse(const std::wstring& modulePath, const std::wstring& gaugesFolder)
{
    Outcome preview = PreviewModuleCopy(modulePath, gaugesFolder);
    if (!WouldReplace(preview))
        return preview;
    // The target in the gauges folder is checked, not the source, which may stay loaded.
    Outcome inUse = CheckModuleNotInUse(JoinPath(gaugesFolder, GaugeModuleFileName));
    return inUse.Succeeded() ? preview : inUse;
}

Outcome CopyModuleToGaugesUnlessInUse(const std::wstring& modulePath, const std::wstring& gaugesFolder)
{
    Outcome preview = PreviewModuleCopyUnlessInUse(modulePath, gaugesFolder);
    // Only a refusal stops here; after any other status CopyModuleToGauges runs and gives its own
    // outcome.
    if (preview.Status == OutcomeRefused)
        return preview;
    return CopyModuleToGauges(modulePath, gaugesFolder);
}
