// What the window test cases share: the program under test, the registry of
// this prefix as the module reads it, and the pictures.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/setup-window/WindowDriver.h"

extern const wchar_t* const MainTitle;
extern const wchar_t* const AddTitle;
const int ListColumns = 8;
const int ChannelColumn = 6;

// From the command line: the program, where pictures go, the module and the stand-in's folder.
extern std::wstring SetupExe;
extern std::string PictureDir;
extern std::string ModulePath;
extern std::string StandinDir;

std::string StoredValue(const std::string& key, const char* name);
bool EntryStored(const std::string& key);
void Forget(const std::string& key);
void Store(const PlantedEntry& entry);

HWND ListOf(const RunningProgram& program);
// The list line whose key is `key`; empty when there is none.
std::vector<std::wstring> ListLine(const RunningProgram& program, const std::wstring& key);

// Starts the program (`exe`, or SetupExe) and waits for its main window.
bool Start(RunningProgram* program, const std::wstring& exe = L"");
void CloseAndCheck(RunningProgram* program);
void SavePicture(HWND window, const char* name);

struct EntryTexts {
    const wchar_t* Key;
    const wchar_t* Values[7];  // in the dialog's field order
};

HWND OpenAddDialog(const RunningProgram& program);
void FillDialog(HWND dialog, const EntryTexts& texts);

// The message box the program shows next (a #32770 titled like the main window), its text, and
// the box answered with `button`. Empty text when none appeared.
std::wstring AnswerMessageBox(const RunningProgram& program, int button);

// A folder of its own under the temporary folder, emptied; ends in a backslash.
std::string FreshTempFolder(const std::string& name);

// Chooses `path` in the standard open or save dialog titled `title`.
bool ChooseInFileDialog(const RunningProgram& program, const std::wstring& title, const std::string& path);

// A copy of the program with Kestrune.gau beside it, as the release has them; its path.
std::wstring StagedSetup(const std::string& folder);
// The same in C:\Kestrune, where the guide has a pilot unzip the release: the README's pictures
// are taken of this copy, so that they show the folders a pilot sees.
std::wstring PilotSetup();

std::wstring Wide(const std::string& text);
bool Contains(const std::wstring& text, const wchar_t* part);
