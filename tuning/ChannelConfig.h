#pragma once

#include <cstdint>

#include "tuning/ChannelTableLocation.h"

// Reads the channel table entry of one ChannelKey into six 64-byte buffers.
// 0 when all six were written; -1 with a tagged LastErrorText, outputs untouched.
int32_t ReadChannelConfig(const char* channelKey, char* serverAddress, char* loginName,
                          char* password, char* callSign, char* channelName,
                          char* channelPassword);
