#include "tools/companion/simulator/RunningSimulators.h"

#include "tools/companion/live/ModuleHolders.h"
#include "tools/companion/simulator/SimulatorSearch.h"
#include "tools/companion/text/Paths.h"

// Programs that load the module outside a simulator (a check, the panel
// stand-in) do not live in a simulator folder, and are left out.
std::vector<std::wstring> RunningSimulatorFolders()
{
    ModuleSighting sighting;
    std::vector<std::wstring> folders;
    if (!FindModuleHolders(L"", &sighting).Succeeded())
        return folders;
    for (const ModuleHolder& holder : sighting.Holders) {
        std::wstring folder = FolderOf(holder.ProgramPath);
        if (IsSimulatorFolder(folder))
            folders.push_back(folder);
    }
    return folders;
}
