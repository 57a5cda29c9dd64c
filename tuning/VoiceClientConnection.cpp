#include <cstdio>

#include "tuning/ChannelConfig.h"
#include "tuning/LastErrorText.h"
#include "tuning/VoiceClient.h"

namespace {

constexpr int kDisconnectAttempts = 10;
constexpr int kServerInfoAttempts = 5;

// Four 64-byte texts in the longer form need at most 296 bytes.
constexpr int kConnectionUrlSize = 512;

// Each input is a 64-byte ChannelConfig text; no more of it is read.
constexpr int kInputTextLength = kConfigTextSize - 1;

void FormatConnectionUrl(char* url, const char* serverAddress, const char* loginName,
                         const char* password, const char* callSign)
{
    // Without a login name the password is not sent, whatever it holds.
    if (loginName[0] != '\0')
        std::snprintf(url, kConnectionUrlSize, "teamspeak://%.*s?Loginname=%.*s?Password=%.*s?Nickname=%.*s",
                      kInputTextLength, serverAddress, kInputTextLength, loginName,
                      kInputTextLength, password, kInputTextLength, callSign);
    else
        std::snprintf(url, kConnectionUrlSize, "teamspeak://%.*s?Nickname=%.*s", kInputTextLength,
                      serverAddress, kInputTextLength, callSign);
}

}  // namespace

int32_t DisconnectVoiceClient()
{
    if (VoiceClientBinding.Library == nullptr || VoiceClientBinding.Disconnect == nullptr)
        return -1;
    int32_t result = 0;
    for (int attempt = 0; attempt < kDisconnectAttempts; ++attempt) {
        result = VoiceClientBinding.Disconnect();
        if (result == 0)
            return 0;
        Sleep(kVoiceClientPauseMilliseconds);
    }
    return result;
}

int32_t CheckServerInfo()
{
    if (VoiceClientBinding.GetServerInfo == nullptr)
        return -1;
    int32_t result = 0;
    for (int attempt = 0; attempt < kServerInfoAttempts; ++attempt) {
        ServerInfoRecord serverInfo;  // only the call's result counts
        result = VoiceClientBinding.GetServerInfo(&serverInfo);
        if (result == 0)
            return 0;
        Sleep(kVoiceClientPauseMilliseconds);
    }
    return result;
}

int32_t ConnectToServer(const char* serverAddress, const char* loginName, const char* password,
                        const char* callSign)
{
    if (VoiceClientBinding.Connect == nullptr)
        return -1;
    char url[kConnectionUrlSize];
    FormatConnectionUrl(url, serverAddress, loginName, password, callSign);
    // Its result is not examined: the server check below decides.
    VoiceClientBinding.Connect(url);
    if (CheckServerInfo() != 0) {
        SetLastErrorText("%s", "Check");
        return -1;
    }
    return 0;
}
