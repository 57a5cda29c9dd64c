/*
 * Keeps a LiveSnapshot current through repeated polls. StartLiveWatch resets the watch, and
 * PollLiveWatch lists the processes when that is due, then reads the block on every call. The
 * listing decides which file's block is open; the frequency in the block decides which channel
 * entry is looked up.
 */
#include "tools/companion/live/LiveWatch.h"

#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/channels/RegistryStore.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/companion/live/ModuleHolders.h"

namespace {

std::wstring PathToWatch(const LiveWatch& watch)
{
    const ModuleSighting& sighting = watch.Snapshot.Sighting;
    switch (SightingCaseOf(sighting)) {
    case SightingLoaded: return watch.AskedPath;
    // Without FollowLoadedCopy another copy is reported but its block is not read.
    case SightingOtherCopy: return watch.FollowLoadedCopy ? MainHolder(sighting)->ModulePath : L"";
    case SightingNone: break;
    }
    return L"";
}

std::string FirstMessage(const Outcome& outcome)
{
    return outcome.Messages.empty() ? "" : outcome.Messages.front().Text;
}

void ListProcesses(LiveWatch* watch, unsigned long now)
{
    LiveSnapshot& snapshot = watch->Snapshot;
    snapshot.ListProblem = FirstMessage(FindModuleHolders(watch->AskedPath, &snapshot.Sighting));
    watch->Listed = true;
    watch->ListedAt = now;
    std::wstring path = PathToWatch(*watch);
    // A block already open on the right file is kept; a changed path, or an earlier failure to
    // open, leads to a new try at each listing.
    if (path != watch->Block.Path() || (!path.empty() && !watch->Block.IsOpen())) {
        watch->Block.Close();
        snapshot.OpenProblem = path.empty() ? "" : FirstMessage(watch->Block.Open(path));
    }
    // Taken from the block, not from the path wanted: after a failed Open it is empty.
    snapshot.WatchedPath = watch->Block.IsOpen() ? watch->Block.Path() : L"";
}

}  // namespace

LiveEntry LookUpLiveEntry(const std::string& key)
{
    LiveEntry entry;
    entry.Key = key;
    const AnsiText channelKey(key);  // a key the gauge makes is ASCII, the same in the code page
    // Returns with Found false and no Problem, which is how a missing entry differs from one that
    // cannot be read.
    if (key.empty() || !ChannelEntryExists(channelKey))
        return entry;
    ChannelEntry stored;
    entry.Problem = ReadChannelEntry(channelKey, &stored);
    entry.Found = entry.Problem.empty();
    if (entry.Found)
        entry.Summary = ChannelEntrySummary(stored);
    return entry;
}

void StartLiveWatch(const std::wstring& modulePath, bool followLoadedCopy, LiveWatch* watch)
{
    StopLiveWatch(watch);
    watch->AskedPath = modulePath;
    watch->FollowLoadedCopy = followLoadedCopy;
    watch->Listed = false;
    watch->Snapshot = LiveSnapshot();
}

void PollLiveWatch(LiveWatch* watch, unsigned long now, bool forceListing)
{
    // The unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x100 is
    // 0x200, 512 milliseconds.
    bool listNow = forceListing || !watch->Listed || now - watch->ListedAt >= ProcessListMilliseconds;
    if (listNow)
        ListProcesses(watch, now);
    LiveSnapshot& snapshot = watch->Snapshot;
    snapshot.FieldsRead = watch->Block.IsOpen();
    snapshot.Fields = watch->Block.Read();
    std::string key = snapshot.FieldsRead ? LiveChannelKey(snapshot.Fields) : "";
    // The table is read again only for a new key or with a listing, so an edited entry shows at
    // the next listing at the latest.
    if (listNow || key != snapshot.Entry.Key)
        snapshot.Entry = LookUpLiveEntry(key);
}

void StopLiveWatch(LiveWatch* watch)
{
    watch->Block.Close();
    // With the path empty and FieldsRead false, LiveStateKnown no longer accepts the old fields;
    // the sighting and the entry stay.
    watch->Snapshot.WatchedPath.clear();
    watch->Snapshot.FieldsRead = false;
}
