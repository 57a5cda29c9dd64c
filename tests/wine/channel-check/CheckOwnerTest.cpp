// The check as an owner: a running check assigned over, moved or left behind
// ends its child and deletes the module's copy; a move keeps the end's
// notification. The module given never returns from its loading, so the
// child is surely running when each case acts, without a pause that hopes.
//
// Usage: kestrune-check-owner-test HANGING_MODULE
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

#include "tests/wine/common/WineCheck.h"
#include "tools/companion/check/ChannelCheck.h"
#include "tools/companion/text/Handles.h"
#include "tools/companion/text/Paths.h"

namespace {

const DWORD kEndMilliseconds = 10000;
const char kKey[] = "127.70";

std::wstring HangingModule;

// A check whose child hangs in loading the module.
bool StartHanging(ChannelCheck* check, const char* name)
{
    Outcome started = StartChannelCheck(OwnProgramPath(), HangingModule, kKey, check);
    return ok(started.Succeeded(), "%s: the check did not start: %s", name, FirstRefusal(started).c_str());
}

// A handle of our own to the child, to see it end after the check's is closed.
OwnedHandle ChildOf(const ChannelCheck& check)
{
    OwnedHandle child;
    DuplicateHandle(GetCurrentProcess(), check.Child.Process.Get(), GetCurrentProcess(), child.Receive(), SYNCHRONIZE,
                    FALSE, 0);
    return child;
}

bool Running(const OwnedHandle& child)
{
    return WaitForSingleObject(child.Get(), 0) == WAIT_TIMEOUT;
}

void CheckEnded(const OwnedHandle& child, const std::wstring& copy, const char* name)
{
    ok(WaitForSingleObject(child.Get(), 0) == WAIT_OBJECT_0, "%s: the child still runs", name);
    ok(!copy.empty() && !PathExists(copy), "%s: the module's copy %s is left", name, copy.empty() ? "(none)" : "");
}

void AssignedOver()
{
    ChannelCheck check;
    if (!StartHanging(&check, "assigned over"))
        return;
    OwnedHandle child = ChildOf(check);
    const std::wstring copy = check.Child.PrivateModule;
    ok(Running(child) && PathExists(copy), "assigned over: the child is not running with its copy");
    check = ChannelCheck();
    CheckEnded(child, copy, "assigned over");
}

void StartedAgain()
{
    ChannelCheck check;
    if (!StartHanging(&check, "started again"))
        return;
    OwnedHandle first = ChildOf(check);
    const std::wstring copy = check.Child.PrivateModule;
    if (!StartHanging(&check, "started again"))
        return;
    CheckEnded(first, copy, "started again: the first");
    ok(check.Child.PrivateModule != copy && PathExists(check.Child.PrivateModule),
       "started again: the second check has no copy of its own");
}

void LeftBehind()
{
    OwnedHandle child;
    std::wstring copy;
    {
        ChannelCheck check;
        if (!StartHanging(&check, "left behind"))
            return;
        child = ChildOf(check);
        copy = check.Child.PrivateModule;
    }
    CheckEnded(child, copy, "left behind");
}

void CALLBACK Signal(void* context)
{
    SetEvent(static_cast<HANDLE>(context));
}

void MovedWithItsNotification()
{
    ChannelCheck check;
    if (!StartHanging(&check, "moved"))
        return;
    OwnedHandle ended(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ok(NotifyWhenChannelCheckEnds(&check, [](void* context) { Signal(context); }, ended.Get()),
       "moved: the wait was refused");
    OwnedHandle child = ChildOf(check);
    const std::wstring copy = check.Child.PrivateModule;
    ChannelCheck moved = std::move(check);
    ok(Running(child) && !PollChannelCheck(&moved).Finished, "moved: the move ended the check");
    ok(!check.Child.Process.Valid() && check.Child.PrivateModule.empty(), "moved: the old place still holds it");
    TerminateProcess(moved.Child.Process.Get(), 1);
    ok(WaitForSingleObject(ended.Get(), kEndMilliseconds) == WAIT_OBJECT_0, "moved: the end was not told");
    PollChannelCheck(&moved);
    ok(moved.Progress.Finished, "moved: the check did not finish");
    ok(!PathExists(copy), "moved: the module's copy is left");
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    int child = RunChannelCheckChildIfAsked(argc, argv);
    if (child >= 0)
        return child;
    if (argc != 2) {
        std::printf("usage: kestrune-check-owner-test HANGING_MODULE\n");
        return 2;
    }
    HangingModule = FullPath(argv[1]);
    AssignedOver();
    StartedAgain();
    LeftBehind();
    MovedWithItsNotification();
    return WineCheckSummary();
}
