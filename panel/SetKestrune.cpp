#include "panel/SetKestrune.h"
#include "state/SharedPanelState.h"

// Callable from any thread of any process; needs no host service. It accepts
// every panel state, since the value is stored into PanelState too.
extern "C" int32_t WINAPI SetKestrune(int32_t lampValue)
{
    if (lampValue < kPanelPowerOff || lampValue > kPanelSetExternally)
        return 0;
    SharedPanelState.ExternalLamp = lampValue;
    SharedPanelState.PanelState = lampValue;
    return 1;
}
