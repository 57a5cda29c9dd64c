// The new file of a whole-file write: beside its target, named for this writer
// alone, and deleted when its handle closes (also when the writer is killed)
// until Commit makes it the target.
#pragma once

#include <string>

class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Creates the file beside target. ownerOnly: only the user may open it.
    // Returns the reason, empty on success.
    std::string Create(const std::wstring& target, bool ownerOnly);
    // Writes all bytes and flushes them to the disk.
    std::string Write(const std::string& bytes);
    // Replaces the target by this file, in one rename.
    std::string Commit();

private:
    void* handle_ = nullptr;
    std::wstring target_;
    std::wstring path_;
    bool markedForDeletion_ = false;
    bool committed_ = false;
};
