// Writes of one entry that the module and every companion program see wholly
// as before or wholly as after, whenever the writer is interrupted.
//
// The registry has no transaction that works under Wine (its transacted key
// functions are not implemented there), but renaming a key is one step. So the
// new values are written under a key of their own, complete, and that key then
// takes the entry's name; in between, the entry's key holds the old values or
// is missing for a moment, never a mix. A writer that was killed leaves its work
// keys behind; the next companion program to start finishes or undoes its work.
#pragma once

#include <string>

#include "tools/companion/channels/ChannelEntry.h"

// Writes all seven values as REG_SZ with their terminators, as one step; the
// entry's other values and sub-keys are kept. Returns an error text, empty on success.
std::string WriteWholeEntry(const ChannelEntry& entry, bool* replaced);

// Deletes the entry's key. Returns an error text, empty on success.
std::string RemoveWholeEntry(const AnsiText& key);

// Finishes (when the new values were complete) or undoes (when not) every write
// that a killed writer left. Every companion program that touches the table
// calls it when it starts. Returns an error text, empty on success.
std::string FinishInterruptedEntryWrites();
