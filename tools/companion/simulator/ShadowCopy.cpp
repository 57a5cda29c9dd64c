/*
 * Works out, from texts alone, where Windows would keep a shadow copy of a file and how two files'
 * bytes differ. Nothing here touches the disk: the caller supplies the folders and the contents.
 * The containment test decides whether a path is virtualised at all.
 */
#include "tools/companion/simulator/ShadowCopy.h"

#include <algorithm>

namespace {

const wchar_t kVirtualStore[] = L"\\VirtualStore";

wchar_t AsciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool HasDriveLetter(const std::wstring& path)
{
    return path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
}

std::wstring WithoutTrailingSlash(const std::wstring& folder)
{
    std::wstring text = folder;
    while (!text.empty() && (text.back() == L'\\' || text.back() == L'/'))
        text.pop_back();
    return text;
}

}  // namespace

// A matching prefix is not enough: C:\Program Files (x86)\Sim begins with C:\Program Files, but
// the next character is a blank and not a slash, so it lies outside.
bool IsInFolder(const std::wstring& path, const std::wstring& folderGiven)
{
    // The slash must go, or the test after the prefix would look one character too far.
    const std::wstring folder = WithoutTrailingSlash(folderGiven);
    if (folder.empty() || path.size() < folder.size())
        return false;
    for (size_t i = 0; i < folder.size(); ++i)
        if (AsciiLower(path[i]) != AsciiLower(folder[i]))
            return false;
    return path.size() == folder.size() || path[folder.size()] == L'\\' || path[folder.size()] == L'/';
}

std::wstring ShadowCopyPath(const std::wstring& fullPath, const std::wstring& localAppData,
                            const std::vector<std::wstring>& protectedFolders)
{
    if (!HasDriveLetter(fullPath) || localAppData.empty())
        return L"";
    bool virtualised = std::any_of(protectedFolders.begin(), protectedFolders.end(),
                                   [&](const std::wstring& folder) { return IsInFolder(fullPath, folder); });
    // substr(2) drops the drive and keeps the slash: C:\Windows\a.cfg becomes
    // VirtualStore\Windows\a.cfg below the local folder.
    return virtualised ? WithoutTrailingSlash(localAppData) + kVirtualStore + fullPath.substr(2) : L"";
}

std::string ShadowDifference(const std::string& shadow, const std::string& real, bool realExists)
{
    // Comes before the comparison, because an empty shadow would otherwise equal the empty text of
    // a real file that is not there.
    if (!realExists)
        return "it is " + std::to_string(shadow.size()) + " bytes, and the real file is not there";
    if (shadow == real)
        return "";
    size_t same = 0;
    while (same < shadow.size() && same < real.size() && shadow[same] == real[same])
        ++same;
    // Bytes are counted from 1: abcd against abXd differ from byte 3, and so do ab and abc, where
    // one ends early.
    return "it is " + std::to_string(shadow.size()) + " bytes, the real file " + std::to_string(real.size()) +
           "; they differ from byte " + std::to_string(same + 1);
}
