/*
 * Starts a Windows program with its stdin and its combined output on two pipes, and talks to it
 * without ever blocking on a read. Output is polled into the child's Unread buffer, from which
 * whole lines are taken or, at the end, the whole rest. An interactive caller starts the child,
 * then alternates sending and reading lines, and finishes it last, which closes the handles; a
 * program without input goes through all of this in one call.
 */
#include "tests/wine/panel-tools/ChildProcess.h"

#include "tools/companion/TextEncoding.h"

#include <cstdio>

namespace {

const DWORD kPollMilliseconds = 20;

// ReadFile on an empty pipe would block past every time limit, so the pipe is peeked first and no
// more is asked for than is there. The loop ends when the pipe is empty or broken.
void ReadWhatIsThere(ChildProcess& child)
{
    DWORD available = 0;
    while (PeekNamedPipe(child.Output, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        char chunk[4096];
        DWORD got = 0;
        if (!ReadFile(child.Output, chunk, available < sizeof chunk ? available : sizeof chunk, &got, nullptr) ||
            got == 0)
            return;
        child.Unread.append(chunk, got);
    }
}

// Takes complete lines only: "red\r\nblu" gives "red" and leaves "blu" until its line end arrives.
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

// Null handles are skipped, so this also works after RunChild has closed Input early.
void CloseChild(ChildProcess& child)
{
    for (HANDLE* handle : {&child.Process, &child.Input, &child.Output})
        if (*handle) {
            CloseHandle(*handle);
            *handle = nullptr;
        }
}

}  // namespace

// Nothing is escaped, so the argument must hold no quote of its own.
std::string Quoted(const std::string& argument)
{
    return "\"" + argument + "\"";
}

bool StartChild(const std::string& commandLine, ChildProcess& child)
{
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE childInput = nullptr, childOutput = nullptr;
    if (!CreatePipe(&childInput, &child.Input, &inheritable, 0) ||
        !CreatePipe(&child.Output, &childOutput, &inheritable, 0))
        return false;
    // The child must not inherit our ends. With a copy of the write end of its own stdin, it would
    // never see end of file when we close ours.
    SetHandleInformation(child.Input, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(child.Output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = childOutput;
    PROCESS_INFORMATION process = {};
    std::wstring line;
    Utf8ToWide(commandLine, &line);
    line.push_back(L'\0');
    // CreateProcessW may change the command line in place, hence the writable buffer. Handle
    // inheritance is on so that the child gets its pipe ends.
    BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // The child has its own copies now. Were ours kept, the output pipe would not break when the
    // child exits.
    CloseHandle(childInput);
    CloseHandle(childOutput);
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
    // The unsigned difference from this start stays right when the tick count wraps around.
    DWORD start = GetTickCount();
    for (;;) {
        ReadWhatIsThere(child);
        // Lines after the match stay in Unread for the next call.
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

// The pipe is emptied on every round, as a child that fills it would block and never exit. After
// the exit is seen, one more read takes what was written since the last one.
bool FinishChild(ChildProcess& child, DWORD milliseconds, DWORD& exitCode, std::string& output)
{
    DWORD start = GetTickCount();
    bool exited = false;
    for (;;) {
        ReadWhatIsThere(child);
        if (exited)
            break;
        exited = WaitForSingleObject(child.Process, kPollMilliseconds) == WAIT_OBJECT_0;
        if (!exited && GetTickCount() - start > milliseconds) {
            // A child that is cut off reports 0xDEAD as its exit code.
            TerminateProcess(child.Process, 0xDEAD);
            WaitForSingleObject(child.Process, 5000);
            break;
        }
    }
    exitCode = 0xFFFFFFFF;
    GetExitCodeProcess(child.Process, &exitCode);
    // Only output not yet taken as lines is returned; lines read earlier are not repeated.
    output = child.Unread;
    child.Unread.clear();
    CloseChild(child);
    return exited;
}

bool RunChild(const std::string& commandLine, DWORD milliseconds, DWORD& exitCode, std::string& output)
{
    ChildProcess child;
    if (!StartChild(commandLine, child))
        return false;
    // A program that does read stdin gets end of file at once instead of waiting.
    CloseHandle(child.Input);
    child.Input = nullptr;
    return FinishChild(child, milliseconds, exitCode, output);
}
