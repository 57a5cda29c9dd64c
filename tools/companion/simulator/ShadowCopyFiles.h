// Shadow copies on disk: the VirtualStore copy that Windows keeps of a file
// for this user, and how it differs from the real file.
#pragma once

#include <string>
#include <vector>

struct ShadowCopyFile {
    std::wstring Path;       // empty when Windows would not virtualise the file
    bool Exists = false;
    std::string Difference;  // UTF-8, empty when it holds the real file's bytes
};

// Program Files (32- and 64-bit) and the Windows folder.
std::vector<std::wstring> VirtualisedFolders();

ShadowCopyFile FindShadowCopy(const std::wstring& path);
