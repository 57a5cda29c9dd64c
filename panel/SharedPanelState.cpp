#include "panel/SharedPanelState.h"

KESTRUNE_SHARED_SECTION SharedPanelStateBlock SharedPanelState = {
    1,   // PanelState
    1,   // ExternalLamp
    1,   // NextState
    0,   // LastToken23
    0,   // LastFrequency
    0,   // RetunePending
    30,  // ChannelScanLimit
};
