// The channel table's operations on one entry, by its key: what each face of
// the channel table does. Keys and values come in as the user typed them (wide
// text); they reach the registry in the ANSI code page or are refused.
#pragma once

#include <string>

#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/outcome/Outcome.h"

// The values the user typed for an entry; Given says which were given.
struct TypedEntry {
    std::wstring Key;
    bool Given[ChannelFieldCount];
    std::wstring Values[ChannelFieldCount];
};

// Writes the entry with the given values; the others are empty. Replaces the
// values of an entry that is there.
Outcome AddChannelEntry(const TypedEntry& typed);

// Changes only the given values of an existing entry; the others, passwords
// included, stay as they are. Without such an entry it says, in `face`'s
// words, how to write one.
Outcome SetChannelValues(const TypedEntry& typed, CompanionFace face);

// Removes an entry; refuses one that holds sub-keys, which this tool never writes.
Outcome RemoveChannelKey(const std::wstring& key);

// What removing the entry KEY (ANSI, as listed) means in the simulator, for the question a
// window asks first: the frequencies that then find no channel, or that none ever reached it.
std::string RemovalConsequence(const AnsiText& key);

// One line per entry, or one block for an entry, passwords masked unless shown.
Outcome ListChannelTable(bool showPasswords);
Outcome ShowChannelEntry(const std::wstring& key, bool showPasswords);

// The entry's key in the ANSI code page, or the refusal naming the character (field FieldKey).
Outcome KeyInCodePage(const std::wstring& key, AnsiText* ansi);

// The entry as it would be written, or the first refusal with its field: the
// conversion's own words for a value the code page cannot hold, else the
// rules'. What AddChannelEntry refuses, before it adds its context.
Outcome EntryFromTyped(const TypedEntry& typed, ChannelEntry* entry);
