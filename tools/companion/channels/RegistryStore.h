// The channel table in the current user's registry, where the module reads it.
// Keys and values are bytes in the ANSI code page (AnsiText); the error texts are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/channels/ChannelEntry.h"

// Writes all seven values as REG_SZ with their terminators; values of the key
// other than these seven are left alone. Returns an error text, empty on success.
std::string WriteChannelEntry(const ChannelEntry& entry, bool* replaced);

// Reads the seven values; the entry is written only when all seven could be
// read as texts. Returns an error text, empty on success.
std::string ReadChannelEntry(const AnsiText& key, ChannelEntry* entry);

bool ChannelEntryExists(const AnsiText& key);

// Deletes the entry's key. Returns an error text, empty on success.
std::string RemoveChannelEntry(const AnsiText& key);

// The names of all sub-keys of the table, sorted. Returns an error text, empty
// on success; a table that does not exist yet is empty.
std::string ListChannelKeys(std::vector<AnsiText>* keys);

// True for a name that addresses one sub-key of the table and nothing else.
bool IsEntryName(const AnsiText& key);
