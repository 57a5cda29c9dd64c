// The list view of the main window: one line per channel table entry.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tools/setup/ChannelRows.h"

void SetUpChannelColumns(HWND list);

// Replaces the list's lines by the rows, selecting the one with selectKey.
void ShowChannelRows(HWND list, const std::vector<ChannelRow>& rows, const AnsiText& selectKey);

// The key of the selected line, empty when none is selected.
AnsiText SelectedChannelKey(HWND list);
