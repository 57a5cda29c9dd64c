// Where the channel table lives and the names of an entry's work keys, shared
// by the registry store and the whole-entry writer.
#pragma once

#include <string>

#include "tools/companion/text/AnsiText.h"

std::string EntryPath(const std::string& key);

// A write builds the new entry under KEY.kestrune-new, moves the old one to
// KEY.kestrune-old and renames the new one to KEY. The module never asks for
// these names: they are no channel keys.
extern const char* const StagedEntrySuffix;
extern const char* const RetiredEntrySuffix;

// The entry a work key belongs to, or empty for an entry's own key.
std::string EntryOfWorkKey(const std::string& name, const char* suffix);

// A key as messages show it: they are UTF-8, the registry's names are ANSI.
std::string ShownKey(const AnsiText& key);
std::string ShownKey(const std::string& name);  // a name as the registry lists it
