/*
 * Checks where the program was started from and words what the pilot should do about it. The
 * temporary folder is tested first, since files missing there are explained by the archive not
 * having been unzipped. Both problems end in the same advice.
 */
#include "tools/companion/simulator/ReleaseFolder.h"

#include <windows.h>

#include "tools/companion/simulator/ShadowCopy.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/TextEncoding.h"

const wchar_t* const ReleaseCompanionFiles[4] = {L"Kestrune.gau", L"kestrune-channels.exe", L"kestrune-install.exe",
                                                 L"kestrune-lamp.exe"};

namespace {

const char kUnzip[] = "unzip the whole archive into a folder of its own (C:\\Kestrune, say) and start Kestrune Setup "
                      "from there";

std::wstring TempFolder()
{
    wchar_t folder[MAX_PATH + 1] = L"";
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // GetTempPathW gives 0 on failure and the size it needs when the buffer is too small; both
    // become an empty text, and the caller then skips the temporary folder test.
    return length > 0 && length <= MAX_PATH ? FullPath(folder) : L"";
}

}  // namespace

std::string UnpackedReleaseProblem(const std::wstring& programPath)
{
    const std::wstring folder = FolderOf(FullPath(programPath));
    const std::wstring temp = TempFolder();
    if (!temp.empty() && IsInFolder(folder, temp))
        return "Kestrune Setup runs from " + WideToUtf8(folder) +
               ", a temporary folder that an archive program extracts to and may empty at any time: " + kUnzip + ".";
    // Gathers all the missing names, so that one message tells the whole story.
    std::string missing;
    for (const wchar_t* name : ReleaseCompanionFiles)
        if (!IsExistingFile(JoinPath(folder, name)))
            missing += (missing.empty() ? "" : ", ") + WideToUtf8(name);
    if (missing.empty())
        return "";
    return "Kestrune Setup has no " + missing + " beside it in " + WideToUtf8(folder) + ": " + kUnzip + ".";
}
