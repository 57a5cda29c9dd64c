#include "tools/companion/simulator/RunningSimulators.h"

// The process lister of the live room (who has Kestrune.gau loaded) is not in
// this core yet; until it is, no running simulator is found and the search
// goes on with the remembered folder.
std::vector<std::wstring> RunningSimulatorFolders()
{
    return {};
}
