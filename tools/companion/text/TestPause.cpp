#include "tools/companion/text/TestPause.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

const char* const kPauseAtVariable = "KESTRUNE_TEST_PAUSE_AT";
const char* const kPauseEventVariable = "KESTRUNE_TEST_PAUSE_EVENT";
const char* const kResumeEventVariable = "KESTRUNE_TEST_RESUME_EVENT";

// The arrival at which to stop: "POINT#N", or 1 for a bare "POINT".
bool IsPausePoint(const char* wanted, const char* point, long arrival)
{
    size_t length = std::strlen(point);
    if (std::strncmp(wanted, point, length) != 0)
        return false;
    if (wanted[length] == '\0')
        return arrival == 1;
    return wanted[length] == '#' && std::strtol(wanted + length + 1, nullptr, 10) == arrival;
}

}  // namespace

void PauseForTestAt(const char* point)
{
    static long arrivals = 0;
    const char* wanted = std::getenv(kPauseAtVariable);
    if (wanted == nullptr || std::strncmp(wanted, point, std::strlen(point)) != 0)
        return;
    if (!IsPausePoint(wanted, point, ++arrivals))
        return;
    const char* eventName = std::getenv(kPauseEventVariable);
    HANDLE event = eventName != nullptr ? OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName) : nullptr;
    if (event != nullptr)
        SetEvent(event);
    // The test ends the program here, or lets it go on when it names a resume event.
    const char* resumeName = std::getenv(kResumeEventVariable);
    HANDLE resume = resumeName != nullptr ? OpenEventA(SYNCHRONIZE, FALSE, resumeName) : nullptr;
    if (resume == nullptr)
        Sleep(INFINITE);
    WaitForSingleObject(resume, INFINITE);
    CloseHandle(resume);
    if (event != nullptr)
        CloseHandle(event);
}
