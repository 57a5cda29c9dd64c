#include "tools/companion/text/SafeFile.h"

#include <windows.h>

#include <algorithm>

#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SystemMessage.h"

const wchar_t* const NewFileSuffix = L".kestrune-new";

namespace {

// Windows' WriteFile takes at most this many bytes at a time, comfortably.
const DWORD kWriteChunk = 1 << 20;

bool IsReadOnly(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::string LastError()
{
    return SystemMessage(GetLastError());
}

std::string ReadOpened(HANDLE file, size_t maxBytes, std::string* bytes)
{
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size))
        return LastError();
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        return "it is " + std::to_string(size.QuadPart) + " bytes long; the limit is " + std::to_string(maxBytes) +
               " bytes";
    std::string content(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < content.size()) {
        DWORD got = 0;
        DWORD want = static_cast<DWORD>(std::min<size_t>(content.size() - done, kWriteChunk));
        if (!ReadFile(file, &content[done], want, &got, nullptr))
            return LastError();
        if (got == 0)
            return "it ended after " + std::to_string(done) + " bytes while being read";
        done += got;
    }
    *bytes = content;
    return "";
}

// One fixed name beside the target: a file left by a write that was cut off
// (power loss) is taken over by the next write instead of piling up, and a
// second writer at the same time finds it open without sharing and is refused.
std::wstring NewFilePath(const std::wstring& path)
{
    return path + NewFileSuffix;
}

std::string WriteAll(HANDLE file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kWriteChunk));
        if (!WriteFile(file, bytes.data() + done, want, &written, nullptr))
            return LastError();
        if (written == 0)
            return "nothing more could be written";
        done += written;
    }
    return FlushFileBuffers(file) ? "" : LastError();
}

std::string WriteNewFile(const std::wstring& newPath, const std::string& bytes)
{
    HANDLE file = CreateFileW(newPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return LastError();
    std::string reason = WriteAll(file, bytes);
    if (!CloseHandle(file) && reason.empty())
        reason = LastError();
    return reason;
}

}  // namespace

std::string ReadWholeFile(const std::wstring& path, size_t maxBytes, std::string* bytes)
{
    if (IsExistingFolder(path))
        return "it is a folder";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return LastError();
    std::string reason = ReadOpened(file, maxBytes, bytes);
    CloseHandle(file);
    return reason;
}

std::string WriteWholeFile(const std::wstring& path, const std::string& bytes, bool* replaced,
                           const std::wstring& backupPath)
{
    *replaced = false;
    if (IsExistingFolder(path))
        return "it is a folder";
    // Windows refuses to replace a read-only file, Wine does not: refuse on both.
    if (IsReadOnly(path))
        return "it is marked read-only";
    bool existed = PathExists(path);
    if (existed && !backupPath.empty() && !CopyFileW(path.c_str(), backupPath.c_str(), FALSE))
        return "cannot keep a copy of the old file: " + LastError();
    std::wstring newPath = NewFilePath(path);
    std::string reason = WriteNewFile(newPath, bytes);
    if (reason.empty() &&
        !MoveFileExW(newPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        reason = LastError();
    if (!reason.empty()) {
        DeleteFileW(newPath.c_str());
        return reason;
    }
    *replaced = existed;
    return "";
}
