// Drives another process's windows with window messages, as a user would,
// and reads back what they show. Controls are found by their dialog ids.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The program under test, started as a child process.
struct RunningProgram {
    PROCESS_INFORMATION Process = {};
    HWND MainWindow = nullptr;
};

// Starts the program and waits for its top-level dialog with the given title.
bool StartProgram(const std::wstring& commandLine, const std::wstring& title, RunningProgram* program);

// Closes the main window and waits for the process; its exit code, or 0xFFFFFFFF.
DWORD CloseProgram(RunningProgram* program);

// A top-level dialog (class #32770) of the program other than `except`, whose
// title is `title` (any title when empty); null when none appears in time.
HWND WaitForDialog(const RunningProgram& program, const std::wstring& title, HWND except = nullptr);

// Polls the condition until it holds or the patience runs out; its last value.
template <typename Condition>
bool WaitUntil(Condition condition)
{
    for (int tries = 0; tries < 500; ++tries) {
        if (condition())
            return true;
        Sleep(20);
    }
    return condition();
}

// True when the window is gone (closed or destroyed) in time.
bool WaitUntilGone(HWND window);

std::wstring ControlText(HWND dialog, int control);
void SetControlText(HWND dialog, int control, const std::wstring& text);

// Presses a button without waiting for what it opens (a modal dialog would block a sent message).
void PressButton(HWND dialog, int control);

// The text of a message box, its static text.
std::wstring MessageBoxText(HWND box);

// The dialog control id that has the keyboard focus in the program's window thread.
int FocusedControlId(const RunningProgram& program);

// A key as the keyboard gives it to the control that has the focus: a key press
// (VK_TAB, VK_RETURN, VK_ESCAPE), or with Alt a letter (a mnemonic).
void PressKey(const RunningProgram& program, UINT virtualKey);
void PressAltLetter(const RunningProgram& program, wchar_t letter);

// The list view's lines, each the texts of its columns.
std::vector<std::vector<std::wstring>> ListViewLines(const RunningProgram& program, HWND list, int columns);

// Selects the line whose first column is `key`; false when there is none.
bool SelectListLine(const RunningProgram& program, HWND list, const std::wstring& key);

std::string Narrow(const std::wstring& wide);
