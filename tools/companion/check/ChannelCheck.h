// The check: one retune of the real module, outside the simulator.
//
// The module runs in a child process (this program started again with
// ChannelCheckChildCommand), so that a voice client that holds a retune for
// a minute and a half can be given up on cleanly: the child is ended and
// nothing else is touched. The channel table is only read, by the module.
//
// A face drives it without blocking, from a loop or a window's timer:
//
//   ChannelCheck check;
//   Outcome started = StartChannelCheck(program, module, "123.45", &check);
//   while (!PollChannelCheck(&check).Finished)      // never waits
//       ...show PollChannelCheck(&check).RetuneSeconds, or CancelChannelCheck(&check)...
//   ChannelCheckReport(check.Progress.Result, face)      // face: the caller's own words
//
// Every text here is UTF-8 and holds no password.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/outcome/Outcome.h"
#include "tools/companion/text/Handles.h"

// The hidden command that makes this program the check's child:
//   PROGRAM --check-child MODULE KEY [SIMULATOR_FOLDER]
extern const wchar_t* const ChannelCheckChildCommand;

// A voice client that keeps refusing can hold one retune this long.
const int kWorstRetuneSeconds = 89;
// The whole check, loading included, unless the face gives another bound: the
// worst retune and room for loading the module and the voice client's library.
const int kCheckLimitSeconds = 100;

// What the check's child is doing: the part that did not answer when it is given up on.
enum ChannelCheckPart {
    CheckPartStarting,        // the child has not said anything yet
    CheckPartLoadingModule,   // Kestrune.gau is being loaded
    CheckPartLoadingLibrary,  // TSRemote.dll is being loaded, before the retune
    CheckPartRetuning,        // the module is in its retune, waiting on the voice client
    CheckPartAnswered         // the module's text came
};

struct ChannelCheckResult {
    std::string Key;          // the channel key the module was tuned to
    std::string StatusText;   // the tuner's tooltip, "Status: Power-Connected"; empty when none came
    std::string LibraryPath;  // the TSRemote.dll the module loaded, in full; empty when none
    std::vector<std::string> SearchedFolders;  // where the standard search looked, when none was loaded
    std::string Failure;      // why the module could not be flown to the end; empty when it was
    bool Cancelled = false;   // CancelChannelCheck, or the bound, ended it
    ChannelCheckPart Unanswered = CheckPartAnswered;  // what it was doing when it was ended
    bool SimulatorSearch = false;  // the library was looked for as the simulator's process looks
    bool NotTheSimulators = false;  // the module loaded one that the simulator's search does not find
};

struct ChannelCheckProgress {
    bool Finished = false;
    bool Retuning = false;       // the module is in its retune, waiting on the voice client
    ChannelCheckPart Part = CheckPartStarting;
    std::string ModulePath;      // the Kestrune.gau being loaded, as the child names it
    std::string LibraryLoading;  // the TSRemote.dll being loaded, as the child names it
    double Seconds = 0;          // since the start
    double RetuneSeconds = 0;    // since the retune began
    ChannelCheckResult Result;   // complete once Finished
};

// RegisterWaitForSingleObject's wait. Unregistered with INVALID_HANDLE_VALUE:
// that returns once a callback that is running has returned.
struct RegisteredWaitKind {
    typedef HANDLE Handle;
    static Handle Empty() { return nullptr; }
    static bool Valid(Handle handle) { return handle != nullptr; }
    static void Close(Handle handle) { UnregisterWaitEx(handle, INVALID_HANDLE_VALUE); }
};

// Whom NotifyWhenChannelCheckEnds calls; it stays where it is while the check moves.
struct CheckEndCall {
    void (*Ended)(void* context) = nullptr;
    void* Context = nullptr;
};

// What a running check holds. Moved, never copied; its last holder ends it:
// the wait stopped, the child ended and waited for, the copy deleted.
class CheckChild {
public:
    CheckChild() = default;
    CheckChild(CheckChild&& other) noexcept;
    CheckChild& operator=(CheckChild&& other) noexcept;
    CheckChild(const CheckChild&) = delete;
    CheckChild& operator=(const CheckChild&) = delete;
    ~CheckChild() { End(); }

    void End();

    OwnedHandle Process;
    OwnedHandle Job;             // ends the child with this process, however it ends
    OwnedHandle Output;          // the read end of the child's standard output
    Owned<RegisteredWaitKind> EndWait;  // NotifyWhenChannelCheckEnds's
    std::unique_ptr<CheckEndCall> EndCall;
    std::wstring PrivateModule;  // the module's copy that the child flies
};

struct ChannelCheck {
    CheckChild Child;
    DWORD StartedAt = 0;         // GetTickCount
    DWORD RetuneStartedAt = 0;
    double LimitSeconds = kCheckLimitSeconds;  // the child is ended after this long
    std::string Pending;         // received bytes not yet ending in a line break
    std::wstring OriginalModule; // the module file checked, as the report names it
    ChannelCheckProgress Progress;
};

// Starts the child that loads `modulePath` and retunes to `key` (a channel
// key, "123.45"). With `simulatorFolder`, the child loads the TSRemote.dll
// that the simulator's process would find; else its own search finds one.
// Done when the child runs; else ModuleUnusable (no module file, or no copy of
// it could be made) or Failed (no pipe, no process), saying why.
Outcome StartChannelCheck(const std::wstring& programPath, const std::wstring& modulePath,
                              const std::string& key, ChannelCheck* check,
                              const std::wstring& simulatorFolder = std::wstring(),
                              int limitSeconds = kCheckLimitSeconds);

// Reads what the child said so far; never waits. Once Finished, the
// handles are closed and Result is complete. After LimitSeconds the child is
// ended, and the result says which part did not answer.
const ChannelCheckProgress& PollChannelCheck(ChannelCheck* check);

// Waits until the child has ended or `milliseconds` have passed, whichever is
// first; true when it has ended (PollChannelCheck then finishes the check).
// The end is seen the moment it comes: no sleep in between.
bool WaitForChannelCheck(const ChannelCheck& check, DWORD milliseconds);

// Calls `ended(context)` on a pool thread once the child has ended, for a face
// that cannot wait (a dialog: it posts itself a message, then polls). The
// check must stay where it is until it is finished or cancelled, which stop
// the wait. False when the system refused the wait: the face then polls.
bool NotifyWhenChannelCheckEnds(ChannelCheck* check, void (*ended)(void* context), void* context);

// Ends the child if it still runs; the check is then Finished and Cancelled.
void CancelChannelCheck(ChannelCheck* check);

// The lines that tell the user what came out: the module's text, what it
// means and what to do (from the advice table, in `face`'s words), and the library.
std::string ChannelCheckReport(const ChannelCheckResult& result, CompanionFace face);

// The exit status of a finished check: ExitSuccess only for "Power-Connected".
int ChannelCheckExitStatus(const ChannelCheckResult& result);

// The child's side: flies the module and reports on standard output.
// Returns the child's exit status.
int RunChannelCheckChild(const std::wstring& modulePath, const std::string& key,
                         const std::wstring& simulatorFolder);

// The child's side from this process's arguments (argv as wmain has them),
// when the first is ChannelCheckChildCommand; -1 when it is not.
int RunChannelCheckChildIfAsked(int count, wchar_t** arguments);
