#include "panel/GaugeCallbacks.h"
#include "panel/PanelPower.h"
#include "state/SharedPanelState.h"

extern "C" double WINAPI LampUpdate(DWORD)
{
    ModuleVar variable;
    if (!PanelIsPowered(&variable)) {
        SharedPanelState.PanelState = kPanelPowerOff;
        return 0.0;
    }
    // One read, so the value stored and the value shown are the same even
    // when SetKestrune runs meanwhile. kPanelSetExternally (3) is returned as is: the host decides.
    const int32_t lamp = SharedPanelState.ExternalLamp;
    SharedPanelState.PanelState = lamp;
    return lamp;
}

extern "C" const char* WINAPI LampStatusText(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD)
{
    const int32_t panelState = SharedPanelState.PanelState;
    if (panelState == kPanelPowerOff)
        return "Power Off";
    if (panelState == kPanelNotConnected)
        return "Power On - Disconnected";
    return "Power On - Connected";
}
