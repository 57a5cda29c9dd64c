#include "panel/GaugeCallbacks.h"
#include "state/SharedPanelState.h"

// Cycles off -> not connected -> settled -> off; kPanelSetExternally goes to off.
extern "C" int32_t WINAPI TunerClick(DWORD, DWORD)
{
    const int32_t panelState = SharedPanelState.PanelState;
    const int32_t next = panelState == kPanelPowerOff       ? kPanelNotConnected
                         : panelState == kPanelNotConnected ? kPanelSettled
                                                            : kPanelPowerOff;
    SharedPanelState.PanelState = next;
    return next;
}
