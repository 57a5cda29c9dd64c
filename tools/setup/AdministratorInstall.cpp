/*
 * Starts the installer elevated after the user agrees, waits for it and shows its report. The two
 * processes share only the command line, the exit status and a text file in the temporary folder,
 * whose path is chosen here and passed to ElevatedInstallStart. The order matters: an old report
 * is deleted before the start, and the new one is read only once the process has ended.
 */
#include "tools/setup/AdministratorInstall.h"

#include <shellapi.h>

#include "tools/companion/simulator/ElevatedInstall.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/setup/FileDialogs.h"
#include "tools/setup/SetupMessages.h"

namespace {

// An install takes a moment; a prompt nobody answers must not hold the window for ever.
const DWORD kLongestWaitMilliseconds = 10 * 60 * 1000;
const size_t kLongestReport = 1024 * 1024;

std::wstring ReportPath()
{
    wchar_t folder[MAX_PATH + 1] = L"";
    GetTempPathW(MAX_PATH + 1, folder);
    // The process id keeps two running Setups from using the same report.
    return JoinPath(FullPath(folder), L"kestrune-install-report-" + std::to_wstring(GetCurrentProcessId()) + L".txt");
}

// Keeps the window painted while the installer runs.
bool WaitForProcess(HANDLE process)
{
    DWORD started = GetTickCount();
    // Unsigned subtraction gives the right elapsed time even when the tick count wraps to 0 during
    // the wait.
    while (GetTickCount() - started < kLongestWaitMilliseconds) {
        // Wakes for the process, for a message, or after 200 ms, so the time limit is tested even
        // when no message comes.
        DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE, 200, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0)
            return true;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return false;
}

std::string StartText(const ElevatedStart& start)
{
    return "Kestrune Setup will start, as administrator, only the installer:\n\nprogram: " + WideToUtf8(start.Program) +
           "\nverb: " + WideToUtf8(start.Verb) + "\narguments: " + WideToUtf8(start.Parameters) +
           "\n\nWindows asks for an administrator's consent. The channel table is not touched. Start it?";
}

}  // namespace

void RunInstallAsAdministrator(HWND owner, const std::vector<std::wstring>& arguments)
{
    const std::wstring report = ReportPath();
    ElevatedStart start = ElevatedInstallStart(FolderOf(OwnProgramPath()), arguments, report);
    if (!IsExistingFile(start.Program)) {
        ShowRefusal(owner, "There is no " + WideToUtf8(start.Program) + ": unzip the whole archive into a folder of "
                           "its own and start Kestrune Setup from there.\n\nNothing was changed.");
        return;
    }
    if (!AskYesNo(owner, StartText(start)))
        return;
    DeleteFileW(report.c_str());
    StartComForShell();
    SHELLEXECUTEINFOW run = {};
    run.cbSize = sizeof run;
    // The first flag yields the process handle to wait on, which must then be closed here; the
    // second makes the call finish its work before it returns.
    run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
    run.hwnd = owner;
    run.lpVerb = start.Verb.c_str();
    run.lpFile = start.Program.c_str();
    run.lpParameters = start.Parameters.c_str();
    run.nShow = SW_SHOWMINNOACTIVE;
    // Declining Windows' consent prompt also ends here, as a failed call.
    if (!ShellExecuteExW(&run) || run.hProcess == nullptr) {
        ShowRefusal(owner, "The installer was not started: " + SystemMessage(GetLastError()) + "\n\nNothing was changed.");
        return;
    }
    bool ended = WaitForProcess(run.hProcess);
    // Counts as failure if the exit code cannot be read.
    DWORD status = 1;
    GetExitCodeProcess(run.hProcess, &status);
    // Gives up only the handle; an installer that outlasted the wait runs on.
    CloseHandle(run.hProcess);
    std::string said;
    // ReadWholeFile returns a reason on failure, so an empty string means that the report was
    // read.
    if (!ended || !ReadWholeFile(report, kLongestReport, &said).empty())
        said = ended ? "The installer ended without saying what it did." : "The installer is still running.";
    DeleteFileW(report.c_str());
    // Both tests are needed: after a timeout the status is not the installer's own result.
    if (ended && status == 0)
        ShowInformation(owner, "The installer, as administrator, said:\n\n" + said);
    else
        ShowRefusal(owner, "The installer, as administrator, said:\n\n" + said);
}
