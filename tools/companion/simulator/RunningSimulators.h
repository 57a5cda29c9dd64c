// The folders of running processes that have Kestrune.gau loaded: the first
// place to look for the simulator.
#pragma once

#include <string>
#include <vector>

std::vector<std::wstring> RunningSimulatorFolders();
