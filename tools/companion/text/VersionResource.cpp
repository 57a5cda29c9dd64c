// The version a program states in its version resource, the one Windows shows in
// the file's properties (cmake/ProgramVersion.rc.in makes it from project()).
// Read from the program's own image with kernel32 alone: version.dll would be
// one more library loaded for every --version.
#include "tools/companion/text/Version.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

const char* const kNoVersionResource = "(no version resource)";
// VS_VERSIONINFO: three WORDs, the key "VS_VERSION_INFO" and its NUL, then the
// fixed part on the next 32-bit boundary.
const size_t kFixedInfoOffset = (3 * sizeof(WORD) + sizeof L"VS_VERSION_INFO" + 3) & ~size_t{3};
const DWORD kFixedInfoSignature = 0xFEEF04BD;

bool ReadFixedInfo(VS_FIXEDFILEINFO* info)
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16) /* RT_VERSION */);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const unsigned char* bytes = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
    if (!bytes || SizeofResource(nullptr, found) < kFixedInfoOffset + sizeof *info)
        return false;
    std::memcpy(info, bytes + kFixedInfoOffset, sizeof *info);
    return info->dwSignature == kFixedInfoSignature;
}

}  // namespace

const char* KestruneVersion()
{
    static char version[32] = "";
    if (version[0] == '\0') {
        VS_FIXEDFILEINFO info;
        if (ReadFixedInfo(&info))
            std::snprintf(version, sizeof version, "%u.%u.%u", static_cast<unsigned>(HIWORD(info.dwFileVersionMS)),
                          static_cast<unsigned>(LOWORD(info.dwFileVersionMS)),
                          static_cast<unsigned>(HIWORD(info.dwFileVersionLS)));
        else
            std::snprintf(version, sizeof version, "%s", kNoVersionResource);
    }
    return version;
}
