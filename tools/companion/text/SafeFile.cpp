/*
 * Reading takes a file in one piece after checking its size, and writing replaces it in one step.
 * A write takes the file's lock, checks that the target may be replaced, keeps a copy if asked,
 * fills a PendingFile beside the target and commits it. Only after that are the new files that
 * LeftOverNewFiles reports deleted, still under the lock. An empty reason means success
 * throughout, so each step runs only if the one before it returned none.
 */
#include "tools/companion/text/SafeFile.h"

#include <windows.h>

#include <algorithm>

#include "tools/companion/text/Handles.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/PendingFile.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TestPause.h"
#include "tools/companion/text/WriterLock.h"

// PendingFile ends its names with this and LeftOverNewFiles searches for it, so both must use the
// same text.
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
    // Call this straight after the failed call: another Windows call in between may overwrite the
    // error code.
    return SystemMessage(GetLastError());
}

std::string ReadOpened(HANDLE file, size_t maxBytes, std::string* bytes)
{
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size))
        return LastError();
    // Checked before the string is allocated; it also ensures that the 64-bit size fits in size_t
    // for the cast below.
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        return "it is " + std::to_string(size.QuadPart) + " bytes long; the limit is " + std::to_string(maxBytes) +
               " bytes";
    std::string content(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    // A file of 2.5 MiB takes at least three reads: 1, 1 and 0.5 MiB. An empty file skips the loop
    // and succeeds with empty content.
    while (done < content.size()) {
        DWORD got = 0;
        DWORD want = static_cast<DWORD>(std::min<size_t>(content.size() - done, kWriteChunk));
        if (!ReadFile(file, &content[done], want, &got, nullptr))
            return LastError();
        // Without this check, a file that became shorter after its size was taken would keep the
        // loop running for ever.
        if (got == 0)
            return "it ended after " + std::to_string(done) + " bytes while being read";
        done += got;
    }
    *bytes = content;
    return "";
}

// Another writer, not a Kestrune one, may have changed the file since it was read.
std::string CheckUnchanged(const std::wstring& path, const std::string& readBefore)
{
    std::string now;
    // The old size serves as the limit, so a file that has grown is refused before it is read. A
    // file that is gone or cannot be read counts as changed too.
    if (!PathExists(path) || !ReadWholeFile(path, readBefore.size(), &now).empty() || now != readBefore)
        return "it changed since it was read (another program wrote it); nothing written, read it again and retry";
    return "";
}

bool EndsWith(const std::wstring& text, const std::wstring& ending)
{
    // The size test comes first because the subtraction would wrap round for a text shorter than
    // the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string WriteLocked(const std::wstring& path, const std::string& bytes, bool* replaced,
                        const FileWriteOptions& options)
{
    // Windows refuses to replace a read-only file, Wine does not: refuse on both.
    if (IsReadOnly(path))
        return "it is marked read-only";
    if (options.ReadBefore != nullptr) {
        std::string changed = CheckUnchanged(path, *options.ReadBefore);
        if (!changed.empty())
            return changed;
    }
    bool existed = PathExists(path);
    // FALSE lets the copy overwrite an earlier backup. If the copy fails, the write stops before a
    // new file exists.
    if (existed && !options.BackupPath.empty() && !CopyFileW(path.c_str(), options.BackupPath.c_str(), FALSE))
        return "cannot keep a copy of the old file: " + LastError();
    // On an early return the destructor gets rid of the new file. Commit must come after Write,
    // which has flushed the bytes, so that the target's name never goes to a half-written file.
    PendingFile pending;
    std::string reason = pending.Create(path, options.OwnerOnly);
    if (reason.empty())
        reason = pending.Write(bytes);
    if (reason.empty()) {
        PauseForTestAt("file-written");
        reason = pending.Commit();
    }
    if (!reason.empty())
        return reason;
    *replaced = existed;
    return "";
}

}  // namespace

std::string ReadWholeFile(const std::wstring& path, size_t maxBytes, std::string* bytes)
{
    if (IsExistingFolder(path))
        return "it is a folder";
    // Sharing for writing lets the file be read while another program has it open to write.
    OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid())
        return LastError();
    return ReadOpened(file.Get(), maxBytes, bytes);
}

std::string WriteWholeFile(const std::wstring& path, const std::string& bytes, bool* replaced,
                           const FileWriteOptions& options)
{
    *replaced = false;
    if (IsExistingFolder(path))
        return "it is a folder";
    // The lock object lives until the function returns, so the clean-up at the end is covered as
    // well.
    WriterLock lock(FileLockName(path), WriterWaitMilliseconds);
    if (!lock.Held())
        return lock.Reason();
    std::string reason = WriteLocked(path, bytes, replaced, options);
    if (!reason.empty())
        return reason;
    // The target is already replaced here, so a left-over file that cannot be deleted does not
    // turn the write into a failure.
    PauseForTestAt("file-replaced");
    // No other Kestrune writer of this file is at work: what is left is from writers that were cut off.
    for (const std::wstring& leftOver : LeftOverNewFiles(path))
        DeleteFileW(leftOver.c_str());
    return "";
}

std::string WriteWholeFile(const std::wstring& path, const std::string& bytes, bool* replaced,
                           const std::wstring& backupPath)
{
    FileWriteOptions options;
    options.BackupPath = backupPath;
    return WriteWholeFile(path, bytes, replaced, options);
}

std::vector<std::wstring> LeftOverNewFiles(const std::wstring& path)
{
    std::vector<std::wstring> found;
    std::wstring folder = FolderOf(FullPath(path));
    WIN32_FIND_DATAW data;
    // The pattern is wider than needed: for panel.cfg it also finds panel.cfg2.kestrune-new, which
    // the loop sorts out.
    OwnedSearch search(FindFirstFileW((FullPath(path) + L"*" + NewFileSuffix).c_str(), &data));
    if (!search.Valid())
        return found;
    std::wstring name = FullPath(path).substr(folder.size() + 1);
    do {
        std::wstring candidate = data.cFileName;
        // "panel.cfg.1234-1.kestrune-new" and "panel.cfg.kestrune-new", not "panel.cfg2.kestrune-new".
        bool ours = candidate.size() > name.size() && candidate.compare(0, name.size(), name) == 0 &&
                    candidate[name.size()] == L'.' && EndsWith(candidate, NewFileSuffix);
        if (ours && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            found.push_back(JoinPath(folder, candidate));
    } while (FindNextFileW(search.Get(), &data));
    return found;
}
