// Whether an entry changed since a face read it (another program may write the
// table meanwhile), so that the face can ask before it writes over that change.
#pragma once

#include <string>

#include "tools/companion/channels/ChannelEntry.h"

enum EntryDrift {
    EntryUnchanged,
    EntryChangedMeanwhile,  // its values are not those read
    EntryRemovedMeanwhile   // it is gone
};

// `opened` as read then (readable: it could be read); *now receives the entry as it is.
EntryDrift EntryDriftSince(const ChannelEntry& opened, bool readable, ChannelEntry* now);
