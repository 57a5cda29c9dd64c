// What a face polls while it shows the live state: who has Kestrune.gau
// loaded, and the shared block of the one watched, mapped only while another
// process holds it. Listing the processes costs far more than reading the
// block, so it runs at most every ProcessListMilliseconds.
//
//   LiveWatch watch;
//   StartLiveWatch(modulePath, followLoadedCopy, &watch);
//   for (;;) { PollLiveWatch(&watch, GetTickCount()); ...watch.Snapshot...; Sleep(interval); }
#pragma once

#include <string>

#include "tools/companion/live/LiveBlock.h"
#include "tools/companion/live/LiveSnapshot.h"

const unsigned long ProcessListMilliseconds = 2000;
const unsigned long DefaultLiveIntervalMilliseconds = 250;

struct LiveWatch {
    std::wstring AskedPath;
    bool FollowLoadedCopy = false;  // watch another Kestrune.gau when only that one is loaded
    bool Listed = false;
    unsigned long ListedAt = 0;
    LiveBlock Block;
    LiveSnapshot Snapshot;
};

void StartLiveWatch(const std::wstring& modulePath, bool followLoadedCopy, LiveWatch* watch);

// Reads the block; lists the processes (and reads the live key's entry again)
// when ProcessListMilliseconds have passed since the last listing, or `forceListing`.
void PollLiveWatch(LiveWatch* watch, unsigned long now, bool forceListing = false);

// Releases the module.
void StopLiveWatch(LiveWatch* watch);

// The entry for `key` as the channel table holds it now.
LiveEntry LookUpLiveEntry(const std::string& key);
