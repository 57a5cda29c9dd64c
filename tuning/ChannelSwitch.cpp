#include <cstring>

#include "state/SharedPanelState.h"
#include "tuning/LastErrorText.h"
#include "tuning/VoiceClient.h"

namespace {

constexpr int kChannelQueryAttempts = 5;
constexpr int kChannelSwitchAttempts = 5;
constexpr size_t kRecordNameSize = sizeof(ChannelInfoRecord::ChannelName);

enum class ChannelQuery { Matches, Differs, Failed };

// Exact and case-sensitive. The library may fill all 32 name bytes without a
// terminator; such a name matches nothing, and nor does a wanted name of 32 or more.
bool RecordNameIs(const ChannelInfoRecord& record, const char* wantedName)
{
    if (std::memchr(record.ChannelName, '\0', kRecordNameSize) == nullptr)
        return false;
    return std::strncmp(record.ChannelName, wantedName, kRecordNameSize) == 0;
}

ChannelQuery QueryChannel(int32_t channelId, ChannelInfoRecord* record, const char* wantedName)
{
    int32_t result = 0;
    for (int attempt = 0; attempt < kChannelQueryAttempts; ++attempt) {
        result = VoiceClientBinding.GetChannelInfoById(channelId, record, nullptr, nullptr);
        if (result == 0)
            return RecordNameIs(*record, wantedName) ? ChannelQuery::Matches : ChannelQuery::Differs;
        Sleep(kVoiceClientPauseMilliseconds);
    }
    SetLastErrorText("ID:%d", static_cast<int>(result));
    return ChannelQuery::Failed;
}

int32_t SwitchIntoChannel(int32_t channelId, const ChannelInfoRecord& record, const char* wantedName,
                          const char* channelPassword)
{
    for (int attempt = 0; attempt < kChannelSwitchAttempts; ++attempt) {
        if (VoiceClientBinding.SwitchChannelId(channelId, channelPassword) == 0)
            return 0;
        Sleep(kVoiceClientPauseMilliseconds);
    }
    SetLastErrorText("(%.*s)(%.*s)", static_cast<int>(kRecordNameSize), record.ChannelName,
                       static_cast<int>(kRecordNameSize), wantedName);
    return -1;
}

}  // namespace

int32_t SwitchToChannel(const char* channelName, const char* channelPassword)
{
    if (channelName[0] == '\0')
        return 0;
    const int32_t scanLimit = SharedPanelState.ChannelScanLimit;
    if (scanLimit == 0 || VoiceClientBinding.GetChannelInfoById == nullptr ||
        VoiceClientBinding.SwitchChannelId == nullptr)
        return -1;

    // Cleared once for the whole scan; the name too, so nothing stale is compared.
    ChannelInfoRecord record = {};
    // Wide counter: a limit at the top of the 32-bit range must not overflow it.
    // A negative limit scans nothing.
    for (int64_t channelId = 1; channelId <= scanLimit; ++channelId) {
        const int32_t id = static_cast<int32_t>(channelId);
        if (QueryChannel(id, &record, channelName) == ChannelQuery::Matches)
            return SwitchIntoChannel(id, record, channelName, channelPassword);
    }
    return 0;
}
