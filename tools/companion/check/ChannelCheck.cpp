/*
 * Runs a check of the module in a child process, on a private copy of the module file, and turns
 * the lines the child prints into progress, a result and a report. StartChannelCheck comes first;
 * PollChannelCheck is then called repeatedly until Progress.Finished is set, and each call reads
 * the pipe and applies the time limit. Every complete line passes through TakeLine into the one
 * ChannelCheck that all these functions share. A check finishes either because its child ended or
 * because it was cancelled, and both ways release the handles and remove the copy. The report and
 * the exit status are worked out from the result alone.
 */
#include "tools/companion/check/ChannelCheck.h"

#include <cstdlib>
#include <string>

#include "tools/companion/check/CheckAdvice.h"
#include "tools/companion/check/PrivateModule.h"
#include "tools/companion/text/CommandLine.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/outcome/ExitStatus.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

const DWORD kMillisecondsPerSecond = 1000;
const char* const kLibraryName = "TSRemote.dll";

double SecondsSince(DWORD start)
{
    // Unsigned subtraction stays right when the tick count wraps to zero: a start of 4294967000
    // and a present count of 704 give 1000 ms, so 1.0.
    return static_cast<double>(GetTickCount() - start) / kMillisecondsPerSecond;
}

// The child has ended (or never started): its copy of the module goes too.
void CloseHandles(ChannelCheck* check)
{
    check->Child.End();
}

// A job that ends its processes when its last handle closes: a console closed
// or a window program ended mid-check leaves no module process behind.
OwnedHandle JobEndingWithUs()
{
    OwnedHandle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    // A job that refuses the limit would not end the child, so it is closed, and the caller sees
    // the same invalid handle as when no job could be made.
    if (job.Valid() && !SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
        job.Close();
    return job;
}

void TakeLine(ChannelCheck* check, std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // The first blank divides the word from its text, so "library C:\a b.dll" keeps the blank in
    // the path. The child's error output shares the pipe; a line whose first word is not known
    // below is ignored.
    size_t blank = line.find(' ');
    std::string what = line.substr(0, blank);
    std::string text = blank == std::string::npos ? "" : line.substr(blank + 1);
    ChannelCheckResult& result = check->Progress.Result;
    ChannelCheckProgress& progress = check->Progress;
    if (what == "loading") {
        // The child names its private copy; the report names the file that was checked.
        progress.Part = CheckPartLoadingModule;
        progress.ModulePath = WideToUtf8(check->OriginalModule);
    } else if (what == "library-loading") {
        progress.Part = CheckPartLoadingLibrary;
        progress.LibraryLoading = text;
    } else if (what == "simulator-search") {
        result.SimulatorSearch = true;
    } else if (what == "not-the-simulators") {
        result.NotTheSimulators = true;
    } else if (what == "retune") {
        progress.Part = CheckPartRetuning;
        progress.Retuning = true;
        // The child's tick count, on the one clock of the machine: the line is
        // read only when the parent next looks, at a whole second.
        char* end = nullptr;
        unsigned long startedAt = std::strtoul(text.c_str(), &end, 10);
        // Without digits strtoul leaves end at the start of the text; the retune is then timed
        // from the moment its line is read.
        check->RetuneStartedAt = end != text.c_str() ? static_cast<DWORD>(startedAt) : GetTickCount();
    } else if (what == "status") {
        progress.Part = CheckPartAnswered;
        // Stops PollChannelCheck from counting retune seconds any further.
        progress.Retuning = false;
        result.StatusText = text;
    } else if (what == "library") {
        result.LibraryPath = text;
    } else if (what == "searched") {
        result.SearchedFolders.push_back(text);
    } else if (what == "failure") {
        result.Failure = text;
        std::string copy = WideToUtf8(check->Child.PrivateModule);
        // Puts the checked file's path where the text names the private copy. The test for an
        // empty path is needed because find would match it at position 0 and the original path
        // would be put in front of the message.
        size_t at = copy.empty() ? std::string::npos : result.Failure.find(copy);
        if (at != std::string::npos)
            result.Failure.replace(at, copy.size(), WideToUtf8(check->OriginalModule));
    }
}

// Everything the pipe holds now; without waiting unless the child has ended.
void ReadOutput(ChannelCheck* check, bool childEnded)
{
    char buffer[4096];
    for (;;) {
        // ReadFile would wait on an empty pipe and hold up the caller, so it is reached only when
        // the peek reports bytes.
        DWORD available = 0;
        if (!PeekNamedPipe(check->Child.Output.Get(), nullptr, 0, nullptr, &available, nullptr) ||
            (available == 0 && !childEnded))
            break;
        DWORD count = 0;
        if (available == 0 || !ReadFile(check->Child.Output.Get(), buffer, sizeof buffer, &count, nullptr) || count == 0)
            break;
        check->Pending.append(buffer, count);
    }
    // A line can arrive in two reads, such as "stat" and then "us ...": the first part stays in
    // Pending until its line end comes.
    for (size_t end = check->Pending.find('\n'); end != std::string::npos; end = check->Pending.find('\n')) {
        TakeLine(check, check->Pending.substr(0, end));
        check->Pending.erase(0, end + 1);
    }
}

void Finish(ChannelCheck* check)
{
    // The child's last lines may still be in the pipe after it has ended, so they are read before
    // the result is judged.
    ReadOutput(check, true);
    ChannelCheckResult& result = check->Progress.Result;
    DWORD exitCode = 0;
    // Has to come before CloseHandles, which gives up the process handle.
    GetExitCodeProcess(check->Child.Process.Get(), &exitCode);
    // A child that crashed or left without a word gets a failure here, so a finished check has a
    // status or a failure to report.
    if (result.StatusText.empty() && result.Failure.empty())
        result.Failure = "the check's process ended (exit code " + std::to_string(exitCode) +
                         ") before the module answered";
    check->Progress.Finished = true;
    check->Progress.Retuning = false;
    CloseHandles(check);
}

// An advice text as the faces show it: without markdown's backticks.
std::string PlainAdvice(std::string text)
{
    for (size_t at = text.find('`'); at != std::string::npos; at = text.find('`'))
        text.erase(at, 1);
    return text;
}

// The codes with which the module stops before it binds the voice client's library.
bool StoppedBeforeTheLibrary(const std::string& statusText)
{
    for (const char* code : {"Power-D:(-1)", "Power-D:(-2)"})
        if (statusText.find(code) != std::string::npos)
            return true;
    return false;
}

std::string LibraryLines(const ChannelCheckResult& result, CompanionFace face)
{
    const char* search = result.SimulatorSearch ? "the simulator's search" : "the standard search";
    std::string lines = kLibraryName;
    // Tested first because the status shows that the library was never needed: a path in
    // LibraryPath is then what the search finds, not what was loaded.
    if (StoppedBeforeTheLibrary(result.StatusText))
        lines += ": not loaded (the module stopped before it needed it); " +
                 (result.LibraryPath.empty() ? std::string(search) + " would look in:\n"
                                             : std::string(search) + " finds " + result.LibraryPath + "\n");
    else if (!result.LibraryPath.empty() && result.NotTheSimulators)
        return lines + ": " + result.LibraryPath + ", which the simulator's process does not find: none is where it "
                       "looks (its program folder, the system folders, the PATH)\n";
    else if (!result.LibraryPath.empty())
        return lines + ": " + result.LibraryPath + "\n";
    else
        lines += std::string(": none was found; ") + search + " looked in:\n";
    // The branches that name a loaded library have returned, so this point is reached only when
    // the module stopped early or no library was found. The folders are listed only when there is
    // no path to show.
    if (result.LibraryPath.empty())
        for (const std::string& folder : result.SearchedFolders)
            lines += "  " + folder + "\n";
    if (!result.SimulatorSearch)
        lines += "This is where the check's own process looks, not where the simulator does: " +
                 PlainAdvice(FaceActionText(ActionCheckAsTheSimulator, face)) + "\n";
    return lines;
}

// What the child was doing when it was ended, as the report says it.
std::string UnansweredPart(const ChannelCheckProgress& progress)
{
    switch (progress.Part) {
    case CheckPartStarting:
        return "the check's process had not begun to load the module";
    case CheckPartLoadingModule:
        return "loading the module " + progress.ModulePath + " did not return";
    case CheckPartLoadingLibrary:
        return "loading " + progress.LibraryLoading + ", the voice client's library, did not return";
    case CheckPartRetuning:
    // A child that gave its status but did not end gets the same wording as one still retuning.
    case CheckPartAnswered:
        break;
    }
    return "the module was still waiting on the voice client";
}

}  // namespace

CheckChild::CheckChild(CheckChild&& other) noexcept
    : Process(std::move(other.Process)),
      Job(std::move(other.Job)),
      Output(std::move(other.Output)),
      EndWait(std::move(other.EndWait)),
      EndCall(std::move(other.EndCall)),
      PrivateModule(std::move(other.PrivateModule))
{
    // A moved-from string may keep its text; without this, a later End on the source would delete
    // the copy that now belongs to the new owner.
    other.PrivateModule.clear();
}

CheckChild& CheckChild::operator=(CheckChild&& other) noexcept
{
    // End on a self-assignment would throw away the very handles that are to be kept.
    if (this != &other) {
        // StartChannelCheck resets its check by assignment, so a child left from an earlier check
        // is ended here before its handles are replaced.
        End();
        Process = std::move(other.Process);
        Job = std::move(other.Job);
        Output = std::move(other.Output);
        EndWait = std::move(other.EndWait);
        // Only ownership moves; the CheckEndCall stays at its address, which the registered wait
        // still holds.
        EndCall = std::move(other.EndCall);
        PrivateModule = std::move(other.PrivateModule);
        other.PrivateModule.clear();
    }
    return *this;
}

// A child still running is ended first: its copy of the module can go only once it has.
void CheckChild::End()
{
    // The wait goes before EndCall, because ChildEnded is handed that object's address and would
    // otherwise find it freed.
    EndWait.Close();
    EndCall.reset();
    // A wait of zero only asks: WAIT_TIMEOUT means that the process is still running.
    if (Process.Valid() && WaitForSingleObject(Process.Get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(Process.Get(), ExitRefused);
        // TerminateProcess returns before the process is gone, and until then the module file is
        // still in use.
        WaitForSingleObject(Process.Get(), INFINITE);
    }
    Output.Close();
    Process.Close();
    Job.Close();
    if (!PrivateModule.empty())
        RemovePrivateModuleCopy(PrivateModule);
    // With the path cleared and the handles closed, a second End finds nothing to do; Finish and a
    // later assignment do call it twice.
    PrivateModule.clear();
}

Outcome StartChannelCheck(const std::wstring& programPath, const std::wstring& modulePath, const std::string& key,
                          ChannelCheck* check, const std::wstring& simulatorFolder, int limitSeconds)
{
    *check = ChannelCheck();
    if (!IsExistingFile(modulePath))
        return OutcomeSaying(OutcomeModuleUnusable, "there is no module file " + WideToUtf8(modulePath));
    RemoveOrphanedModuleCopies();
    std::wstring privateModule;
    std::string problem = MakePrivateModuleCopy(modulePath, &privateModule);
    if (!problem.empty())
        return OutcomeSaying(OutcomeModuleUnusable, problem);
    check->OriginalModule = modulePath;
    // Stored before anything else can fail, so that CloseHandles removes the copy on each error
    // return below.
    check->Child.PrivateModule = privateModule;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    OwnedHandle readEnd, writeEnd;
    if (!CreatePipe(readEnd.Receive(), writeEnd.Receive(), &inherited, 0)) {
        CloseHandles(check);
        return OutcomeSaying(OutcomeFailed, "cannot make a pipe for the check: " + SystemMessage(GetLastError()));
    }
    // Both ends were made inheritable; the child needs only the write end, so the read end is
    // taken out of what it inherits.
    SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);

    // The simulator's folder comes last and is left out when empty, so the other arguments keep
    // their places. The string is not const because CreateProcessW may write into the buffer it is
    // given.
    std::wstring commandLine = QuotedArgument(programPath) + L" " + ChannelCheckChildCommand + L" " +
                               QuotedArgument(privateModule) + L" " + Utf8ToWideForDisplay(key) +
                               (simulatorFolder.empty() ? L"" : L" " + QuotedArgument(simulatorFolder));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;  // the child reads nothing
    startup.hStdOutput = writeEnd.Get();
    startup.hStdError = writeEnd.Get();
    PROCESS_INFORMATION process = {};
    // Detached: the child writes only into the pipe, so it gets no console at all
    // (CREATE_NO_WINDOW would still start a console host for it, only hidden).
    BOOL started = CreateProcessW(programPath.c_str(), &commandLine[0], nullptr, nullptr, TRUE,
                                  DETACHED_PROCESS | CREATE_SUSPENDED, nullptr, nullptr, &startup, &process);
    // Read at once, as closing the write end may change the last error.
    DWORD startError = GetLastError();
    // The child has its own write end by now; if this one stayed open, the pipe would not count as
    // broken after the child ended.
    writeEnd.Close();
    if (!started) {
        CloseHandles(check);
        return OutcomeSaying(OutcomeFailed,
                             "cannot start " + WideToUtf8(programPath) + " for the check: " + SystemMessage(startError));
    }
    // Without a job (the system refused one) the check still runs; Cancel still ends it.
    check->Child.Process = OwnedHandle(process.hProcess);
    OwnedHandle thread(process.hThread);
    // The child is still suspended, so it joins the job before it has run any code or started a
    // process of its own.
    check->Child.Job = JobEndingWithUs();
    if (check->Child.Job.Valid())
        AssignProcessToJobObject(check->Child.Job.Get(), process.hProcess);
    ResumeThread(thread.Get());
    check->Child.Output = std::move(readEnd);
    // The limit counts from here, so the time spent copying the module is not part of it.
    check->StartedAt = GetTickCount();
    check->LimitSeconds = limitSeconds;
    check->Progress.Result.Key = key;
    return Outcome();
}

const ChannelCheckProgress& PollChannelCheck(ChannelCheck* check)
{
    // The process handle is closed once a check has finished, so later calls only return the last
    // state.
    if (check->Progress.Finished)
        return check->Progress;
    check->Progress.Seconds = SecondsSince(check->StartedAt);
    // Looked at before the limit: with a limit of 20 s, a child found ended at 20.4 s still counts
    // by its answer and is not given up.
    bool ended = WaitForSingleObject(check->Child.Process.Get(), 0) == WAIT_OBJECT_0;
    if (ended) {
        Finish(check);
        return check->Progress;
    }
    ReadOutput(check, false);
    if (check->Progress.Retuning)
        check->Progress.RetuneSeconds = SecondsSince(check->RetuneStartedAt);
    // The limit holds only as closely as the caller polls; a limit of 0 cancels at the first call
    // that finds the child running.
    if (check->Progress.Seconds >= check->LimitSeconds)
        CancelChannelCheck(check);
    return check->Progress;
}

bool WaitForChannelCheck(const ChannelCheck& check, DWORD milliseconds)
{
    // Finished is tested first because the handle is closed by then. True says only that the child
    // has ended; the result still comes from PollChannelCheck.
    return check.Progress.Finished || WaitForSingleObject(check.Child.Process.Get(), milliseconds) == WAIT_OBJECT_0;
}

namespace {

void CALLBACK ChildEnded(void* context, BOOLEAN)
{
    // Runs on a thread of the system's wait pool, not on the one that polls, so the function
    // behind Ended must be fit for that.
    auto* call = static_cast<CheckEndCall*>(context);
    call->Ended(call->Context);
}

}  // namespace

bool NotifyWhenChannelCheckEnds(ChannelCheck* check, void (*ended)(void* context), void* context)
{
    // Kept in Child because the wait holds only a plain pointer to it. Call this after a
    // successful start and before the check finishes, while the process handle is open; if the
    // child has already ended, the call comes straight away.
    check->Child.EndCall.reset(new CheckEndCall{ended, context});
    return RegisterWaitForSingleObject(check->Child.EndWait.Receive(), check->Child.Process.Get(), ChildEnded,
                                       check->Child.EndCall.get(), INFINITE, WT_EXECUTEONLYONCE) != 0;
}

void CancelChannelCheck(ChannelCheck* check)
{
    if (check->Progress.Finished)
        return;
    check->Progress.Seconds = SecondsSince(check->StartedAt);
    TerminateProcess(check->Child.Process.Get(), ExitRefused);
    WaitForSingleObject(check->Child.Process.Get(), INFINITE);
    // What the child wrote before it was ended can still move Part on or bring a status, so this
    // read has to come before Part is used below.
    ReadOutput(check, true);
    ChannelCheckResult& result = check->Progress.Result;
    result.Cancelled = true;
    result.Unanswered = check->Progress.Part;
    // The seconds are cut to whole ones, so 20.4 is shown as 20.
    result.Failure = "Gave up after " + std::to_string(static_cast<int>(check->Progress.Seconds)) + " s: " +
                     UnansweredPart(check->Progress) + "; its process was ended, and the channel table was not touched";
    check->Progress.Finished = true;
    check->Progress.Retuning = false;
    CloseHandles(check);
}

std::string ChannelCheckReport(const ChannelCheckResult& result, CompanionFace face)
{
    // A status outweighs a failure: a check cancelled after its status line arrived still gets the
    // advice for that status.
    if (!result.Failure.empty() && result.StatusText.empty())
        return (result.Cancelled ? "" : "The check could not fly the module: ") + result.Failure + "\n";
    const AdviceRow& advice = FindAdvice(result.StatusText);
    return "Kestrune says: " + result.StatusText + "\n" + "What happened: " + PlainAdvice(advice.Meaning) +
           "\n" + "What to do: " + PlainAdvice(AdviceAction(advice, face, result.Key)) + "\n" +
           LibraryLines(result, face);
}

int ChannelCheckExitStatus(const ChannelCheckResult& result)
{
    // Tested first, so a connected status counts as success even when the child had to be ended
    // afterwards.
    if (IsConnectedStatus(result.StatusText))
        return ExitSuccess;
    // A cancelled check is the module's problem only if loading the module itself did not return;
    // one stuck on the library or a retune gives ExitRefused.
    if (!result.Failure.empty() && (!result.Cancelled || result.Unanswered == CheckPartLoadingModule))
        return ExitModuleProblem;
    return ExitRefused;
}

