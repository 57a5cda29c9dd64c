/*
 * Plays the registry, library loading and Sleep from the state in FakeWin32, logging the calls in
 * one sequence with a counter for each kind. A test resets the state, plants keys, libraries or
 * failures, runs the code and then reads the log and the counters. A successful RegOpenKeyExA
 * allocates the key handle and RegCloseKey frees it, so OpenKeysLeft returns to zero once each
 * opened key has been closed.
 */
#include "tests/native/fakes/FakeWin32.h"

#include <algorithm>
#include <cstring>

FakeWindows FakeWin32;

struct FakeKeyHandle {
    std::string Path;
};

struct FakeModuleHandle {
    std::string Name;
};

void ResetFakeWin32()
{
    FakeWin32 = FakeWindows();
}

void SetFakeRegistryText(const std::string& path, const std::string& name, const std::string& text)
{
    FakeRegistryValue value;
    value.Type = REG_SZ;
    value.Data.assign(text.begin(), text.end());
    // The terminator is part of the stored data, so "abc" has a size of 4 bytes.
    value.Data.push_back(0);
    FakeWin32.RegistryKeys[path][name] = value;
}

int CountFakeCalls(const std::string& prefix)
{
    return static_cast<int>(std::count_if(FakeWin32.Calls.begin(), FakeWin32.Calls.end(),
        [&](const std::string& call) { return call.compare(0, prefix.size(), prefix) == 0; }));
}

LONG RegOpenKeyExA(HKEY root, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    // Counted and logged before the checks, so failed attempts show up too.
    ++FakeWin32.OpenCount;
    FakeWin32.Calls.push_back(std::string("RegOpenKeyExA ") + subKey + " " + std::to_string(access));
    if (root != HKEY_CURRENT_USER || options != 0)
        return 87;  // ERROR_INVALID_PARAMETER
    if (FakeWin32.OpenFailure != ERROR_SUCCESS)
        return FakeWin32.OpenFailure;
    if (FakeWin32.RegistryKeys.count(subKey) == 0)
        return ERROR_FILE_NOT_FOUND;
    *result = new FakeKeyHandle{subKey};
    ++FakeWin32.OpenKeysLeft;
    return ERROR_SUCCESS;
}

static LONG PlayScriptedRead(const FakeScriptedRead& read, LPDWORD type, LPBYTE data, LPDWORD byteCount)
{
    if (read.StoresType && type)
        *type = read.Type;
    // The copy has to come before the count is overwritten, because *byteCount still holds the
    // size of the caller's buffer here. The scripted ByteCount may differ from the number of bytes
    // copied.
    if (data && byteCount && !read.Bytes.empty())
        std::memcpy(data, read.Bytes.data(), std::min<size_t>(read.Bytes.size(), *byteCount));
    if (byteCount)
        *byteCount = read.ByteCount;
    return read.Result;
}

static bool IsTextType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The unscripted read does what Wine's RegQueryValueExA was seen to do:
// - a missing value: ERROR_FILE_NOT_FOUND, REG_NONE in the type field, count and buffer untouched;
// - a value larger than the buffer: ERROR_MORE_DATA, its type and size, buffer untouched;
// - a text value stored without terminator: its bytes and count, and a NUL
//   after them, not counted, when the buffer has room; other types get none;
// - a value of no bytes: count 0, buffer untouched.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD byteCount)
{
    ++FakeWin32.QueryCount;
    FakeWin32.Calls.push_back(std::string("RegQueryValueExA ") + valueName + " " +
                              std::to_string(byteCount ? *byteCount : 0));
    if (reserved != nullptr)
        return 87;
    // Found by value name alone, whatever key is open, and not used up: the same outcome is played
    // on each read.
    auto scripted = FakeWin32.ScriptedReads.find(valueName);
    if (scripted != FakeWin32.ScriptedReads.end())
        return PlayScriptedRead(scripted->second, type, data, byteCount);

    auto& values = FakeWin32.RegistryKeys[key->Path];
    auto found = values.find(valueName);
    if (found == values.end()) {
        if (type)
            *type = REG_NONE;
        return ERROR_FILE_NOT_FOUND;
    }
    const FakeRegistryValue& value = found->second;
    if (type)
        *type = value.Type;
    DWORD size = static_cast<DWORD>(value.Data.size());
    // A value exactly as large as the buffer still fits. Three bytes of unterminated text in a
    // buffer of 3 are copied as they are; in a buffer of 4 they also get a NUL at data[3], while
    // the count stays 3.
    if (size > *byteCount) {
        *byteCount = size;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, value.Data.data(), size);
    if (IsTextType(value.Type) && size > 0 && size < *byteCount && value.Data[size - 1] != 0)
        data[size] = 0;
    *byteCount = size;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    ++FakeWin32.CloseCount;
    --FakeWin32.OpenKeysLeft;
    // Logged before the delete, since the path belongs to the handle.
    FakeWin32.Calls.push_back("RegCloseKey " + key->Path);
    delete key;
    return ERROR_SUCCESS;
}

HMODULE LoadLibraryA(LPCSTR fileName)
{
    ++FakeWin32.LoadCount;
    FakeWin32.Calls.push_back(std::string("LoadLibraryA ") + fileName);
    if (FakeWin32.Libraries.count(fileName) == 0)
        return nullptr;
    // Handles live for the process, as a library the module never frees would.
    static std::map<std::string, FakeModuleHandle> handles;
    // Adding entries to a std::map does not move the others, so the returned address stays valid,
    // and loading a name twice gives the same handle.
    FakeModuleHandle& handle = handles[fileName];
    handle.Name = fileName;
    return &handle;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    ++FakeWin32.LookupCount;
    FakeWin32.Calls.push_back(std::string("GetProcAddress ") + procName);
    // Looked up again by name on each call, so a library removed from the table after loading
    // gives null.
    auto library = FakeWin32.Libraries.find(module->Name);
    if (library == FakeWin32.Libraries.end())
        return nullptr;
    auto entry = library->second.EntryPoints.find(procName);
    return entry == library->second.EntryPoints.end() ? nullptr : entry->second;
}

void Sleep(DWORD milliseconds)
{
    ++FakeWin32.SleepCount;
    FakeWin32.SleptMilliseconds += milliseconds;
    FakeWin32.Calls.push_back("Sleep " + std::to_string(milliseconds));
}
