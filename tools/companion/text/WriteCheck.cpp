/*
 * Finds out in advance whether a file could be replaced, by trying the two things a replacement
 * needs. A file that is already there is opened for writing and closed again, with its content
 * untouched. Then a short-lived probe file is created beside the target, whether or not the target
 * exists. The first obstacle met becomes the answer.
 */
#include "tools/companion/text/WriteCheck.h"

#include <windows.h>

#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SystemMessage.h"

namespace {

const wchar_t* const kProbeSuffix = L".kestrune-probe";

// What an open for writing says of a file that is there; empty when it opens.
std::string ExistingFileProblem(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return "it is read-only";
    // OPEN_EXISTING neither creates nor truncates. Sharing everything keeps this open from failing
    // over what other programs were granted, so a sharing violation means that one of them denies
    // writing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return "";
    }
    DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_USER_MAPPED_FILE)
        return "it is in use: a program has it open or loaded (the simulator holds its Kestrune.gau while it "
               "runs); close that program and try again (" + SystemMessage(error) + ")";
    if (error == ERROR_ACCESS_DENIED)
        return SystemMessage(error) + ": this account may not write it, or a program has it loaded (the "
               "simulator holds its Kestrune.gau while it runs)";
    return SystemMessage(error);
}

// Whether the folder takes a new file, as the write beside the target needs.
std::string FolderProblem(const std::wstring& path)
{
    const std::wstring probe = path + kProbeSuffix;
    // CREATE_NEW fails rather than overwrite a file of the same name, and the delete-on-close flag
    // removes the probe even if this process dies.
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS)
            return "";  // a probe of another writer: the folder takes files
        return "its folder " + std::string(IsExistingFolder(FolderOf(path)) ? "takes no new file" : "is not there") +
               " (" + SystemMessage(error) + ")";
    }
    CloseHandle(file);
    return "";
}

}  // namespace

std::string WhyNotWritable(const std::wstring& path)
{
    if (IsExistingFolder(path))
        return "it is a folder";
    if (IsExistingFile(path)) {
        std::string problem = ExistingFileProblem(path);
        if (!problem.empty())
            return problem;
    }
    // An existing file that opens is not enough, because its replacement must first be created in
    // the same folder.
    return FolderProblem(path);
}
