// The export through which any process sets the lamp.
#pragma once

#include <cstdint>

#include "winapi/WinApi.h"

extern "C" int32_t WINAPI SetKestrune(int32_t lampValue);
