/*
 * Takes a Toolhelp snapshot of the running processes, walks the modules of each and records those
 * named like the gauge module, with the program that loaded them and whether they are the file
 * asked about. Only a failure to list the processes makes the outcome fail; finding no holder is a
 * success with an empty list.
 */
#include "tools/companion/live/ModuleHolders.h"

#include <windows.h>
#include <tlhelp32.h>

#include "tools/companion/panel-config/GaugeModuleImage.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SystemMessage.h"

namespace {

// Closes a Toolhelp snapshot or an opened file.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : Handle(handle) {}
    ~OwnedHandle()
    {
        if (IsValid())
            CloseHandle(Handle);
    }
    // A copy would close the same handle twice.
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    // Toolhelp and CreateFileW report failure with INVALID_HANDLE_VALUE, so a test for null alone
    // would let it through.
    bool IsValid() const { return Handle != nullptr && Handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return Handle; }

private:
    HANDLE Handle;
};

// A file index is unique only within its volume, so all three parts are compared.
struct FileIdentity {
    DWORD Volume;
    DWORD IndexHigh;
    DWORD IndexLow;
};

bool IdentityOf(const std::wstring& path, FileIdentity* identity)
{
    // Access 0 asks for attributes only, and all sharing is allowed, so a process that has the
    // file in use need not block this open.
    OwnedHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information;
    if (!file.IsValid() || !GetFileInformationByHandle(file.Get(), &information))
        return false;
    *identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    return true;
}

bool SameNameIgnoringCase(const std::wstring& left, const std::wstring& right)
{
    return CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

// The program file is the snapshot's first module; a process whose modules
// cannot be read (a system process, one that is ending) is left out.
void AddHolderOf(DWORD processId, const std::wstring& askedPath, ModuleSighting* sighting)
{
    OwnedHandle modules(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    if (!modules.IsValid())
        return;
    MODULEENTRY32W entry;
    // Module32FirstW fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    std::wstring program;
    for (BOOL more = Module32FirstW(modules.Get(), &entry); more; more = Module32NextW(modules.Get(), &entry)) {
        // Set before the name test, or the first module's path would be lost when its name does
        // not match.
        if (program.empty())
            program = entry.szExePath;
        if (!SameNameIgnoringCase(entry.szModule, GaugeModuleFileName))
            continue;
        ModuleHolder holder;
        holder.ProcessId = processId;
        holder.ProgramPath = program;
        holder.ModulePath = entry.szExePath;
        holder.SameFile = IsSameFile(holder.ModulePath, askedPath);
        sighting->Holders.push_back(holder);
    }
}

}  // namespace

bool IsSameFile(const std::wstring& left, const std::wstring& right)
{
    // The spelling is compared first: it needs no open file and settles equal paths even when the
    // file is missing. Different spellings, such as two hard links, need the identity; if either
    // cannot be opened, they count as different.
    if (SameNameIgnoringCase(FullPath(left), FullPath(right)))
        return true;
    FileIdentity one, other;
    return IdentityOf(left, &one) && IdentityOf(right, &other) && one.Volume == other.Volume &&
           one.IndexHigh == other.IndexHigh && one.IndexLow == other.IndexLow;
}

Outcome FindModuleHolders(const std::wstring& askedPath, ModuleSighting* sighting)
{
    sighting->AskedPath = askedPath;
    sighting->Holders.clear();
    OwnedHandle processes(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    Outcome outcome;
    if (!processes.IsValid()) {
        outcome.Status = OutcomeFailed;
        outcome.Add(MessageRefusal, "the running processes cannot be listed: " + SystemMessage(GetLastError()));
        return outcome;
    }
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    const DWORD self = GetCurrentProcessId();
    // For a module snapshot, process 0 means the calling process, so without the second test this
    // program could be listed after all.
    for (BOOL more = Process32FirstW(processes.Get(), &entry); more; more = Process32NextW(processes.Get(), &entry))
        if (entry.th32ProcessID != self && entry.th32ProcessID != 0)
            AddHolderOf(entry.th32ProcessID, askedPath, sighting);
    return outcome;
}
