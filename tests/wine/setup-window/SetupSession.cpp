/*
 * Drives the Setup program from outside: it starts the process, finds windows by title, fills
 * controls by id and reads the answers back, while the stored channel table is checked directly in
 * the registry. The path globals must be set before a case runs, since Start, SavePicture and
 * StagedSetup read them. Failures go through ok(), which hands back its condition, so a case
 * carries on unless the caller tests the result. A typical case plants or forgets entries, calls
 * Start, works the dialogs and ends with CloseAndCheck.
 */
#include "tests/wine/setup-window/SetupSession.h"

#include "tests/wine/common/WineCheck.h"
#include "tests/wine/setup-window/WindowPicture.h"
#include "tools/setup/SetupControls.h"

// A const at namespace scope is private to its file unless it was declared extern first, as the
// included header does; without that the other test files would not link.
const wchar_t* const MainTitle = L"Kestrune Setup";
const wchar_t* const AddTitle = L"Add a channel";

namespace {

// How long a window may take to repaint before its picture is taken.
const DWORD kPaintSettleMs = 500;
// The standard file dialog's file name box: an edit, or a combo box holding one.
const int kFileNameEdit = 0x480;
const int kFileNameCombo = 0x47C;

}  // namespace

std::wstring SetupExe;
std::string PictureDir;
std::string ModulePath;
std::string StandinDir;

// A stored value, or "(missing)".
std::string StoredValue(const std::string& key, const char* name)
{
    char value[256] = "";
    DWORD size = sizeof value, type = 0;
    LONG result = RegGetValueA(HKEY_CURRENT_USER, ChannelEntryPath(key).c_str(), name, RRF_RT_REG_SZ, &type,
                               value, &size);
    // A value that is absent, not a string, or longer than the 255 characters that fit reads as
    // "(missing)". A stored empty string comes back as "", so callers can tell a cleared value
    // from a deleted one.
    return result == ERROR_SUCCESS ? value : "(missing)";
}

bool EntryStored(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, ChannelEntryPath(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

void Forget(const std::string& key)
{
    std::string error;
    ok(DeleteChannelEntry(key, error), "%s", error.c_str());
}

void Store(const PlantedEntry& entry)
{
    std::string error;
    ok(WriteChannelEntry(entry, error), "%s", error.c_str());
}

HWND ListOf(const RunningProgram& program)
{
    return GetDlgItem(program.MainWindow, IDC_CHANNELS);
}

// The list line whose key is `key`; empty when there is none.
std::vector<std::wstring> ListLine(const RunningProgram& program, const std::wstring& key)
{
    // Column 0 holds the key. The whole list is read anew on each call, so a caller that polls
    // with this sees later changes.
    for (const auto& line : ListViewLines(program, ListOf(program), ListColumns))
        if (line[0] == key)
            return line;
    return {};
}

bool Start(RunningProgram* program, const std::wstring& exe)
{
    std::wstring path = exe.empty() ? SetupExe : exe;
    // The quotes keep a path with a space, such as C:\Kestrune Admin\KestruneSetup.exe, in one
    // piece on the command line.
    return ok(StartProgram(L"\"" + path + L"\"", MainTitle, program), "the main window did not appear");
}

void CloseAndCheck(RunningProgram* program)
{
    DWORD exitCode = CloseProgram(program);
    ok(exitCode == 0, "KestruneSetup ended with %lu", exitCode);
}

void SavePicture(HWND window, const char* name)
{
    if (PictureDir.empty())
        return;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(kPaintSettleMs);
    std::string path = PictureDir + "\\" + name;
    std::string error = SaveWindowPicture(window, path);
    ok(error.empty(), "picture %s: %s", path.c_str(), error.c_str());
}

HWND OpenAddDialog(const RunningProgram& program)
{
    PressButton(program.MainWindow, IDC_ADD);
    HWND dialog = WaitForDialog(program, AddTitle);
    ok(dialog != nullptr, "the Add dialog did not appear");
    return dialog;
}

void FillDialog(HWND dialog, const EntryTexts& texts)
{
    SetControlText(dialog, IDC_KEY, texts.Key);
    for (int field = 0; field < 7; ++field)
        SetControlText(dialog, IDC_FIELD_FIRST + field, texts.Values[field]);
}


std::wstring AnswerMessageBox(const RunningProgram& program, int button)
{
    HWND box = WaitForDialog(program, MainTitle, program.MainWindow);
    if (!box)
        return L"";
    std::wstring text = MessageBoxText(box);
    PressButton(box, button);
    // The next box may carry the same title; returning before this one is gone could let the next
    // wait find it again.
    WaitUntilGone(box);
    return text;
}

std::string FreshTempFolder(const std::string& name)
{
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + name + "\\";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        // The pattern also matches . and .. entries; DeleteFileA fails on those and on subfolders,
        // and the loop just goes on to the next name.
        do
            DeleteFileA((folder + found.cFileName).c_str());
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool ChooseInFileDialog(const RunningProgram& program, const std::wstring& title, const std::string& path)
{
    HWND dialog = WaitForDialog(program, title);
    if (!ok(dialog != nullptr, "no file dialog \"%s\"", Narrow(title).c_str()))
        return false;
    int box = GetDlgItem(dialog, kFileNameEdit) ? kFileNameEdit : kFileNameCombo;
    SetControlText(dialog, box, Wide(path));
    PressButton(dialog, IDOK);
    return ok(WaitUntilGone(dialog), "the file dialog \"%s\" stayed open", Narrow(title).c_str());
}

// The folder must end in a backslash, because the file names are appended to it directly. FALSE
// lets the copies replace those of an earlier run.
std::wstring StagedSetup(const std::string& folder)
{
    std::string exe = folder + "KestruneSetup.exe";
    ok(CopyFileW(SetupExe.c_str(), Wide(exe).c_str(), FALSE), "cannot copy the program to %s", exe.c_str());
    ok(CopyFileA(ModulePath.c_str(), (folder + "Kestrune.gau").c_str(), FALSE), "cannot copy %s", ModulePath.c_str());
    return Wide(exe);
}

std::wstring PilotSetup()
{
    const std::string folder = "C:\\Kestrune\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return StagedSetup(folder);
}

std::wstring Wide(const std::string& text)
{
    // Length -1 converts up to and including the terminator, so at most 4095 characters fit.
    wchar_t wide[4096] = L"";
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, 4096);
    return wide;
}

bool Contains(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}
