// Windows' file virtualisation: a program without a manifest that writes
// under Program Files or the Windows folder without the rights to is given a
// copy under %LOCALAPPDATA%\VirtualStore\ (the path without its drive), and
// such programs read that shadow copy before the real file.
#pragma once

#include <string>
#include <vector>

// The shadow copy's path for a full path, or empty when Windows does not
// virtualise that path (it lies under none of the protected folders).
std::wstring ShadowCopyPath(const std::wstring& fullPath, const std::wstring& localAppData,
                            const std::vector<std::wstring>& protectedFolders);

// Whether path is folder or lies below it, ignoring ASCII case.
bool IsInFolder(const std::wstring& path, const std::wstring& folder);

// How a shadow copy differs from the real file (UTF-8), e.g. "it is 120 bytes,
// the real file 98; they differ from byte 41"; "" when both hold the same bytes.
std::string ShadowDifference(const std::string& shadow, const std::string& real, bool realExists);
