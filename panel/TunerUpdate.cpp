/*
 * Polls power and two host variables on each update and returns the tuner lamp's image index.
 * While powered, a change in either variable resets the shared state to not connected; otherwise
 * the outcome that the tooltip's tuning left in NextState becomes PanelState.
 */
#include "host/HostVariableTokens.h"
#include "panel/GaugeCallbacks.h"
#include "panel/PanelPower.h"
#include "state/SharedPanelState.h"

// Unlike a frequency change, this leaves RetunePending as it was.
static void NoteVariable23(int32_t token23)
{
    if (token23 == SharedPanelState.LastToken23)
        return;
    SharedPanelState.LastToken23 = token23;
    SharedPanelState.PanelState = kPanelNotConnected;
    SharedPanelState.NextState = kPanelNotConnected;
}

static void NoteComFrequency(int32_t frequency)
{
    if (frequency == SharedPanelState.LastFrequency)
        return;
    SharedPanelState.RetunePending = 1;
    SharedPanelState.PanelState = kPanelNotConnected;
    SharedPanelState.NextState = kPanelNotConnected;
    // Stored last, so another process cannot see the new frequency as already noted before the
    // retune is pending.
    SharedPanelState.LastFrequency = frequency;
}

extern "C" double WINAPI TunerUpdate(DWORD)
{
    ModuleVar variable;
    if (!PanelIsPowered(&variable)) {
        // Raised on every unpowered frame so power's return always retunes.
        SharedPanelState.RetunePending = 1;
        SharedPanelState.PanelState = kPanelPowerOff;
        return 0.0;
    }
    NoteVariable23(ReadHostIntegerVariable(&variable, kNotTunedToken));
    NoteComFrequency(ReadHostIntegerVariable(&variable, kComFrequencyToken));
    // Read after both checks, since either may have just reset it.
    int32_t nextState = SharedPanelState.NextState;
    SharedPanelState.PanelState = nextState;
    return nextState;
}
