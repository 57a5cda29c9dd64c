// The loaded module as the host's other parts see it.
#pragma once

#include <cstdint>
#include <string>

// Address of the gauge header named `gaugeName` in the Linkage gauge table.
bool FindGaugeHeader(const char* gaugeName, uintptr_t& header, std::string& error);
