/*
 * Learns whether folders can be written by creating a short-lived file in each, and tells which
 * account runs the process and whether it is elevated. CheckFoldersWritable stops at the first
 * folder whose probe fails with an error that IsAccessRefusal recognises. The account and
 * elevation queries are independent of it and need no earlier call.
 */
#include "tools/companion/simulator/WriteAccess.h"

#include <windows.h>

#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// The probe's name is the safe writer's kind, so a probe left by a power cut is recognised.
const wchar_t* const kProbeName = L"kestrune-write-test.kestrune-new";

// The error of creating a file in the folder; the file goes when it is closed.
DWORD CreateError(const std::wstring& folder)
{
    // CREATE_ALWAYS replaces a probe left from before, where CREATE_NEW would fail because the
    // name exists.
    HANDLE probe = CreateFileW(JoinPath(folder, kProbeName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return GetLastError();
    CloseHandle(probe);
    return ERROR_SUCCESS;
}

}  // namespace

bool IsAccessRefusal(unsigned long error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT || error == ERROR_PRIVILEGE_NOT_HELD;
}

Outcome CheckFoldersWritable(const std::vector<std::wstring>& folders, CompanionFace face)
{
    Outcome outcome;
    for (const std::wstring& folder : folders) {
        // No probe can be made in a folder that does not exist yet, so it is passed over.
        if (!IsExistingFolder(folder))
            continue;
        DWORD error = CreateError(folder);
        // Passes both a successful probe (ERROR_SUCCESS) and failures of another kind, such as a
        // full disk.
        if (!IsAccessRefusal(error))
            continue;
        outcome.Refuse("refused, nothing written: this program may not write in " + WideToUtf8(folder) + " (" +
                       SystemMessage(error) + "): " + FaceActionText(ActionRunAsAdministrator, face));
        return outcome;
    }
    return outcome;
}

namespace {

bool UserAccountControlOn()
{
    DWORD enabled = 0, size = sizeof enabled;
    // A value that is absent or cannot be read counts as off, and RunsElevated then answers false.
    return RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                        L"EnableLUA", RRF_RT_REG_DWORD, nullptr, &enabled, &size) == ERROR_SUCCESS &&
           enabled != 0;
}

}  // namespace

std::string AccountName()
{
    wchar_t name[256 + 1] = L"";
    DWORD length = 256 + 1;
    return GetUserNameW(name, &length) ? WideToUtf8(name) : "this account";
}

bool RunsElevated()
{
    if (!UserAccountControlOn())
        return false;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    // If the token cannot be queried, the answer is likewise false.
    bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                    elevation.TokenIsElevated != 0;
    CloseHandle(token);
    return elevated;
}
