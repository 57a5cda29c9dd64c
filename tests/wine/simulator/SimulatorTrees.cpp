/*
 * Builds a small simulator tree on disk, deletes such trees, turns a tree into one text, and reads
 * or clears the SimulatorFolder value in the user's registry. MakeSimulator creates each folder
 * through MakeFolders before it writes files there. DeleteTree and TreeSnapshot both recurse over
 * FolderNames and ask IsFolder whether to descend. The results of the folder and delete calls are
 * not passed on to the caller.
 */
#include "tests/wine/simulator/SimulatorTrees.h"

#include <shlobj.h>

#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/WideFiles.h"

const char* const PlainPanel =
    "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Radio Stack\r\n\r\n"
    "[Window00]\r\nsize_mm=1024,768\r\ngauge00=Trainer!Airspeed, 20, 30, 80, 80\r\n\r\n"
    "[Window01]\r\nsize_mm=340,290\r\ngauge00=Radios!Com1, 0, 0, 340, 60\r\n";

namespace {

bool IsFolder(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // count as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void MakeFolders(const std::wstring& folder)
{
    // Starting at index 3 skips the drive root: for C:\a\b the loop creates C:\a and the last call
    // C:\a\b. For a folder that already exists the call just fails, which is ignored.
    for (size_t at = folder.find(L'\\', 3); at != std::wstring::npos; at = folder.find(L'\\', at + 1))
        CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
}

void DeleteTree(const std::wstring& folder)
{
    for (const std::wstring& name : FolderNames(folder)) {
        std::wstring path = folder + L"\\" + name;
        if (IsFolder(path))
            DeleteTree(path);
        else
            DeleteFileW(path.c_str());
    }
    // RemoveDirectoryW removes only an empty folder, so the contents have to go first.
    RemoveDirectoryW(folder.c_str());
}

void MakeSimulator(const std::wstring& folder, const std::wstring& aircraftFolder, const std::wstring& aircraft)
{
    MakeFolders(folder + L"\\Gauges");
    WriteFileBytes(folder + L"\\simulator.exe", "MZ not really a program");
    std::wstring plane = folder + L"\\" + aircraftFolder + L"\\" + aircraft;
    MakeFolders(plane + L"\\panel");
    WriteFileBytes(plane + L"\\aircraft.cfg", "[fltsim.0]\r\ntitle=" + Utf8(aircraft) + "\r\npanel=\r\n");
    WriteFileBytes(plane + L"\\panel\\panel.cfg", PlainPanel);
}

std::string TreeSnapshot(const std::wstring& folder)
{
    std::string text;
    for (const std::wstring& name : FolderNames(folder)) {
        std::wstring path = folder + L"\\" + name;
        if (IsFolder(path))
            text += Utf8(path) + "\\\n" + TreeSnapshot(path);
        else
            text += Utf8(path) + " = " + ReadFileBytes(path) + "\n";
    }
    return text;
}

std::wstring RememberedFolderValue()
{
    wchar_t value[4096] = L"";
    // RegGetValueW takes the size in bytes, not characters: 8192 with the two-byte wchar_t of
    // Windows.
    DWORD bytes = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Kestrune", L"SimulatorFolder", RRF_RT_REG_SZ, nullptr, value,
                     &bytes) != ERROR_SUCCESS)
        return L"";
    return value;
}

void ForgetRememberedFolder()
{
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrune", L"SimulatorFolder");
}

std::wstring KnownFolder(int csidl)
{
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}
