// The channel table as the module finds it, read with the plain registry API.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct StoredValue {
    LONG Result;
    DWORD Type;
    DWORD Count;
    std::string Bytes;  // exactly Count bytes, terminator included
};

StoredValue QueryStoredValue(const std::string& key, const char* name);

// The number of values of the entry's key, or -1 when there is no such key.
long StoredValueCount(const std::string& key);

// Every value of every given entry, with type and bytes, as one text to compare.
std::string SnapshotEntries(const std::vector<std::string>& keys);

// Removes an entry left over from an earlier run.
void DeleteEntry(const std::string& key);

// A sub-key below the entry, as another program might leave one; false on failure.
bool CreateEntrySubKey(const std::string& key, const std::string& subKey);
void DeleteEntrySubKey(const std::string& key, const std::string& subKey);
