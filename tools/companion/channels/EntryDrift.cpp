/*
 * Compares an entry read earlier with the one stored now, testing existence first, then
 * readability, then the values.
 */
#include "tools/companion/channels/EntryDrift.h"

#include "tools/companion/channels/RegistryStore.h"

EntryDrift EntryDriftSince(const ChannelEntry& opened, bool readable, ChannelEntry* now)
{
    now->Key = opened.Key;
    if (!ChannelEntryExists(opened.Key))
        return EntryRemovedMeanwhile;
    bool readNow = ReadChannelEntry(opened.Key, now).empty();
    if (readNow != readable)
        return EntryChangedMeanwhile;
    // An entry unreadable both times skips this loop and counts as unchanged.
    for (int field = 0; readNow && field < ChannelFieldCount; ++field)
        if (now->Values[field] != opened.Values[field])
            return EntryChangedMeanwhile;
    return EntryUnchanged;
}
