/*
 * Looks for folders laid out like a simulator, and keeps the last one given in the current user's
 * registry. SimulatorToUse is the way in: a given folder is checked and remembered, while an empty
 * one goes through SimulatorSearchRoots, FindSimulators and ChooseSimulator. IsSimulatorFolder is
 * the one test for given, remembered and found folders; running ones are listed as reported.
 * FindSimulators adds candidates in order of precedence, because a folder listed once is not
 * listed again under a later source.
 */
#include "tools/companion/simulator/SimulatorSearch.h"

#include <windows.h>
#include <shlobj.h>

#include "tools/companion/simulator/RunningSimulators.h"
#include "tools/companion/text/Handles.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"

const wchar_t* const KestruneSettingsKey = L"Software\\Kestrune";
const wchar_t* const RememberedSimulatorValue = L"SimulatorFolder";

namespace {

const wchar_t* const kGauges = L"Gauges";
const wchar_t* const kAircraftFolders[] = {L"Aircraft", L"SimObjects\\Airplanes"};
// Levels below a root: with 2, C:\Games\Sim is found from C:\, but C:\Games\Old\Sim is not.
const int kSearchDepth = 2;
// A folder path in the registry: far more than MAX_PATH, as Windows allows.
const DWORD kFolderValueChars = 32768;

// The pattern also matches a folder named like a program, so the loop goes on until it meets an
// entry that is a file. A folder that cannot be listed counts as holding none.
bool HasProgramFile(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    OwnedSearch search(FindFirstFileW(JoinPath(folder, L"*.exe").c_str(), &found));
    if (!search.Valid())
        return false;
    bool file = false;
    do
        file = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    while (!file && FindNextFileW(search.Get(), &found));
    return file;
}

// A folder that cannot be opened gives an empty list, so the walk passes over it instead of
// stopping.
std::vector<std::wstring> SubFolders(const std::wstring& folder)
{
    std::vector<std::wstring> folders;
    WIN32_FIND_DATAW found;
    OwnedSearch search(FindFirstFileW(JoinPath(folder, L"*").c_str(), &found));
    if (!search.Valid())
        return folders;
    do {
        std::wstring name = found.cFileName;
        // Links can loop, and a simulator is neither a hidden nor a system folder
        // (the recycle bin, System Volume Information): a real folder, seen.
        const DWORD skipped = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & skipped) &&
            name != L"." && name != L"..")
            folders.push_back(JoinPath(folder, name));
    } while (FindNextFileW(search.Get(), &found));
    return folders;
}

std::wstring WindowsFolder()
{
    wchar_t path[MAX_PATH] = L"";
    UINT length = GetWindowsDirectoryW(path, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more means that path holds no usable text.
    return length > 0 && length < MAX_PATH ? path : L"";
}

// The Windows folder holds tens of thousands of folders and never a simulator.
bool IsWindowsFolder(const std::wstring& folder)
{
    static const std::wstring windows = WindowsFolder();
    return !windows.empty() && CompareStringOrdinal(folder.c_str(), -1, windows.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Does not descend into a folder it has recognised as a simulator. The depth falls by one at each
// call, which ends the recursion.
void Search(const std::wstring& folder, int depth, SimulatorSearch* search)
{
    for (const std::wstring& below : SubFolders(folder)) {
        if (IsWindowsFolder(below))
            continue;
        if (IsSimulatorFolder(below))
            AddSimulatorCandidate(search, below, SimulatorFound);
        else if (depth > 1)
            Search(below, depth - 1, search);
    }
}

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = L"";
    DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? value : L"";
}

// Roots often coincide: in a 32-bit process both Program Files identifiers name the same folder.
// Dropping the repeat here saves walking it twice.
void AddRoot(std::vector<std::wstring>* roots, const std::wstring& root)
{
    if (root.empty() || !IsExistingFolder(root))
        return;
    for (const std::wstring& known : *roots)
        if (CompareStringOrdinal(known.c_str(), -1, root.c_str(), -1, TRUE) == CSTR_EQUAL)
            return;
    roots->push_back(root);
}

}  // namespace

bool IsSimulatorFolder(const std::wstring& folder)
{
    // The tests run from cheap to dear: the folder is listed for a program file only when both
    // kinds of subfolder are there.
    return IsExistingFolder(JoinPath(folder, kGauges)) && !AircraftFolders(folder).empty() && HasProgramFile(folder);
}

std::vector<std::wstring> AircraftFolders(const std::wstring& simulator)
{
    std::vector<std::wstring> folders;
    for (const wchar_t* name : kAircraftFolders)
        if (IsExistingFolder(JoinPath(simulator, name)))
            folders.push_back(JoinPath(simulator, name));
    return folders;
}

std::vector<std::wstring> SimulatorSearchRoots()
{
    std::vector<std::wstring> roots;
    AddRoot(&roots, KnownFolderPath(CSIDL_PROGRAM_FILES));
    AddRoot(&roots, KnownFolderPath(CSIDL_PROGRAM_FILESX86));
    // Names the 64-bit Program Files folder even in a 32-bit process, where the known folder gives
    // the x86 one.
    AddRoot(&roots, Environment(L"ProgramW6432"));
    wchar_t drives[512] = L"";
    DWORD length = GetLogicalDriveStringsW(512, drives);
    for (const wchar_t* drive = drives; length > 0 && length < 512 && *drive; drive += wcslen(drive) + 1)
        if (GetDriveTypeW(drive) == DRIVE_FIXED)
            AddRoot(&roots, drive);
    return roots;
}

SimulatorSearch FindSimulators(const std::vector<std::wstring>& roots)
{
    SimulatorSearch search;
    // Running folders go in first, so one that is also remembered or found keeps SimulatorRunning
    // as its source.
    for (const std::wstring& folder : RunningSimulatorFolders())
        AddSimulatorCandidate(&search, folder, SimulatorRunning);
    std::wstring remembered = RememberedSimulator();
    // With nothing remembered the else branch stores an empty string, so RememberedGone is filled
    // only by a folder that fails the test.
    if (!remembered.empty() && IsSimulatorFolder(remembered))
        AddSimulatorCandidate(&search, remembered, SimulatorRemembered);
    else
        search.RememberedGone = remembered;
    for (const std::wstring& root : roots) {
        search.Looked.push_back(root);
        // Search tests only what lies below the folder it is given, so the root itself is tested
        // here.
        if (IsSimulatorFolder(root))
            AddSimulatorCandidate(&search, root, SimulatorFound);
        // The walks overlap, and repeated folders are dropped as they are added. Program Files
        // still needs its own walk: a simulator in a maker's folder there is three levels below
        // C:\, one too deep for the drive's walk.
        Search(root, kSearchDepth, &search);
    }
    return search;
}

std::wstring RememberedSimulator()
{
    std::wstring value(kFolderValueChars, L'\0');
    // The registry call counts bytes, not characters: 32768 characters are 65536 bytes where
    // wchar_t has two.
    DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    DWORD type = 0;
    LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, KestruneSettingsKey, RememberedSimulatorValue,
                                  RRF_RT_REG_SZ, &type, &value[0], &bytes);
    // A missing key, a value of another type and one too long for the buffer all read as nothing
    // remembered.
    if (status != ERROR_SUCCESS)
        return L"";
    // Cuts the buffer down to the text before the terminator; otherwise the string would keep all
    // its 32768 characters, zeros included.
    value.resize(wcsnlen(value.c_str(), value.size()));
    return value;
}

Outcome RememberSimulator(const std::wstring& folder)
{
    OwnedKey key;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, KestruneSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                     key.Receive(), nullptr);
    // The size is in bytes and includes the terminating zero, as REG_SZ data should.
    if (status == ERROR_SUCCESS)
        status = RegSetValueExW(key.Get(), RememberedSimulatorValue, 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(folder.c_str()),
                                static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    Outcome outcome;
    // A failure is only a warning, since the folder can still be used this time.
    if (status != ERROR_SUCCESS)
        outcome.Add(MessageWarning, "cannot remember " + WideToUtf8(folder) + " for next time: " +
                                        SystemMessage(static_cast<DWORD>(status)));
    return outcome;
}

SimulatorChoice SimulatorToUse(const std::wstring& given, CompanionFace face)
{
    if (given.empty())
        return ChooseSimulator(FindSimulators(SimulatorSearchRoots()), face);
    SimulatorChoice choice = {{}, FullPath(given), SimulatorGiven};
    if (!IsSimulatorFolder(choice.Folder)) {
        choice.Result.Refuse(WideToUtf8(choice.Folder) + " is no simulator folder: it does not hold Gauges and "
                             "Aircraft or SimObjects\\Airplanes beside a program file");
        return choice;
    }
    choice.Result.Add(MessageResult, SimulatorLine(choice.Folder, SimulatorGiven));
    // Reached only for a given folder that passed the test; one picked by the search is not
    // written to the registry here. Taking over just the messages lets a failed write add its
    // warning after the result line.
    Outcome remembered = RememberSimulator(choice.Folder);
    choice.Result.Messages.insert(choice.Result.Messages.end(), remembered.Messages.begin(), remembered.Messages.end());
    return choice;
}
