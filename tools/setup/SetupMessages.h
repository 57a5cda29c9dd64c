// Message boxes of Kestrune Setup, all under the program's name.
#pragma once

#include <windows.h>

#include <string>

#include "tools/companion/channels/EntryOperations.h"
#include "tools/companion/channels/TableFileOperations.h"

// The texts are UTF-8, as the core's messages are.
void ShowRefusal(HWND owner, const std::string& message);
void ShowWarning(HWND owner, const std::string& message);
void ShowInformation(HWND owner, const std::string& message);

// What a core operation said: its refusals in one box, or its warnings, and,
// with reportResults, what it did. True when it succeeded.
bool ShowOperationOutcome(HWND owner, const Outcome& result, bool reportResults);

// True when the user answers Yes; No is the default button.
bool AskYesNo(HWND owner, const std::string& question);

// IDYES, IDNO or IDCANCEL.
int AskYesNoCancel(HWND owner, const std::string& question);
