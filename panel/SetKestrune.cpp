#include "panel/SetKestrune.h"
#include "state/SharedPanelState.h"

// Callable from any thread of any process; needs no host service.
extern "C" int32_t WINAPI SetKestrune(int32_t lampValue)
{
    if (lampValue < 0 || lampValue > 3)
        return 0;
    SharedPanelState.ExternalLamp = lampValue;
    SharedPanelState.PanelState = lampValue;
    return 1;
}
