/*
 * Serialises writers across processes with a named mutex that is taken in the constructor and
 * released in the destructor. Callers derive the name from the file's path or use the fixed
 * channel table name, then ask Held() before they write. Failure is not thrown but kept as a text
 * in reason_.
 */
#include "tools/companion/text/WriterLock.h"

#include <windows.h>

#include <cwctype>

#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TestPause.h"

const wchar_t* const ChannelTableLockName = L"Local\\Kestrune-channel-table";

namespace {

// Mutex names may not hold backslashes and are limited in length: a hash of the
// path stands for it. Two paths with the same hash only wait for each other.
unsigned long long PathHash(const std::wstring& path)
{
    unsigned long long hash = 14695981039346656037ull;
    for (wchar_t character : path) {
        hash ^= static_cast<unsigned long long>(std::towupper(character));
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::wstring FileLockName(const std::wstring& path)
{
    // The prefix has 20 characters and the hash 16, so the name fits with room to spare.
    wchar_t name[64];
    swprintf(name, sizeof name / sizeof name[0], L"Local\\Kestrune-file-%016llx", PathHash(FullPath(path)));
    return name;
}

WriterLock::WriterLock(const std::wstring& lockName, unsigned waitMilliseconds)
{
    HANDLE mutex = CreateMutexW(nullptr, FALSE, lockName.c_str());
    if (mutex == nullptr) {
        reason_ = "cannot make the lock against other Kestrune writers: " + SystemMessage(GetLastError());
        return;
    }
    mutex_ = mutex;
    PauseForTestAt("lock-wait");
    DWORD waited = WaitForSingleObject(mutex, waitMilliseconds);
    // An abandoned mutex still passes to the waiting thread, so it counts as held and must be
    // released too.
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    abandoned_ = waited == WAIT_ABANDONED;
    if (waited == WAIT_TIMEOUT)
        reason_ = "another Kestrune program is writing it and did not finish within " +
                  std::to_string(waitMilliseconds / 1000) + " s; nothing written, try again when it has finished";
    else if (!held_)
        reason_ = "cannot take the lock against other Kestrune writers: " + SystemMessage(GetLastError());
}

WriterLock::~WriterLock()
{
    // Only the thread that took a mutex can release it, so the object must be destroyed on the
    // thread that made it.
    if (held_)
        ReleaseMutex(static_cast<HANDLE>(mutex_));
    if (mutex_ != nullptr)
        CloseHandle(static_cast<HANDLE>(mutex_));
}
