#include "tools/companion/channels/WholeEntries.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tools/companion/channels/RegistryTable.h"
#include "tools/companion/text/Handles.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TestPause.h"
#include "tools/companion/text/TextEncoding.h"
#include "tuning/ChannelTableLocation.h"
#include "tools/companion/text/WriterLock.h"

namespace {

// Present under a staged key only while its new values are complete and the
// swap has not begun; taken out before the staged key takes the entry's name.
const char* const kStagedCompleteValue = "KestruneStagedComplete";

std::string Staged(const std::string& key)
{
    return key + StagedEntrySuffix;
}

std::string Retired(const std::string& key)
{
    return key + RetiredEntrySuffix;
}

bool Exists(HKEY table, const std::string& name)
{
    OwnedKey key;
    return RegOpenKeyExA(table, name.c_str(), 0, KEY_QUERY_VALUE, key.Receive()) == ERROR_SUCCESS;
}

LONG DeleteTree(HKEY table, const std::string& name)
{
    LONG result = RegDeleteTreeA(table, name.c_str());
    return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

LONG Rename(HKEY table, const std::string& from, const std::string& to)
{
    return RegRenameKey(table, AnsiToWide(AnsiText(from)).c_str(), AnsiToWide(AnsiText(to)).c_str());
}

std::string Failed(const std::string& what, LONG result)
{
    return what + ": " + SystemMessage(result);
}

std::string WriteValues(HKEY staged, const ChannelEntry& entry)
{
    for (int field = 0; field < ChannelFieldCount; ++field) {
        const std::string& value = entry.Values[field].Bytes();
        // The count includes the terminator, so the module's read keeps every character.
        LONG result = RegSetValueExA(staged, ChannelFieldName(field), 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>(value.size() + 1));
        if (result != ERROR_SUCCESS)
            return Failed(std::string("cannot write ") + ChannelFieldName(field), result);
        PauseForTestAt("entry-value");
    }
    DWORD complete = 1;
    LONG result = RegSetValueExA(staged, kStagedCompleteValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&complete),
                                 sizeof complete);
    if (result != ERROR_SUCCESS)
        return Failed("cannot write the new values", result);
    PauseForTestAt("entry-staged");
    return "";
}

// The new entry under its staged key: a copy of the old one (its other values
// and sub-keys) with the seven values written over it.
std::string Stage(HKEY table, const ChannelEntry& entry, bool existed)
{
    std::string staged = Staged(entry.Key.Bytes());
    LONG result = DeleteTree(table, staged);
    OwnedKey stagedKey;
    if (result == ERROR_SUCCESS)
        result = RegCreateKeyExA(table, staged.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                 stagedKey.Receive(), nullptr);
    if (result != ERROR_SUCCESS)
        return Failed("cannot make the new values' key", result);
    if (existed) {
        OwnedKey old;
        result = RegOpenKeyExA(table, entry.Key.CString(), 0, KEY_READ, old.Receive());
        if (result == ERROR_SUCCESS)
            result = RegCopyTreeA(old.Get(), nullptr, stagedKey.Get());
        if (result != ERROR_SUCCESS)
            return Failed("cannot copy the entry's other values", result);
    }
    return WriteValues(stagedKey.Get(), entry);
}

std::string DropCompleteMark(HKEY table, const std::string& staged)
{
    OwnedKey key;
    LONG result = RegOpenKeyExA(table, staged.c_str(), 0, KEY_SET_VALUE, key.Receive());
    if (result == ERROR_SUCCESS)
        result = RegDeleteValueA(key.Get(), kStagedCompleteValue);
    return result == ERROR_SUCCESS ? "" : Failed("cannot finish the new values", result);
}

// The staged key takes the entry's name; the old key goes aside first and is
// deleted last. The module's open key keeps the old values until then.
std::string Swap(HKEY table, const std::string& key, bool existed)
{
    std::string error = DropCompleteMark(table, Staged(key));
    if (!error.empty())
        return error;
    if (existed) {
        LONG result = Rename(table, key, Retired(key));
        if (result != ERROR_SUCCESS)
            return Failed("cannot put the old values aside", result);
        PauseForTestAt("entry-retired");
    }
    LONG result = Rename(table, Staged(key), key);
    if (result != ERROR_SUCCESS) {
        if (existed)
            Rename(table, Retired(key), key);
        return Failed("cannot put the new values in place", result);
    }
    PauseForTestAt("entry-swapped");
    if (existed && (result = DeleteTree(table, Retired(key))) != ERROR_SUCCESS)
        return Failed("cannot delete the old values", result);
    return "";
}

bool IsMarkedComplete(HKEY table, const std::string& staged)
{
    OwnedKey key;
    return RegOpenKeyExA(table, staged.c_str(), 0, KEY_QUERY_VALUE, key.Receive()) == ERROR_SUCCESS &&
           RegQueryValueExA(key.Get(), kStagedCompleteValue, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::vector<std::string> SubKeys(HKEY table)
{
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof name;
        if (RegEnumKeyExA(table, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(std::string(name, length));
    }
    return names;
}

// A killed writer stopped between the two renames or before deleting the old
// values: the new values are complete, so the write is finished.
LONG FinishRetired(HKEY table, const std::string& key)
{
    if (!Exists(table, key)) {
        LONG result = Exists(table, Staged(key)) ? Rename(table, Staged(key), key) : Rename(table, Retired(key), key);
        if (result != ERROR_SUCCESS)
            return result;
    }
    return DeleteTree(table, Retired(key));
}

// A killed writer stopped while staging: finished when the new values were
// complete, else undone, which leaves the entry as it was.
std::string FinishStaged(HKEY table, const std::string& key)
{
    if (IsMarkedComplete(table, Staged(key)))
        return Swap(table, key, Exists(table, key));
    LONG result = DeleteTree(table, Staged(key));
    return result == ERROR_SUCCESS ? "" : Failed("cannot delete the unfinished new values", result);
}

// A work key's name is an entry's key and a suffix, so a table whose longest
// sub-key name is shorter than the shortest of those holds none. Asking costs
// one question where walking a full table costs thousands, at every start.
bool MayHoldWorkKeys(HKEY table)
{
    DWORD longestName = 0;  // in UTF-16 units; a key has at least one
    if (RegQueryInfoKeyW(table, nullptr, nullptr, nullptr, nullptr, &longestName, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return true;
    const size_t shortestWorkKey = 1 + std::min(std::strlen(StagedEntrySuffix), std::strlen(RetiredEntrySuffix));
    return longestName >= shortestWorkKey;
}

std::string Recover(HKEY table)
{
    for (const std::string& name : SubKeys(table)) {
        std::string key = EntryOfWorkKey(name, RetiredEntrySuffix);
        LONG result = key.empty() ? ERROR_SUCCESS : FinishRetired(table, key);
        if (result != ERROR_SUCCESS)
            return "entry " + ShownKey(key) + ": " + Failed("cannot finish an interrupted write", result);
    }
    for (const std::string& name : SubKeys(table)) {
        std::string key = EntryOfWorkKey(name, StagedEntrySuffix);
        std::string error = key.empty() ? "" : FinishStaged(table, key);
        if (!error.empty())
            return "entry " + ShownKey(key) + ": " + error;
    }
    return "";
}

std::string OpenTable(OwnedKey* table)
{
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, kChannelTablePath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, table->Receive(), nullptr);
    return result == ERROR_SUCCESS ? "" : "cannot open the channel table: " + SystemMessage(result);
}

std::string LockReason(const WriterLock& lock)
{
    return "the channel table: " + lock.Reason();
}

// The table opened for the writer that holds the lock, a dead writer's work
// finished or undone first.
std::string OpenTableAsWriter(const WriterLock& lock, OwnedKey* table)
{
    if (!lock.Held())
        return LockReason(lock);
    std::string error = OpenTable(table);
    if (error.empty() && lock.TakenFromDeadWriter())
        error = Recover(table->Get());
    return error;
}

}  // namespace

std::string WriteWholeEntry(const ChannelEntry& entry, bool* replaced)
{
    WriterLock lock(ChannelTableLockName, WriterWaitMilliseconds);
    OwnedKey table;
    std::string error = OpenTableAsWriter(lock, &table);
    if (!error.empty())
        return error;
    bool existed = Exists(table.Get(), entry.Key.Bytes());
    error = Stage(table.Get(), entry, existed);
    if (error.empty())
        error = Swap(table.Get(), entry.Key.Bytes(), existed);
    if (!error.empty()) {
        DeleteTree(table.Get(), Staged(entry.Key.Bytes()));
        return "entry " + ShownKey(entry.Key) + ": " + error;
    }
    *replaced = existed;
    return "";
}

std::string RemoveWholeEntry(const AnsiText& key)
{
    WriterLock lock(ChannelTableLockName, WriterWaitMilliseconds);
    OwnedKey table;
    std::string error = OpenTableAsWriter(lock, &table);
    if (!error.empty())
        return error;
    LONG result = RegDeleteKeyA(table.Get(), key.CString());
    if (result == ERROR_FILE_NOT_FOUND)
        return "there is no entry " + ShownKey(key);
    if (result != ERROR_SUCCESS)
        return "cannot remove the entry " + ShownKey(key) + ": " + SystemMessage(result);
    return "";
}

std::string FinishInterruptedEntryWrites()
{
    WriterLock lock(ChannelTableLockName, WriterWaitMilliseconds);
    if (!lock.Held())
        return LockReason(lock);
    OwnedKey table;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, kChannelTablePath, 0, KEY_ALL_ACCESS, table.Receive());
    if (result == ERROR_FILE_NOT_FOUND)
        return "";
    if (result != ERROR_SUCCESS)
        return "cannot open the channel table: " + SystemMessage(result);
    return MayHoldWorkKeys(table.Get()) ? Recover(table.Get()) : "";
}
