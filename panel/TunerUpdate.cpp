#include "panel/GaugeCallbacks.h"
#include "panel/PanelPower.h"
#include "state/SharedPanelState.h"

static void NoteVariable23(int32_t token23)
{
    if (token23 == SharedPanelState.LastToken23)
        return;
    SharedPanelState.LastToken23 = token23;
    SharedPanelState.PanelState = 1;
    SharedPanelState.NextState = 1;
}

static void NoteComFrequency(int32_t frequency)
{
    if (frequency == SharedPanelState.LastFrequency)
        return;
    SharedPanelState.RetunePending = 1;
    SharedPanelState.PanelState = 1;
    SharedPanelState.NextState = 1;
    SharedPanelState.LastFrequency = frequency;
}

extern "C" double WINAPI TunerUpdate(DWORD)
{
    ModuleVar variable;
    if (!PanelIsPowered(&variable)) {
        // Raised on every unpowered frame so power's return always retunes.
        SharedPanelState.RetunePending = 1;
        SharedPanelState.PanelState = 0;
        return 0.0;
    }
    NoteVariable23(ReadHostIntegerVariable(&variable, 23));
    NoteComFrequency(ReadHostIntegerVariable(&variable, 870));
    int32_t nextState = SharedPanelState.NextState;
    SharedPanelState.PanelState = nextState;
    return nextState;
}
