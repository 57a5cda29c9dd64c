/*
 * Writes text to standard output or error in the form the receiver can take. Wide text is first
 * offered to the console as it is; when the stream is no console, or the console refuses it, the
 * same text goes out through stdio as UTF-8. UTF-8 messages are widened first and then take the
 * same path, so both kinds share one rule.
 */
#include "tools/companion/ConsoleText.h"

#include <windows.h>

#include <cstdio>

namespace {

// Text that is already wide goes to a console unchanged, whatever its code page.
bool WriteToConsole(HANDLE handle, const std::wstring& text)
{
    DWORD mode = 0;
    // GetConsoleMode fails for a pipe or a file, which is how the caller learns to write bytes
    // instead.
    if (!GetConsoleMode(handle, &mode))
        return false;
    DWORD written = 0;
    return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

}  // namespace

void WriteConsoleText(ConsoleStream stream, const std::wstring& text)
{
    FILE* file = stream == ConsoleOutput ? stdout : stderr;
    HANDLE handle = GetStdHandle(stream == ConsoleOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    // What stdio holds goes first, so that lines keep their order.
    std::fflush(file);
    if (WriteToConsole(handle, text))
        return;
    std::string bytes = Utf8FromWide(text);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Flushed at once, so that these bytes keep their place before a later direct console write.
    std::fflush(file);
}

std::string Utf8FromWide(const std::wstring& text)
{
    // The Windows call rejects a length of 0, so empty text returns early.
    if (text.empty())
        return std::string();
    // Measures first, then converts into a string of exactly that size; a failed measurement gives
    // an empty string.
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                     nullptr);
    std::string bytes(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], length, nullptr,
                            nullptr);
    return bytes;
}

std::wstring WideFromUtf8(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(length > 0 ? static_cast<size_t>(length) : 0, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

void WriteConsoleUtf8(ConsoleStream stream, const std::string& text)
{
    WriteConsoleText(stream, WideFromUtf8(text));
}
