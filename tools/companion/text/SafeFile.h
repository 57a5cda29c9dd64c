// Whole files by wide path: read all of a file or refuse, and write a file so
// that a failure (a full disk, say) never leaves less than the old file.
// Reasons are UTF-8 texts without the path, for "cannot read PATH: REASON".
#pragma once

#include <string>
#include <vector>

// Reads the whole file. Refuses a folder, a missing file and a file larger
// than maxBytes before reading any of it; a read error is a refusal too.
// Returns the reason, empty on success (then *bytes holds the file exactly).
std::string ReadWholeFile(const std::wstring& path, size_t maxBytes, std::string* bytes);

// New files beside a target end so: "table.txt.<writer>.kestrune-new" now, and
// "table.txt.kestrune-new" from earlier versions.
extern const wchar_t* const NewFileSuffix;

struct FileWriteOptions {
    // When not empty and a file is there, a copy of the old file is kept here first.
    std::wstring BackupPath;
    // When given, the write is refused unless the file still holds exactly these
    // bytes: nobody changed it since the caller read it.
    const std::string* ReadBefore = nullptr;
    // Only the user may open the new file (it holds passwords as plain text).
    bool OwnerOnly = false;
};

// Writes bytes as the whole file at path, holding the file's writer lock: into
// a new file beside it with a name no other writer uses, which is deleted
// when its handle closes (so a killed writer leaves nothing) until it replaces
// the target. On any failure the old file is untouched. A read-only target is
// refused. *replaced tells whether a file was there. A successful write removes
// what earlier writes of the file left (LeftOverNewFiles).
// Returns the reason, empty on success.
std::string WriteWholeFile(const std::wstring& path, const std::string& bytes, bool* replaced,
                           const FileWriteOptions& options);
std::string WriteWholeFile(const std::wstring& path, const std::string& bytes, bool* replaced,
                           const std::wstring& backupPath = L"");

// New files beside path that writes which were cut off left behind, in full.
std::vector<std::wstring> LeftOverNewFiles(const std::wstring& path);
