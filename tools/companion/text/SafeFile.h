// Whole files by wide path: read all of a file or refuse, and write a file so
// that a failure (a full disk, say) never leaves less than the old file.
// Reasons are UTF-8 texts without the path, for "cannot read PATH: REASON".
#pragma once

#include <string>

// Reads the whole file. Refuses a folder, a missing file and a file larger
// than maxBytes before reading any of it; a read error is a refusal too.
// Returns the reason, empty on success (then *bytes holds the file exactly).
std::string ReadWholeFile(const std::wstring& path, size_t maxBytes, std::string* bytes);

// The new file beside the target while it is written: "table.txt.kestrune-new".
extern const wchar_t* const NewFileSuffix;

// Writes bytes as the whole file at path: into a new file beside it, flushed,
// which then replaces the target (MoveFileExW, replace existing, write
// through). On any failure the old file is untouched and the new one removed.
// A read-only target is refused. *replaced tells whether a file was there. When backupPath is not empty and a
// file was there, a copy of the old file is kept at backupPath first.
// Returns the reason, empty on success.
std::string WriteWholeFile(const std::wstring& path, const std::string& bytes, bool* replaced,
                           const std::wstring& backupPath = L"");
