// A companion program run up to one of its test pauses (KESTRUNE_TEST_PAUSE_AT)
// and killed or let go there: the interruption lands at exactly that step.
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

// A child started with a pause point; it holds there until Resume or Kill.
class PausedChild {
public:
    PausedChild()
    {
        static unsigned made = 0;
        std::string base = "KestruneTest-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made);
        pauseName_ = base + "-paused";
        resumeName_ = base + "-resume";
        paused_ = CreateEventA(nullptr, TRUE, FALSE, pauseName_.c_str());
        resume_ = CreateEventA(nullptr, TRUE, FALSE, resumeName_.c_str());
    }
    ~PausedChild()
    {
        if (child_.Process != nullptr)
            TerminateProcess(child_.Process, 9);
        CloseHandle(paused_);
        CloseHandle(resume_);
    }
    PausedChild(const PausedChild&) = delete;
    PausedChild& operator=(const PausedChild&) = delete;

    // "POINT" or "POINT#N": the Nth arrival at POINT.
    bool Start(const std::string& commandLine, const std::string& point)
    {
        SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_AT", point.c_str());
        SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_EVENT", pauseName_.c_str());
        SetEnvironmentVariableA("KESTRUNE_TEST_RESUME_EVENT", resumeName_.c_str());
        bool started = StartChild(commandLine, child_, ChildOutput::Merged);
        SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_AT", nullptr);
        SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_EVENT", nullptr);
        SetEnvironmentVariableA("KESTRUNE_TEST_RESUME_EVENT", nullptr);
        return started;
    }

    // Waits until the child is at its point (true) or has ended without reaching it.
    bool WaitForPause(DWORD milliseconds, PausedRunEnd* end)
    {
        HANDLE both[2] = {paused_, child_.Process};
        DWORD which = WaitForMultipleObjects(2, both, FALSE, milliseconds);
        *end = which == WAIT_OBJECT_0 ? PausedRunEnd::KilledAtPause
               : which == WAIT_OBJECT_0 + 1 ? PausedRunEnd::Finished
                                            : PausedRunEnd::Stuck;
        return which == WAIT_OBJECT_0;
    }

    void Resume() { SetEvent(resume_); }

    DWORD ProcessId() const { return GetProcessId(child_.Process); }

    void Kill() { TerminateProcess(child_.Process, 9); }

    // Waits for the end and takes the output.
    void Finish(PausedRun* run, DWORD milliseconds = 30000)
    {
        FinishChild(child_, milliseconds, run->ExitCode, run->Output);
        child_.Process = nullptr;
    }

private:
    ChildProcess child_;
    std::string pauseName_;
    std::string resumeName_;
    HANDLE paused_ = nullptr;
    HANDLE resume_ = nullptr;
};

inline PausedRun RunUntilPause(const std::string& commandLine, const std::string& point, DWORD milliseconds = 30000)
{
    PausedRun run;
    PausedChild child;
    if (!child.Start(commandLine, point))
        return run;
    if (child.WaitForPause(milliseconds, &run.End))
        child.Kill();
    else if (run.End == PausedRunEnd::Stuck)
        child.Kill();
    child.Finish(&run);
    return run;
}
