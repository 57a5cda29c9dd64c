/*
 * Starts a child process, talks to it through pipes and collects its output and exit code.
 * StartChild fills a ChildProcess, SendLine and ReadLineStartingWith may then hold a conversation,
 * and FinishChild ends it and closes the handles. Output is gathered in Unread by polling:
 * ReadLineStartingWith takes whole lines from it, and FinishChild hands over what is left.
 */
#include "tests/wine/common/ChildProcess.h"

#include <cstdio>

namespace {

const DWORD kPollMilliseconds = 20;
const DWORD kNotEnded = 0xFFFFFFFF;

// Reads no more than PeekNamedPipe reports, so ReadFile doesn't wait for a silent child. A null
// pipe is skipped.
void ReadWhatIsThere(HANDLE pipe, std::string& unread)
{
    DWORD available = 0;
    while (pipe && PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        char chunk[4096];
        DWORD got = 0;
        if (!ReadFile(pipe, chunk, available < sizeof chunk ? available : sizeof chunk, &got, nullptr) || got == 0)
            return;
        unread.append(chunk, got);
    }
}

// Both pipes are drained together, so a child never blocks on a full one.
void ReadWhatIsThere(ChildProcess& child)
{
    ReadWhatIsThere(child.Output, child.Unread);
    ReadWhatIsThere(child.Errors, child.UnreadErrors);
}

// An unfinished line stays in Unread until its end arrives: "ready\r\nab" gives "ready" and leaves
// "ab".
bool TakeLine(ChildProcess& child, std::string& line)
{
    size_t end = child.Unread.find('\n');
    if (end == std::string::npos)
        return false;
    line = child.Unread.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    child.Unread.erase(0, end + 1);
    return true;
}

void CloseChild(ChildProcess& child)
{
    // Handles are set to null once closed, so closing twice does no harm.
    for (HANDLE* handle : {&child.Process, &child.Input, &child.Output, &child.Errors})
        if (*handle) {
            CloseHandle(*handle);
            *handle = nullptr;
        }
}

std::wstring Wide(const std::string& utf8)
{
    // The length -1 makes the count include the terminator; text that can't be converted becomes a
    // single NUL.
    int count = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(count > 0 ? count : 1, L'\0');
    if (count > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], count);
    return wide;  // with its terminator, as CreateProcessW may write into it
}

// Our end of a pipe stays ours; the child's end is inherited.
bool MakePipe(HANDLE* ours, HANDLE* childs, bool childReads)
{
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    if (!(childReads ? CreatePipe(childs, ours, &inheritable, 0) : CreatePipe(ours, childs, &inheritable, 0)))
        return false;
    // CreatePipe made both ends inheritable. If the child inherited our writing end of its input,
    // it would never see end of file after we close ours.
    SetHandleInformation(*ours, HANDLE_FLAG_INHERIT, 0);
    return true;
}

}  // namespace

std::string Quoted(const std::string& argument)
{
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only before a quote: one backslash and a quote become three
        // backslashes and a quote, while those before other characters stay as they are.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

std::string QuotedArguments(const std::vector<std::string>& arguments)
{
    std::string joined;
    for (const std::string& argument : arguments)
        joined += (joined.empty() ? "" : " ") + Quoted(argument);
    return joined;
}

bool StartChild(const std::string& commandLine, ChildProcess& child, ChildOutput output, HANDLE inputFile)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    HANDLE childs[3] = {nullptr, nullptr, nullptr};
    bool piped = true;
    if (output != ChildOutput::Inherited) {
        // With an inputFile no input pipe is made, so SendLine has nothing to write to. Inherited
        // output skips this block and ignores inputFile.
        piped = (inputFile || MakePipe(&child.Input, &childs[0], true)) &&
                MakePipe(&child.Output, &childs[1], false) &&
                (output != ChildOutput::Separate || MakePipe(&child.Errors, &childs[2], false));
        startup.hStdInput = inputFile ? inputFile : childs[0];
        startup.hStdOutput = childs[1];
        startup.hStdError = output == ChildOutput::Separate ? childs[2] : childs[1];
    }
    PROCESS_INFORMATION process = {};
    std::wstring line = Wide(commandLine);
    const BOOL started = piped && CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                                 &startup, &process);
    // The child has its own copies by now. Keeping the writing ends open here would hide the end
    // of its output. inputFile isn't among them and stays the caller's.
    for (HANDLE handle : childs)
        if (handle)
            CloseHandle(handle);
    if (!started) {
        std::printf("cannot start %s (error %lu)\n", commandLine.c_str(), GetLastError());
        CloseChild(child);
        return false;
    }
    CloseHandle(process.hThread);
    child.Process = process.hProcess;
    return true;
}

bool SendLine(ChildProcess& child, const std::string& line)
{
    std::string text = line + "\n";
    DWORD written = 0;
    return WriteFile(child.Input, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

bool ReadLineStartingWith(ChildProcess& child, const std::string& prefix, DWORD milliseconds, std::string& line,
                          std::string& skipped)
{
    // The unsigned difference of tick counts stays right when the counter wraps round.
    DWORD start = GetTickCount();
    for (;;) {
        ReadWhatIsThere(child);
        // Lines already there are looked at before the time is checked, so even a limit of 0 gets
        // one look. Lines behind the match stay in Unread for the next call.
        while (TakeLine(child, line)) {
            if (line.compare(0, prefix.size(), prefix) == 0)
                return true;
            skipped += line + "\n";
        }
        if (GetTickCount() - start > milliseconds)
            return false;
        Sleep(kPollMilliseconds);
    }
}

bool FinishChild(ChildProcess& child, DWORD milliseconds, DWORD& exitCode, std::string& output, std::string* errors)
{
    // Closing the input gives the child end of file; a program that reads to the end would
    // otherwise wait until the time runs out.
    if (child.Input) {
        CloseHandle(child.Input);
        child.Input = nullptr;
    }
    DWORD start = GetTickCount();
    bool exited = false;
    for (;;) {
        ReadWhatIsThere(child);
        // Leaves only after one more read following the exit, which picks up what the child wrote
        // between the last read and its end.
        if (exited)
            break;
        exited = WaitForSingleObject(child.Process, kPollMilliseconds) == WAIT_OBJECT_0;
        if (!exited && GetTickCount() - start > milliseconds) {
            TerminateProcess(child.Process, 0xDEAD);
            WaitForSingleObject(child.Process, 5000);
            break;
        }
    }
    exitCode = kNotEnded;
    GetExitCodeProcess(child.Process, &exitCode);
    output = child.Unread;
    if (errors)
        *errors = child.UnreadErrors;
    child.Unread.clear();
    child.UnreadErrors.clear();
    CloseChild(child);
    return exited;
}

bool RunChild(const std::string& commandLine, DWORD milliseconds, DWORD& exitCode, std::string& output)
{
    ChildProcess child;
    if (!StartChild(commandLine, child))
        return false;
    return FinishChild(child, milliseconds, exitCode, output);
}

DWORD RunAndWait(const std::string& commandLine, DWORD milliseconds)
{
    ChildProcess child;
    if (!StartChild(commandLine, child, ChildOutput::Inherited))
        return kNotEnded;
    DWORD exitCode = kNotEnded;
    std::string output;
    // kNotEnded covers both a failed start and a child stopped for running too long. The output
    // goes to the inherited handles, not into this string.
    return FinishChild(child, milliseconds, exitCode, output) ? exitCode : kNotEnded;
}
