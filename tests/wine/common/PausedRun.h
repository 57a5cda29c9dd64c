// A companion program run up to one of its test pauses (KESTRUNE_TEST_PAUSE_AT)
// and killed there: the interruption lands at exactly that step, every time.
#pragma once

#include <windows.h>

#include <string>

#include "tests/wine/common/ChildProcess.h"

enum class PausedRunEnd {
    KilledAtPause,  // reached the point, was killed there
    Finished,       // ended without reaching the point
    Stuck           // neither within the time allowed; killed
};

struct PausedRun {
    PausedRunEnd End = PausedRunEnd::Stuck;
    DWORD ExitCode = 0;
    std::string Output;
};

// "POINT" or "POINT#N": the Nth arrival at POINT.
inline PausedRun RunUntilPause(const std::string& commandLine, const std::string& point, DWORD milliseconds = 30000)
{
    PausedRun run;
    std::string eventName = "KestruneTestPause-" + std::to_string(GetCurrentProcessId());
    HANDLE paused = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_AT", point.c_str());
    SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_EVENT", eventName.c_str());
    ChildProcess child;
    bool started = StartChild(commandLine, child, ChildOutput::Merged);
    SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_AT", nullptr);
    SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_EVENT", nullptr);
    if (started) {
        HANDLE both[2] = {paused, child.Process};
        DWORD which = WaitForMultipleObjects(2, both, FALSE, milliseconds);
        if (which == WAIT_OBJECT_0) {
            TerminateProcess(child.Process, 9);
            run.End = PausedRunEnd::KilledAtPause;
        } else if (which == WAIT_OBJECT_0 + 1) {
            run.End = PausedRunEnd::Finished;
        }
        FinishChild(child, 10000, run.ExitCode, run.Output);
    }
    CloseHandle(paused);
    return run;
}
