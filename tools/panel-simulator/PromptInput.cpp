/*
 * Reads one line from standard input and hands it on as UTF-8. The kind of input is tested on each
 * call and picks the console or the piped reader.
 */
#include "tools/panel-simulator/PromptInput.h"

#include "tools/companion/text/TextEncoding.h"

#include <windows.h>

#include <iostream>

namespace {

const DWORD kConsoleChunk = 256;

HANDLE InputHandle()
{
    return GetStdHandle(STD_INPUT_HANDLE);
}

// A console hands a line in pieces of at most the buffer's size; the line ends at its LF.
bool ReadConsoleLine(std::string& line)
{
    std::wstring wide;
    for (;;) {
        wchar_t chunk[kConsoleChunk];
        DWORD got = 0;
        if (!ReadConsoleW(InputHandle(), chunk, kConsoleChunk, &got, nullptr) || got == 0) {
            if (wide.empty())
                return false;
            // Input that ends or fails after some text still yields that text as a line.
            break;
        }
        wide.append(chunk, got);
        if (wide.back() == L'\n')
            break;
    }
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r'))
        wide.pop_back();
    line = WideToUtf8(wide);
    return true;
}

bool ReadPipedLine(std::string& line)
{
    std::string bytes;
    if (!std::getline(std::cin, bytes))
        return false;
    std::wstring wide;
    // The wide result only serves to test whether the bytes are UTF-8; they are then passed on
    // unchanged.
    line = Utf8ToWide(bytes, &wide) ? bytes : AnsiToUtf8(AnsiText(bytes));
    return true;
}

}  // namespace

bool InputIsConsole()
{
    DWORD mode = 0;
    // The call fails for a pipe or a file, which is what tells them from a console.
    return GetConsoleMode(InputHandle(), &mode) != 0;
}

bool ReadPromptLine(std::string& line)
{
    return InputIsConsole() ? ReadConsoleLine(line) : ReadPipedLine(line);
}
