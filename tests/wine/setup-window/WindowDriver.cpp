/*
 * Drives a program's windows from another process through window messages, with no access to its
 * code. StartProgram fills a RunningProgram with the process and its main window, the other
 * functions find dialogs, read and set controls and send keys or clicks, and CloseProgram ends the
 * process and releases its handles. Clicks and keys are posted and return at once, so a caller has
 * to wait for their effect with WaitForDialog, WaitUntilGone or a check of its own. List view
 * cells take a detour through memory allocated inside the program.
 */
#include "tests/wine/setup-window/WindowDriver.h"

#include <commctrl.h>

namespace {

// With a look every 20 ms this makes at most 750 rounds in the waiting loops.
const DWORD kPatienceMs = 15000;
const DWORD kPollMs = 20;

// Carries the search into the EnumWindows callback and the result back out. Title is borrowed and
// must live as long as the enumeration; Found stays null without a match.
struct DialogSearch {
    DWORD ProcessId;
    const std::wstring* Title;
    HWND Except;
    HWND Found;
};

// Gives up after 5 seconds or on a hung window and then returns an empty text. At most 1023
// characters come back.
std::wstring WindowText(HWND window)
{
    wchar_t text[1024] = L"";
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

// Returning TRUE goes on to the next window, FALSE stops at the first match. #32770 is the
// system's class for dialogs and message boxes; an empty title accepts any of them.
BOOL CALLBACK MatchDialog(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<DialogSearch*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t className[32] = L"";
    GetClassNameW(window, className, 32);
    if (processId != search->ProcessId || window == search->Except || !IsWindowVisible(window) ||
        std::wstring(className) != L"#32770")
        return TRUE;
    if (!search->Title->empty() && WindowText(window) != *search->Title)
        return TRUE;
    search->Found = window;
    return FALSE;
}

// Memory inside the program, for list view messages whose structures Windows does not carry across.
class RemoteBuffer {
public:
    RemoteBuffer(HANDLE process, size_t size)
        : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE))
    {
    }
    ~RemoteBuffer()
    {
        if (address_)
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    // Two copies would both free the same block.
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    char* Address() const { return static_cast<char*>(address_); }
    bool Write(size_t offset, const void* data, size_t size)
    {
        return WriteProcessMemory(process_, Address() + offset, data, size, nullptr);
    }
    bool Read(size_t offset, void* data, size_t size)
    {
        return ReadProcessMemory(process_, Address() + offset, data, size, nullptr);
    }

private:
    HANDLE process_;
    void* address_;
};

const size_t kCellChars = 512;

// The block holds the LVITEMW first and the text right behind it. The structure's text pointer is
// an address in the program, so it means nothing in this process.
std::wstring CellText(HANDLE process, HWND list, int item, int column)
{
    RemoteBuffer buffer(process, sizeof(LVITEMW) + kCellChars * sizeof(wchar_t));
    if (!buffer.Address())
        return L"(no remote memory)";
    LVITEMW cell = {};
    cell.iSubItem = column;
    cell.pszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(LVITEMW));
    cell.cchTextMax = kCellChars;
    wchar_t text[kCellChars] = L"";
    buffer.Write(0, &cell, sizeof cell);
    // Puts an empty string in place first, so a request the list does not answer reads back as
    // empty.
    buffer.Write(sizeof(LVITEMW), text, sizeof(wchar_t));
    SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(buffer.Address()));
    buffer.Read(sizeof(LVITEMW), text, sizeof text);
    text[kCellChars - 1] = L'\0';
    return text;
}

}  // namespace

// The first call counts the ending null: a two-letter ASCII text gives 3 and a string of 2, and an
// empty one gives 1 and skips the second call.
std::string Narrow(const std::wstring& wide)
{
    int count = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(count > 0 ? count - 1 : 0, '\0');
    if (count > 1)
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &text[0], count, nullptr, nullptr);
    return text;
}

bool StartProgram(const std::wstring& commandLine, const std::wstring& title, RunningProgram* program)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // CreateProcessW may write into its command line, so it gets a copy of its own.
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &program->Process))
        return false;
    program->MainWindow = WaitForDialog(*program, title);
    // Idle once the window has filled its list, which it does after it is shown.
    WaitForInputIdle(program->Process.hProcess, kPatienceMs);
    return program->MainWindow != nullptr;
}

// 0xFFFFFFFF stands for a program that was not started or had to be terminated after the wait.
// Clearing Process at the end makes a second call harmless.
DWORD CloseProgram(RunningProgram* program)
{
    DWORD exitCode = 0xFFFFFFFF;
    if (!program->Process.hProcess)
        return exitCode;
    if (program->MainWindow)
        PostMessageW(program->MainWindow, WM_COMMAND, IDCANCEL, 0);
    if (WaitForSingleObject(program->Process.hProcess, kPatienceMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(program->Process.hProcess, &exitCode);
    else
        TerminateProcess(program->Process.hProcess, exitCode);
    CloseHandle(program->Process.hThread);
    CloseHandle(program->Process.hProcess);
    program->Process = {};
    return exitCode;
}

HWND WaitForDialog(const RunningProgram& program, const std::wstring& title, HWND except)
{
    for (DWORD waited = 0; waited < kPatienceMs; waited += kPollMs) {
        DialogSearch search = {program.Process.dwProcessId, &title, except, nullptr};
        EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        if (search.Found)
            return search.Found;
        // Takes the place of a sleep: it pauses between looks, but ends the search as soon as the
        // program has exited.
        if (WaitForSingleObject(program.Process.hProcess, kPollMs) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

// A hidden window counts as gone too.
bool WaitUntilGone(HWND window)
{
    for (DWORD waited = 0; waited < kPatienceMs; waited += kPollMs) {
        if (!IsWindow(window) || !IsWindowVisible(window))
            return true;
        Sleep(kPollMs);
    }
    return false;
}

std::wstring ControlText(HWND dialog, int control)
{
    return WindowText(GetDlgItem(dialog, control));
}

void SetControlText(HWND dialog, int control, const std::wstring& text)
{
    SendMessageW(GetDlgItem(dialog, control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void PressButton(HWND dialog, int control)
{
    // Posted, because a button that opens a modal dialog would hold a sent message until that
    // dialog closed.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(control, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, control)));
}

std::wstring MessageBoxText(HWND box)
{
    // A message box's text is the static control with id 0xFFFF.
    return ControlText(box, 0xFFFF);
}

int FocusedControlId(const RunningProgram& program)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // Asks about the program's first thread, so the focus is found only in windows that thread
    // owns; 0 means no focus.
    if (!GetGUIThreadInfo(program.Process.dwThreadId, &info) || !info.hwndFocus)
        return 0;
    return GetDlgCtrlID(info.hwndFocus);
}

namespace {

HWND FocusedWindow(const RunningProgram& program)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(program.Process.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

}  // namespace

void PressKey(const RunningProgram& program, UINT virtualKey)
{
    HWND focus = FocusedWindow(program);
    PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
    // The top two bits mark a key that was down and is now released; the 1 is the repeat count.
    PostMessageW(focus, WM_KEYUP, virtualKey, 1 | 0xC0000000);
}

void PressAltLetter(const RunningProgram& program, wchar_t letter)
{
    // Bit 29 of the key data: Alt is held.
    PostMessageW(FocusedWindow(program), WM_SYSCHAR, letter, 1 | 0x20000000);
}

std::vector<std::vector<std::wstring>> ListViewLines(const RunningProgram& program, HWND list, int columns)
{
    std::vector<std::vector<std::wstring>> lines;
    int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        std::vector<std::wstring> line;
        for (int column = 0; column < columns; ++column)
            line.push_back(CellText(program.Process.hProcess, list, item, column));
        lines.push_back(line);
    }
    return lines;
}

// Chooses the first line whose first column equals the key and returns false when there is none.
bool SelectListLine(const RunningProgram& program, HWND list, const std::wstring& key)
{
    int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        if (CellText(program.Process.hProcess, list, item, 0) != key)
            continue;
        RemoteBuffer buffer(program.Process.hProcess, sizeof(LVITEMW));
        LVITEMW state = {};
        // The mask names the bits to be changed; the others stay as they are.
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        buffer.Write(0, &state, sizeof state);
        SendMessageW(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(buffer.Address()));
        return true;
    }
    return false;
}
