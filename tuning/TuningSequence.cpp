#include "tuning/TuningSequence.h"

#include <cstdio>

#include "state/SharedPanelState.h"
#include "tuning/ChannelConfig.h"
#include "tuning/ChannelKey.h"
#include "tuning/LastErrorText.h"
#include "tuning/VoiceClient.h"

namespace {

// One run's buffers; not cleared when a run starts.
struct TuningWorkArea {
    char ChannelKey[kChannelKeyBufferSize];      // bytes 0-15
    char ServerAddress[kConfigTextSize];         // bytes 16-79
    char LoginName[kConfigTextSize];             // bytes 80-143
    char Password[kConfigTextSize];              // bytes 144-207
    char CallSign[kConfigTextSize];              // bytes 208-271
    char ChannelName[kConfigTextSize];           // bytes 272-335
    char ChannelPassword[kConfigTextSize];       // bytes 336-399
};
static_assert(sizeof(TuningWorkArea) == 400, "the work area is 400 bytes");

// The refused value, in the key buffer's 16 bytes, so the tooltip shows what
// the radio delivered: "F:3698" for 136.98, "F:0" before any frequency was seen.
void ReportRefusedFrequency(char* keyBuffer)
{
    std::snprintf(keyBuffer, kChannelKeyBufferSize, "F:%X",
                  static_cast<uint32_t>(SharedPanelState.LastFrequency));
    SetLastErrorText("%.*s", kChannelKeyBufferSize - 1, keyBuffer);
}

int32_t FailTuning(int32_t code)
{
    ResetTuning();
    return code;
}

}  // namespace

int32_t ResetTuning()
{
    SharedPanelState.PanelState = kPanelSettled;
    SharedPanelState.RetunePending = 0;
    DisconnectVoiceClient();  // nothing to do about a client that will not let go
    return 0;
}

int32_t TuneVoiceChannel()
{
    if (SharedPanelState.RetunePending == 0)
        return kTuningNothingPending;
    ResetTuning();

    TuningWorkArea work;
    if (FrequencyToChannelKey(work.ChannelKey) != 0) {
        ReportRefusedFrequency(work.ChannelKey);
        return FailTuning(kTuningNoChannelKey);
    }
    if (ReadChannelConfig(work.ChannelKey, work.ServerAddress, work.LoginName, work.Password,
                          work.CallSign, work.ChannelName, work.ChannelPassword) != 0)
        return FailTuning(kTuningNoChannelConfig);
    if (BindVoiceClient() != 0)
        return FailTuning(kTuningNoLibrary);
    if (ConnectToServer(work.ServerAddress, work.LoginName, work.Password, work.CallSign) != 0)
        return FailTuning(kTuningConnectFailed);
    if (SwitchToChannel(work.ChannelName, work.ChannelPassword) != 0)
        return FailTuning(kTuningSwitchFailed);

    // No disconnect on this path: the client stays connected.
    SharedPanelState.PanelState = kPanelSettled;
    SharedPanelState.RetunePending = 0;
    return kTuningTuned;
}
