#include "tools/channel-table/PasswordPrompt.h"

#include <windows.h>

#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// Longer than any value the table can hold, so a too long password is refused by the rules, not cut.
const size_t kLineLimit = 1024;

std::wstring WithoutLineEnd(std::wstring line)
{
    while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r'))
        line.pop_back();
    return line;
}

std::string ReadFromConsole(HANDLE input, DWORD mode, const std::string& prompt, std::wstring* password)
{
    WriteConsoleText(ConsoleError, Utf8ToWideForDisplay(prompt));
    SetConsoleMode(input, (mode | ENABLE_LINE_INPUT) & ~ENABLE_ECHO_INPUT);
    wchar_t buffer[kLineLimit];
    DWORD count = 0;
    BOOL read = ReadConsoleW(input, buffer, kLineLimit, &count, nullptr);
    DWORD error = GetLastError();
    SetConsoleMode(input, mode);
    WriteConsoleText(ConsoleError, L"\n");
    if (!read)
        return "cannot read the password from the console: " + SystemMessage(error);
    *password = WithoutLineEnd(std::wstring(buffer, count));
    return "";
}

// One byte at a time, so that a second password's line stays for the second read.
std::string ReadFromStream(HANDLE input, std::wstring* password)
{
    std::string line;
    bool gotAny = false;
    for (;;) {
        char c = 0;
        DWORD count = 0;
        if (!ReadFile(input, &c, 1, &count, nullptr) || count == 0)
            break;
        gotAny = true;
        if (c == '\n' || line.size() > kLineLimit)
            break;
        line += c;
    }
    if (!gotAny)
        return "no password on standard input: it is empty or closed";
    // A pipe from a Windows program sends ANSI; one from a UTF-8 source sends UTF-8.
    DecodedText decoded = DecodeTextFile(line);
    if (!decoded.Problem.empty())
        return "cannot read the password from standard input: " + decoded.Problem;
    *password = WithoutLineEnd(decoded.Text);
    return "";
}

}  // namespace

std::string ReadPassword(const std::string& prompt, std::wstring* password)
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(input, &mode))
        return ReadFromConsole(input, mode, prompt, password);
    return ReadFromStream(input, password);
}
