// One Kestrune writer at a time for a thing that several programs may write (a
// file, the channel table): a named mutex, so that a writer that is killed
// releases it at once. Another program's writer waits a little, then is refused.
#pragma once

#include <string>

class WriterLock {
public:
    // Waits up to waitMilliseconds for the lock named after what is written.
    WriterLock(const std::wstring& lockName, unsigned waitMilliseconds);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    bool Held() const { return held_; }
    // Held, and the writer before us died holding it: its work may be half done.
    bool TakenFromDeadWriter() const { return abandoned_; }
    // Why it is not held, UTF-8; empty when held.
    const std::string& Reason() const { return reason_; }

private:
    void* mutex_ = nullptr;
    bool held_ = false;
    bool abandoned_ = false;
    std::string reason_;
};

// How long a second writer waits for the first before it is refused.
const unsigned WriterWaitMilliseconds = 10000;

// The lock's name for a file: the same for every spelling of its full path.
std::wstring FileLockName(const std::wstring& path);

// The lock's name for the channel table.
extern const wchar_t* const ChannelTableLockName;
