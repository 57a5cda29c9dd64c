#include "tools/companion/console/ConsoleText.h"

#include "tools/companion/text/TextEncoding.h"

#include <windows.h>

#include <cstdio>

namespace {

// Text that is already wide goes to a console unchanged, whatever its code page.
bool WriteToConsole(HANDLE handle, const std::wstring& text)
{
    DWORD mode = 0;
    if (!GetConsoleMode(handle, &mode))
        return false;
    DWORD written = 0;
    return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

void WriteBytes(FILE* file, const std::string& bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
}

FILE* FileOf(ConsoleStream stream)
{
    return stream == ConsoleOutput ? stdout : stderr;
}

HANDLE HandleOf(ConsoleStream stream)
{
    return GetStdHandle(stream == ConsoleOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

void WriteConsoleText(ConsoleStream stream, const std::wstring& text)
{
    // What stdio holds goes first, so that lines keep their order.
    std::fflush(FileOf(stream));
    if (!WriteToConsole(HandleOf(stream), text))
        WriteBytes(FileOf(stream), WideToUtf8(text));
}

void WriteConsoleUtf8(ConsoleStream stream, const std::string& text)
{
    std::fflush(FileOf(stream));
    std::wstring wide;
    if (!Utf8ToWide(text, &wide) || !WriteToConsole(HandleOf(stream), wide))
        WriteBytes(FileOf(stream), text);
}

int WriteProgramAnswer(const ProgramAnswer& answer)
{
    if (!answer.Output.empty())
        WriteConsoleUtf8(ConsoleOutput, answer.Output);
    if (!answer.Errors.empty())
        WriteConsoleUtf8(ConsoleError, answer.Errors);
    return answer.ExitCode;
}

int WriteOutcome(const char* programName, const Outcome& outcome)
{
    const std::string prefix = std::string(programName) + ": ";
    for (const OutcomeMessage& message : outcome.Messages) {
        std::string text = message.Kind == MessageResult    ? message.Text
                           : message.Kind == MessageWarning ? prefix + "warning: " + message.Text
                                                            : prefix + message.Text;
        WriteConsoleText(message.Kind == MessageResult ? ConsoleOutput : ConsoleError,
                         Utf8ToWideForDisplay(text + "\n"));
    }
    return ExitStatusOf(outcome);
}
