// The dialog that adds or edits one channel entry: every value passes the
// core's rules before anything is written.
#pragma once

#include <windows.h>

#include "tools/companion/text/AnsiText.h"

// An empty key adds a new entry. Returns the key written, empty when nothing was.
AnsiText RunEntryDialog(HWND owner, const AnsiText& key);

// Adds a new entry with `newKey` filled in to begin with (the frequency Live shows).
AnsiText RunEntryDialogFor(HWND owner, const AnsiText& newKey);
