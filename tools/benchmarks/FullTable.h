// The channel table as full as it gets, for the benchmarks that time the
// programs against it: every one of the 1,898 keys from 118.00 to 136.97,
// with values of a typical entry. Written and removed through the core.
#pragma once

#include <cstdio>
#include <string>

#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/channels/RegistryStore.h"

const int kFullTableLowestKey = 11800, kFullTableHighestKey = 13697;  // in hundredths of a MHz
const int kFullTableEntries = kFullTableHighestKey - kFullTableLowestKey + 1;

inline std::string FullTableKey(int hundredths)
{
    char key[8];
    std::snprintf(key, sizeof key, "%03d.%02d", hundredths / 100, hundredths % 100);
    return key;
}

inline ChannelEntry FullTableEntry(const std::string& key)
{
    // ASCII: the same bytes in the code page.
    ChannelEntry entry;
    entry.Key = AnsiText(key);
    entry.Values[FieldIpAddress] = AnsiText("voice-" + key + ".example.org");
    entry.Values[FieldPort] = AnsiText("8767");
    entry.Values[FieldLoginName] = AnsiText("pilot");
    entry.Values[FieldPassword] = AnsiText("secret");
    entry.Values[FieldCallSign] = AnsiText("KST 123");
    entry.Values[FieldChannelName] = AnsiText("Channel " + key);
    return entry;
}

// Every key written, each as `entryFor` makes it; false with `error` at the first that fails.
template <typename EntryFor>
bool FillFullTable(EntryFor entryFor, std::string& error)
{
    for (int number = kFullTableLowestKey; number <= kFullTableHighestKey; ++number) {
        bool replaced = false;
        error = WriteChannelEntry(entryFor(FullTableKey(number)), &replaced);
        if (!error.empty())
            return false;
    }
    return true;
}

inline void EmptyFullTable()
{
    for (int number = kFullTableLowestKey; number <= kFullTableHighestKey; ++number)
        RemoveChannelEntry(AnsiText(FullTableKey(number)));
}
