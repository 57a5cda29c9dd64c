#include "panel/GaugeCallbacks.h"
#include "state/SharedPanelState.h"

// Cycles 0 -> 1 -> 2 -> 0; 3, reachable only through SetKestrune, goes to 0.
extern "C" int32_t WINAPI TunerClick(DWORD, DWORD)
{
    const int32_t panelState = SharedPanelState.PanelState;
    const int32_t next = panelState == 0 ? 1 : panelState == 1 ? 2 : 0;
    SharedPanelState.PanelState = next;
    return next;
}
