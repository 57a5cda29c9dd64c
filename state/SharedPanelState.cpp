#include "state/SharedPanelState.h"

// constinit: the values must be in the file's shared section, never stored
// by code at load time, which would reset the block for every process.
KESTRUNE_SHARED_SECTION constinit SharedPanelStateBlock SharedPanelState = {
    kInitialSharedPanelState.PanelState,
    kInitialSharedPanelState.ExternalLamp,
    kInitialSharedPanelState.NextState,
    kInitialSharedPanelState.LastToken23,
    kInitialSharedPanelState.LastFrequency,
    kInitialSharedPanelState.RetunePending,
    kInitialSharedPanelState.ChannelScanLimit,
};
