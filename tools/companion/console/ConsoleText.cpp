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

HANDLE HandleOf(ConsoleStream stream)
{
    return GetStdHandle(stream == ConsoleOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// Line ends as the C runtime's text mode writes them, every "\n" as "\r\n".
std::string WithWindowsLineEnds(const std::string& text)
{
    std::string converted;
    converted.reserve(text.size() + text.size() / 32);
    for (char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}

// Straight to the handle, not through stdio: the C runtime leaves a character
// device (NUL) unbuffered and would hand it the text a byte at a time. One
// write takes the whole text; a pipe may take part of it, and gets the rest.
void WriteBytes(ConsoleStream stream, const std::string& text)
{
    const std::string bytes = WithWindowsLineEnds(text);
    HANDLE handle = HandleOf(stream);
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
            written == 0)
            return;  // nowhere to say so: the stream itself is what failed
        done += written;
    }
}

FILE* FileOf(ConsoleStream stream)
{
    return stream == ConsoleOutput ? stdout : stderr;
}

}  // namespace

void WriteConsoleText(ConsoleStream stream, const std::wstring& text)
{
    // What stdio holds goes first, so that lines keep their order.
    std::fflush(FileOf(stream));
    if (!WriteToConsole(HandleOf(stream), text))
        WriteBytes(stream, WideToUtf8(text));
}

void WriteConsoleUtf8(ConsoleStream stream, const std::string& text)
{
    std::fflush(FileOf(stream));
    std::wstring wide;
    if (!Utf8ToWide(text, &wide) || !WriteToConsole(HandleOf(stream), wide))
        WriteBytes(stream, text);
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
    // The lines that follow each other on one stream go out as one text, in one write.
    std::string run;
    ConsoleStream runStream = ConsoleOutput;
    for (const OutcomeMessage& message : outcome.Messages) {
        ConsoleStream stream = message.Kind == MessageResult ? ConsoleOutput : ConsoleError;
        if (stream != runStream && !run.empty()) {
            WriteConsoleText(runStream, Utf8ToWideForDisplay(run));
            run.clear();
        }
        runStream = stream;
        run += message.Kind == MessageResult    ? message.Text
               : message.Kind == MessageWarning ? prefix + "warning: " + message.Text
                                                : prefix + message.Text;
        run += "\n";
    }
    if (!run.empty())
        WriteConsoleText(runStream, Utf8ToWideForDisplay(run));
    return ExitStatusOf(outcome);
}
