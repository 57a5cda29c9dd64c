/*
 * Writes time-stamped lines to one log file kept open between OpenStandinLog and CloseStandinLog.
 * Lines written while no file is open are dropped without an error, so callers need not check.
 */
#include "StandinLog.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

HANDLE LogFile = INVALID_HANDLE_VALUE;
DWORD StartTick = 0;

}  // namespace

void OpenStandinLog(const std::string& path)
{
    StartTick = GetTickCount();
    // Appending, and sharing with readers and other writers: a test reads the
    // log while the library still holds it open.
    LogFile = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void CloseStandinLog()
{
    if (LogFile != INVALID_HANDLE_VALUE)
        CloseHandle(LogFile);
    LogFile = INVALID_HANDLE_VALUE;
}

void StandinLogLine(const char* format, ...)
{
    if (LogFile == INVALID_HANDLE_VALUE)
        return;
    char line[2048];
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    int used = std::snprintf(line, sizeof line, "[%7lu ms] ", static_cast<unsigned long>(GetTickCount() - StartTick));
    va_list arguments;
    va_start(arguments, format);
    // One byte less than the space left is offered, which keeps room for the newline.
    std::vsnprintf(line + used, sizeof line - used - 1, format, arguments);
    va_end(arguments);
    size_t length = std::strlen(line);
    line[length] = '\n';
    DWORD written = 0;
    WriteFile(LogFile, line, static_cast<DWORD>(length + 1), &written, nullptr);
}
