#pragma once

#include <cstdint>

// A ChannelKey such as "123.45": six characters and a terminator.
constexpr int kChannelKeyBufferSize = 16;

// Makes the key for SharedPanelState.LastFrequency into keyBuffer (at least
// 7 bytes). 0 on success; -1 when the frequency has no key, buffer untouched.
int32_t FrequencyToChannelKey(char* keyBuffer);
