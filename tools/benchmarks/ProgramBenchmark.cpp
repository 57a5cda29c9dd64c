// The shipped programs as a pilot starts them, each timed beside the plainest
// program doing the same job, in one run (medians of REPETITIONS):
//   --version of each program          beside a trivial static C++ program
//   `list` of 1,898 entries into NUL   beside the same into a pipe
//   `check` with a voice client that answers at once
//                                      beside the same retune flown in one process (kestrune-panel)
//   Kestrune Setup's window visible with 1,898 entries
//                                      beside a trivial static dialog, and beside
//                                      Setup's own dialog shown by a program that
//                                      does nothing else
// It fills the channel table of the prefix it runs in, so it runs in a prefix
// of its own (run-benchmarks.sh: wineprefix-programs), and empties it again.
//
// Usage: kestrune-program-benchmark PROGRAM_DIR MODULE STANDIN_DIR PANEL TRIVIAL TRIVIAL_DIALOG SETUP_DIALOG_ALONE WORK_DIR [REPETITIONS]
// Prints "name microseconds" lines; exits 1 when a run did not do its job.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/benchmarks/FullTable.h"
#include "tools/benchmarks/Median.h"
#include "tools/benchmarks/Stopwatch.h"
#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/channels/RegistryStore.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

namespace {

const char* const kCheckedKey = "123.45";
const DWORD kPatienceMs = 60000;
const wchar_t* const kSetupTitle = L"Kestrune Setup";
const wchar_t* const kTrivialDialogTitle = L"Trivial dialog";

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

// Every key, the one the check tries pointing at the stand-in.
ChannelEntry BenchmarkEntry(const std::string& key)
{
    ChannelEntry entry = FullTableEntry(key);
    if (key == kCheckedKey) {
        entry.Values[FieldIpAddress] = AnsiText("127.0.0.1");
        entry.Values[FieldChannelName] = AnsiText("Lobby");
    }
    return entry;
}

enum class Output { Nul, Pipe };

// Drains a pipe to its end, as a reader of the program's output would.
DWORD WINAPI Drain(void* pipe)
{
    char buffer[65536];
    DWORD count = 0;
    while (ReadFile(static_cast<HANDLE>(pipe), buffer, sizeof buffer, &count, nullptr) && count > 0) {
    }
    return 0;
}

// One run of `commandLine` to its end, its output into NUL or a pipe that is
// read to its end; the microseconds, or -1 when it did not end with `expected`.
double TimeRun(const std::wstring& commandLine, Output output, DWORD expected)
{
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE sink = nullptr, readEnd = nullptr;
    if (output == Output::Nul)
        sink = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                           nullptr);
    else if (CreatePipe(&readEnd, &sink, &inherited, 0))
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = sink;
    startup.hStdError = sink;
    PROCESS_INFORMATION process = {};
    std::wstring line = commandLine;
    LARGE_INTEGER start = Now();
    bool started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(sink);
    HANDLE reader = started && readEnd ? CreateThread(nullptr, 0, Drain, readEnd, 0, nullptr) : nullptr;
    DWORD exitCode = ~0u;
    if (started) {
        WaitForSingleObject(process.hProcess, kPatienceMs);
        if (reader)
            WaitForSingleObject(reader, kPatienceMs);
        GetExitCodeProcess(process.hProcess, &exitCode);
    }
    double microseconds = MicrosecondsSince(start);
    if (reader)
        CloseHandle(reader);
    if (readEnd)
        CloseHandle(readEnd);
    if (started) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return exitCode == expected ? microseconds : -1;
}

struct VisibleSearch {
    DWORD ProcessId;
    const wchar_t* Title;
    HWND Found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<VisibleSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[64] = L"";
    GetWindowTextW(window, title, 64);
    if (owner != search->ProcessId || !IsWindowVisible(window) || std::wstring(title) != search->Title)
        return TRUE;
    search->Found = window;
    return FALSE;
}

// From the start of a window program until its window titled `title` is on
// the screen; the program is then closed. -1 when the window never came.
double TimeWindow(const std::wstring& commandLine, const wchar_t* title)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::wstring line = commandLine;
    LARGE_INTEGER start = Now();
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    VisibleSearch search = {process.dwProcessId, title, nullptr};
    double microseconds = -1;
    // A millisecond's resolution against figures of hundreds of them.
    while (WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT && MicrosecondsSince(start) < kPatienceMs * 1e3) {
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
        if (search.Found) {
            microseconds = MicrosecondsSince(start);
            break;
        }
    }
    if (search.Found)
        PostMessageW(search.Found, WM_COMMAND, IDCANCEL, 0);
    if (WaitForSingleObject(process.hProcess, kPatienceMs) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return microseconds;
}

std::wstring Quoted(const std::string& path)
{
    return L"\"" + Wide(path) + L"\"";
}

struct Figure {
    std::string Name;
    std::vector<double> Samples;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 8) {
        std::printf("usage: %s PROGRAM_DIR MODULE STANDIN_DIR PANEL TRIVIAL TRIVIAL_DIALOG SETUP_DIALOG_ALONE WORK_DIR [REPETITIONS]\n",
                    argv[0]);
        return 2;
    }
    const std::string programs = std::string(argv[1]) + "\\", module = argv[2], standin = argv[3], panel = argv[4];
    const std::string trivial = argv[5], trivialDialog = argv[6], dialogAlone = argv[7];
    const std::string work = std::string(argv[8]) + "\\";
    const int repetitions = argc > 9 ? std::max(1, std::atoi(argv[9])) : 11;

    std::string error;
    CreateDirectoryA(work.c_str(), nullptr);
    const std::string script = work + "retune.txt";
    FILE* file = std::fopen(script.c_str(), "w");
    if (!file)
        return std::printf("cannot write %s\n", script.c_str()), 1;
    std::fputs("power on\ncom 123.45\nframe\nhover tuner\n", file);
    std::fclose(file);
    // The stand-in's log would time file writes; it is found on the PATH, as a pilot's would be.
    char path[32768] = "";
    GetEnvironmentVariableA("PATH", path, sizeof path);
    SetEnvironmentVariableA("PATH", (standin + ";" + path).c_str());
    if (!UseStandinFiles(work + "TSRemote.ini", "server 127.0.0.1:8767\nchannel 1 Lobby\n", "NUL") ||
        !FillFullTable(BenchmarkEntry, error))
        return std::printf("cannot set up: %s\n", error.c_str()), 1;

    const char* const names[] = {"KestruneSetup", "kestrune-channels", "kestrune-install", "kestrune-lamp"};
    std::vector<Figure> figures = {{"trivial_version_us", {}}, {"list_pipe_us", {}}, {"list_nul_us", {}},
                                   {"panel_retune_us", {}},    {"check_us", {}},     {"trivial_dialog_us", {}},
                                   {"setup_window_us", {}},    {"setup_dialog_alone_us", {}}};
    for (const char* name : names)
        figures.push_back({std::string("version_us_") + name, {}});
    const std::wstring channels = Quoted(programs + "kestrune-channels.exe");
    bool good = true;
    // Each round runs every measurement once, so that a slow moment of the machine falls on all alike.
    for (int round = 0; round < repetitions && good; ++round) {
        double samples[] = {
            TimeRun(Quoted(trivial) + L" --version", Output::Nul, 0),
            TimeRun(channels + L" list", Output::Pipe, 0),
            TimeRun(channels + L" list", Output::Nul, 0),
            TimeRun(Quoted(panel) + L" --module " + Quoted(module) + L" " + Quoted(script), Output::Nul, 0),
            TimeRun(channels + L" check " + Wide(kCheckedKey) + L" --module " + Quoted(module), Output::Nul, 0),
            TimeWindow(Quoted(trivialDialog), kTrivialDialogTitle),
            TimeWindow(Quoted(programs + "KestruneSetup.exe"), kSetupTitle),
            TimeWindow(Quoted(dialogAlone), kSetupTitle),
        };
        size_t at = 0;
        for (double sample : samples)
            figures[at++].Samples.push_back(sample);
        for (const char* name : names)
            figures[at++].Samples.push_back(TimeRun(Quoted(programs + name + ".exe") + L" --version", Output::Nul, 0));
        for (const Figure& figure : figures)
            if (figure.Samples.back() < 0) {
                std::printf("%s: the run failed\n", figure.Name.c_str());
                good = false;
            }
    }
    EmptyFullTable();
    if (!good)
        return 1;
    std::printf("repetitions %d\n", repetitions);
    for (const Figure& figure : figures)
        std::printf("%s %.0f\n", figure.Name.c_str(), Median(figure.Samples));
    return 0;
}
