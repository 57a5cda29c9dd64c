// The standard dialogs for choosing a file or a folder.
#pragma once

#include <windows.h>

#include <string>

// filter: pairs of NUL-ended texts, ended by one more NUL ("Text files\0*.txt\0\0").
// False when the user cancels.
bool ChooseFileToOpen(HWND owner, const wchar_t* title, const wchar_t* filter, std::wstring* path);
bool ChooseFileToSave(HWND owner, const wchar_t* title, const wchar_t* filter, const wchar_t* extension,
                      std::wstring* path);
bool ChooseFolder(HWND owner, const wchar_t* title, std::wstring* path);

// COM on the window's thread, which the shell's dialogs and ShellExecuteEx want:
// started at the first of them, not at every start of the program. It stays
// up until the program ends.
void StartComForShell();
