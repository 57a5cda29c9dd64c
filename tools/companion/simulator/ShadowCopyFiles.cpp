/*
 * Looks on disk for the shadow copy of a file and compares the two. The path is worked out first
 * from this user's folders, then the copy is tested for existence, and only then are both files
 * read whole, up to a shared size limit.
 */
#include "tools/companion/simulator/ShadowCopyFiles.h"

#include <windows.h>
#include <shlobj.h>

#include "tools/companion/simulator/ShadowCopy.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SafeFile.h"

namespace {

// Far more than a panel configuration or a module ever is.
const size_t kLargestCompared = 64 * 1024 * 1024;

}  // namespace

std::vector<std::wstring> VirtualisedFolders()
{
    std::vector<std::wstring> folders;
    for (int csidl : {CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86, CSIDL_WINDOWS}) {
        std::wstring folder = KnownFolderPath(csidl);
        // A folder that Windows does not report is left out of the list.
        if (!folder.empty())
            folders.push_back(folder);
    }
    return folders;
}

ShadowCopyFile FindShadowCopy(const std::wstring& path)
{
    ShadowCopyFile shadow;
    const std::wstring full = FullPath(path);
    shadow.Path = ShadowCopyPath(full, KnownFolderPath(CSIDL_LOCAL_APPDATA), VirtualisedFolders());
    // Path stays set when no copy exists; Exists is what tells whether there is one.
    shadow.Exists = !shadow.Path.empty() && IsExistingFile(shadow.Path);
    if (!shadow.Exists)
        return shadow;
    std::string shadowBytes, realBytes;
    std::string reason = ReadWholeFile(shadow.Path, kLargestCompared, &shadowBytes);
    if (!reason.empty()) {
        // The copy still counts as existing, so the caller warns of it and gives this reason in
        // place of a comparison.
        shadow.Difference = "it cannot be read: " + reason;
        return shadow;
    }
    bool realExists = IsExistingFile(full) && ReadWholeFile(full, kLargestCompared, &realBytes).empty();
    shadow.Difference = ShadowDifference(shadowBytes, realBytes, realExists);
    return shadow;
}
