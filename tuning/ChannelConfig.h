#pragma once

#include <cstdint>

// Every registry value and every ChannelConfig text is held in 64 bytes.
constexpr int kConfigTextSize = 64;

// Reads the channel table entry of one ChannelKey into six 64-byte buffers.
// 0 when all six were written; -1 with a tagged LastErrorText, outputs untouched.
int32_t ReadChannelConfig(const char* channelKey, char* serverAddress, char* loginName,
                          char* password, char* callSign, char* channelName,
                          char* channelPassword);
