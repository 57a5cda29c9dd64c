// The dialog that adds or edits one channel entry: every value passes the
// core's rules before anything is written.
#pragma once

#include <windows.h>

#include <string>

// An empty key adds a new entry. Returns the key written, empty when nothing was.
std::string RunEntryDialog(HWND owner, const std::string& key);

// Adds a new entry with `newKey` filled in to begin with (the frequency Live shows).
std::string RunEntryDialogFor(HWND owner, const std::string& newKey);
