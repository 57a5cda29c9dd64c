// Owners of Windows handles, the way std::unique_ptr owns memory: one owner,
// moved, never copied, and the handle closed in its destructor, so that every
// road out of a function closes what it opened.
#pragma once

#include <windows.h>

template <typename Kind>
class Owned {
public:
    typedef typename Kind::Handle Handle;

    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    ~Owned() { Close(); }
    Owned(Owned&& other) noexcept : handle_(other.Release()) {}
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other) {
            Close();
            handle_ = other.Release();
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle Get() const { return handle_; }
    bool Valid() const { return Kind::Valid(handle_); }

    // For a call that hands out a handle through a pointer; what was held is closed first.
    Handle* Receive()
    {
        Close();
        return &handle_;
    }

    // Gives up ownership without closing.
    Handle Release()
    {
        Handle handle = handle_;
        handle_ = Kind::Empty();
        return handle;
    }

    void Close()
    {
        if (Valid())
            Kind::Close(handle_);
        handle_ = Kind::Empty();
    }

private:
    Handle handle_ = Kind::Empty();
};

// Processes, threads, jobs, pipes, files, mutexes, events: CloseHandle. Some
// calls fail with nullptr, CreateFileW with INVALID_HANDLE_VALUE; neither is held.
struct KernelHandleKind {
    typedef HANDLE Handle;
    static Handle Empty() { return nullptr; }
    static bool Valid(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) { CloseHandle(handle); }
};

struct RegistryKeyKind {
    typedef HKEY Handle;
    static Handle Empty() { return nullptr; }
    static bool Valid(Handle handle) { return handle != nullptr; }
    static void Close(Handle handle) { RegCloseKey(handle); }
};

// FindFirstFileW's search.
struct FileSearchKind {
    typedef HANDLE Handle;
    static Handle Empty() { return INVALID_HANDLE_VALUE; }
    static bool Valid(Handle handle) { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
    static void Close(Handle handle) { FindClose(handle); }
};

typedef Owned<KernelHandleKind> OwnedHandle;
typedef Owned<RegistryKeyKind> OwnedKey;
typedef Owned<FileSearchKind> OwnedSearch;
