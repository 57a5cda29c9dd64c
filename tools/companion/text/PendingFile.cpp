#include "tools/companion/text/PendingFile.h"

#include <windows.h>
#include <sddl.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TestPause.h"

namespace {

// Windows' WriteFile takes at most this many bytes at a time, comfortably.
const DWORD kWriteChunk = 1 << 20;

std::string LastError()
{
    return SystemMessage(GetLastError());
}

// The process and a count: no other writer, here or in another program, uses the name.
std::wstring UniqueNewPath(const std::wstring& target)
{
    static std::atomic<unsigned> written{0};
    wchar_t writer[48];
    swprintf(writer, sizeof writer / sizeof writer[0], L".%lu-%u", GetCurrentProcessId(), ++written);
    return target + writer + NewFileSuffix;
}

// A protected DACL that lets only the user's own account in.
class OwnerOnlySecurity {
public:
    ~OwnerOnlySecurity()
    {
        if (descriptor_ != nullptr)
            LocalFree(descriptor_);
    }
    SECURITY_ATTRIBUTES* Make()
    {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return nullptr;
        std::vector<BYTE> user(256);
        DWORD size = 0;
        bool known = GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size);
        CloseHandle(token);
        LPWSTR sid = nullptr;
        if (!known || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid))
            return nullptr;
        std::wstring sddl = std::wstring(L"D:P(A;;FA;;;") + sid + L")";
        LocalFree(sid);
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor_,
                                                                  nullptr))
            return nullptr;
        attributes_ = SECURITY_ATTRIBUTES{sizeof attributes_, descriptor_, FALSE};
        return &attributes_;
    }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_ = {};
};

bool SetDeleteOnClose(HANDLE file, bool deleteIt)
{
    FILE_DISPOSITION_INFO disposition = {static_cast<BOOLEAN>(deleteIt ? TRUE : FALSE)};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

PendingFile::~PendingFile()
{
    if (handle_ != nullptr)
        CloseHandle(static_cast<HANDLE>(handle_));
    if (handle_ != nullptr && !committed_ && !markedForDeletion_)
        DeleteFileW(path_.c_str());
}

std::string PendingFile::Create(const std::wstring& target, bool ownerOnly)
{
    target_ = target;
    OwnerOnlySecurity security;
    SECURITY_ATTRIBUTES* attributes = nullptr;
    if (ownerOnly && (attributes = security.Make()) == nullptr)
        return "cannot make a file that only you can read: " + LastError();
    std::wstring path = UniqueNewPath(target);
    PauseForTestAt("file-create");
    // A file of this name can only be left from a dead writer whose process id this one has now.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, attributes, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return LastError();
    handle_ = file;
    path_ = path;
    // Marked at once, so that no moment of a killed writer leaves the file behind.
    // Where the file system cannot (a device), the file is deleted by name instead.
    markedForDeletion_ = SetDeleteOnClose(file, true);
    return "";
}

std::string PendingFile::Write(const std::string& bytes)
{
    HANDLE file = static_cast<HANDLE>(handle_);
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

std::string PendingFile::Commit()
{
    HANDLE file = static_cast<HANDLE>(handle_);
    std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + target_.size() * sizeof(wchar_t));
    FILE_RENAME_INFO* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(target_.size() * sizeof(wchar_t));
    std::copy(target_.begin(), target_.end(), rename->FileName);
    if (markedForDeletion_ && !SetDeleteOnClose(file, false))
        return LastError();
    if (SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size()))) {
        committed_ = true;
        return "";
    }
    std::string reason = LastError();
    if (markedForDeletion_)
        SetDeleteOnClose(file, true);
    return reason;
}
