// The voice client's remote-control library, bound at run time, and the five
// operations the module builds on it.
#pragma once

#include <cstdint>

#include "winapi/WinApi.h"

// 52 bytes filled by tsrGetChannelInfoByID for one channel id.
struct ChannelInfoRecord {
    int32_t Leading[5];    // bytes 0-19: cleared once per scan, never read
    char ChannelName[32];  // bytes 20-51: terminated only by the library's good will
};
static_assert(sizeof(ChannelInfoRecord) == 52, "ChannelInfoRecord is 52 bytes");

// 484 bytes the library may fill; only the call's result counts.
struct ServerInfoRecord {
    BYTE Opaque[484];
};

typedef int32_t (WINAPI *TsrConnectEntry)(const char* url);
typedef int32_t (WINAPI *TsrSwitchChannelIdEntry)(int32_t channelId, const char* channelPassword);
typedef int32_t (WINAPI *TsrGetChannelInfoByIdEntry)(int32_t channelId, ChannelInfoRecord* record,
                                                      void* unused1, void* unused2);
typedef int32_t (WINAPI *TsrDisconnectEntry)();
typedef int32_t (WINAPI *TsrGetServerInfoEntry)(ServerInfoRecord* record);

// One per process; filled only by BindVoiceClient and never released.
// Fields are in lookup order.
struct VoiceClientBindingRecord {
    HMODULE Library;
    TsrConnectEntry Connect;
    FARPROC SwitchChannelName;        // must exist; never called
    TsrSwitchChannelIdEntry SwitchChannelId;
    TsrGetChannelInfoByIdEntry GetChannelInfoById;
    FARPROC GetChannels;              // must exist; never called
    FARPROC SendTextMessage;          // must exist; never called
    FARPROC GetLastError;             // must exist; never called
    TsrDisconnectEntry Disconnect;
    TsrGetServerInfoEntry GetServerInfo;
};

extern VoiceClientBindingRecord VoiceClientBinding;

// Every pause after a failed attempt.
constexpr DWORD kVoiceClientPauseMilliseconds = 500;

int32_t BindVoiceClient();
int32_t DisconnectVoiceClient();
int32_t CheckServerInfo();
int32_t ConnectToServer(const char* serverAddress, const char* loginName, const char* password,
                        const char* callSign);
int32_t SwitchToChannel(const char* channelName, const char* channelPassword);
