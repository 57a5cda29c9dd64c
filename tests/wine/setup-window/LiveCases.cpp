// The Live window against a panel simulator flying in another process: it
// shows the gauge's state as the panel changes it, Add this frequency opens
// the entry dialog filled in, everything works from the keyboard, the window
// grows at 150 %, and the module is released when the window closes.
#include "tests/wine/setup-window/SetupCases.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>

#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/setup-window/SetupSession.h"
#include "tools/setup/SetupControls.h"

// Runs two processes side by side: the panel takes commands as text lines through Step, the setup
// program takes keys and window messages. The panel has to be powered, tuned to 124.10 and
// advanced by a frame before the Live window opens, since the first report is checked against that
// state. AddThroughLive then stores the entry that TryThroughLive needs, and the entry stays until
// the end, through the size measurements. PanelPath must be set before LiveWindow is called.
std::string PanelPath;

namespace {

const wchar_t* const kLiveTitle = L"Live: what the gauge in the running simulator sees";
const wchar_t* const kTryTitle = L"Try the channel";
// The longest wait for one answer of the panel, and also for its exit after quit.
const DWORD kLineMilliseconds = 20000;
const char* const kDesktopKey = "Control Panel\\Desktop";

// Sends one command and waits for the line that confirms it. The panel numbers its lines, so step
// has to count the commands sent: the second call waits for "#2 com 124.10". When no such line
// comes, the failure shows what the panel said in its place.
std::string Step(ChildProcess& panel, int step, const std::string& command)
{
    std::string line, skipped;
    std::string prefix = "#" + std::to_string(step) + " " + command;
    if (!SendLine(panel, command) || !ReadLineStartingWith(panel, prefix, kLineMilliseconds, line, skipped))
        ok(false, "no timeline line '%s...' from the panel; it said:\n%s", prefix.c_str(), skipped.c_str());
    return line;
}

// Looks into another process through a snapshot of its modules, which is a picture of one moment:
// it has to be taken after the unloading it is meant to prove.
bool HasModuleLoaded(DWORD processId, const wchar_t* name)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    MODULEENTRY32W module = {};
    // Module32FirstW fails unless the structure's size is filled in beforehand.
    module.dwSize = sizeof module;
    bool found = false;
    for (BOOL more = Module32FirstW(snapshot, &module); more && !found; more = Module32NextW(snapshot, &module))
        found = lstrcmpiW(module.szModule, name) == 0;
    CloseHandle(snapshot);
    return found;
}

// Polls, because the report changes in the program's own time; false means the text did not come
// before the wait ran out.
bool ReportShows(HWND live, const wchar_t* part)
{
    return WaitUntil([&] { return Contains(ControlText(live, IDC_LIVE_REPORT), part); });
}

bool Enabled(HWND dialog, int control)
{
    return IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE;
}

// Zero removes the value, which is how LiveWindow leaves the desktop key behind. Any other number
// counts only for programs started afterwards.
void SetDotsPerInch(DWORD dotsPerInch)
{
    HKEY desktop = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &desktop, nullptr);
    if (dotsPerInch)
        RegSetValueExA(desktop, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dotsPerInch),
                       sizeof dotsPerInch);
    else
        RegDeleteValueA(desktop, "LogPixels");
    RegCloseKey(desktop);
}

SIZE SizeOf(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// Opens the Live window with Alt+L and waits until it shows the panel's frequency.
HWND OpenLive(const RunningProgram& program)
{
    // Returns as soon as the window is there, or null without one; callers wait for the report's
    // text through ReportShows.
    PressAltLetter(program, L'l');
    HWND live = WaitForDialog(program, kLiveTitle);
    ok(live != nullptr, "Alt+L did not open the Live window");
    return live;
}

// Expects a Live window whose frequency has no entry yet. Saving one must turn the two buttons
// round and change the report while the window stays open.
void AddThroughLive(const RunningProgram& program, HWND live)
{
    ok(Enabled(live, IDC_LIVE_ADD) && !Enabled(live, IDC_LIVE_TRY),
       "with no entry, Add this frequency should be enabled and Try not");
    PressAltLetter(program, L'a');
    HWND entry = WaitForDialog(program, AddTitle, live);
    if (!ok(entry != nullptr, "Alt+A in the Live window did not open the entry dialog"))
        return;
    ok(ControlText(entry, IDC_KEY) == L"124.10", "the entry dialog holds \"%s\", not the live key",
       Narrow(ControlText(entry, IDC_KEY)).c_str());
    // The key is already filled in, so typing starts at the next field.
    ok(WaitUntil([&] { return FocusedControlId(program) == IDC_IPADDRESS; }),
       "the filled-in dialog opens with the focus on %d, not on the server", FocusedControlId(program));
    FillDialog(entry, {L"124.10", {L"127.0.0.1", L"8767", L"", L"", L"KST 124", L"Lobby", L""}});
    PressKey(program, VK_RETURN);
    ok(WaitUntilGone(entry), "Enter did not save the entry");
    ok(StoredValue("124.10", "CallSign") == "KST 124", "the entry was not written");
    ok(ReportShows(live, L"entry 124.10: 127.0.0.1:8767, call sign KST 124, channel Lobby"),
       "the Live window does not show the new entry:\n%s", Narrow(ControlText(live, IDC_LIVE_REPORT)).c_str());
    ok(WaitUntil([&] { return !Enabled(live, IDC_LIVE_ADD) && Enabled(live, IDC_LIVE_TRY); }),
       "with the entry there, Try should be enabled and Add this frequency not");
}

// Try for the live key, with the Kestrune.gau beside the program: no voice client
// library is found from there, so the check ends at once.
void TryThroughLive(const RunningProgram& program, HWND live)
{
    PressAltLetter(program, L't');
    HWND tried = WaitForDialog(program, kTryTitle, live);
    if (!ok(tried != nullptr, "Alt+T in the Live window did not open Try"))
        return;
    // The button's caption turns to Close when the check is over, which makes it the sign to wait
    // for; the state text only explains a failure.
    ok(WaitUntil([&] { return ControlText(tried, IDCANCEL) == L"Close"; }), "the check did not end: \"%s\"",
       Narrow(ControlText(tried, IDC_TRY_STATE)).c_str());
    ok(Contains(ControlText(tried, IDC_TRY_TITLE), L"124.10"), "Try did not try the live key: \"%s\"",
       Narrow(ControlText(tried, IDC_TRY_TITLE)).c_str());
    PressKey(program, VK_ESCAPE);
    ok(WaitUntilGone(tried), "Escape did not close Try");
}

}  // namespace

void LiveWindow()
{
    Forget("124.10");
    // Separate folders for the program and the simulator give the two copies of Kestrune.gau
    // different paths, so the report can show which one it speaks of.
    const std::string folder = FreshTempFolder("live-setup");
    const std::wstring setup = StagedSetup(folder);
    // The simulator's own module, another file than the one beside the program.
    const std::string sim = FreshTempFolder("live-sim");
    const std::string module = sim + "Kestrune.gau";
    ok(CopyFileA(ModulePath.c_str(), module.c_str(), FALSE), "cannot copy %s", ModulePath.c_str());
    ChildProcess panel;
    if (!ok(StartChild(Quoted(PanelPath) + " --module " + Quoted(module) + " -i", panel),
            "cannot start the panel simulator"))
        return;
    // The numbers run on through the case, up to "lamp 2" as step 4; a command put in between
    // shifts those after it.
    Step(panel, 1, "power on");
    Step(panel, 2, "com 124.10");
    Step(panel, 3, "frame");

    RunningProgram program;
    if (!Start(&program, setup))
        return;
    HWND live = OpenLive(program);
    if (live) {
        ok(ReportShows(live, L"no entry for 124.10: add it: click Add this frequency... in the Live window"),
           "the Live window does not show the live key without an entry:\n%s",
           Narrow(ControlText(live, IDC_LIVE_REPORT)).c_str());
        std::wstring report = ControlText(live, IDC_LIVE_REPORT);
        std::printf("--- Live:\n%s\n", Narrow(report).c_str());
        // The full module path proves that the report comes from the simulator's copy and not from
        // the one beside the program.
        ok(Contains(report, L"kestrune-panel.exe (process ") && Contains(report, Wide(module).c_str()) &&
               Contains(report, L"COM frequency: 124.10, dialled as 124.100 or 124.105") &&
               Contains(report, L"Retune: waits"),
           "the Live window lacks the process, the module or the state:\n%s", Narrow(report).c_str());
        // The panel flies on; the window follows it.
        Step(panel, 4, "lamp 2");
        ok(ReportShows(live, L"Lamp: green (2)"), "the Live window did not follow SetKestrune(2)");
        SavePicture(live, "setup-live.png");
        AddThroughLive(program, live);
        TryThroughLive(program, live);
        PressKey(program, VK_ESCAPE);
        ok(WaitUntilGone(live), "Escape did not close the Live window");
        // Asked only once the window has gone, since the module may be in use until then.
        ok(!HasModuleLoaded(program.Process.dwProcessId, L"Kestrune.gau"),
           "Kestrune Setup still has Kestrune.gau loaded after the Live window closed");
        ok(!ListLine(program, L"124.10").empty(), "the main window's list does not show the entry added in Live");
    }
    CloseAndCheck(&program);

    // At 150 % the Live window grows with the font, as the other dialogs do.
    SIZE normal = {0, 0}, scaled = {0, 0};
    // The entry and the flying panel are still there, so both runs show the same frequency and
    // differ only in resolution. The program starts anew for each, after the value is written.
    for (DWORD dotsPerInch : {96u, 144u}) {
        SetDotsPerInch(dotsPerInch);
        if (!Start(&program, setup))
            continue;
        live = OpenLive(program);
        // Measured only when the report has arrived; otherwise the size stays zero and the ratio
        // check below fails.
        if (live && ReportShows(live, L"COM frequency: 124.10"))
            (dotsPerInch == 96 ? normal : scaled) = SizeOf(live);
        if (live && dotsPerInch == 144)
            SavePicture(live, "setup-live-150.png");
        PressKey(program, VK_ESCAPE);
        WaitUntilGone(live);
        CloseAndCheck(&program);
    }
    SetDotsPerInch(0);
    double wider = normal.cx ? static_cast<double>(scaled.cx) / normal.cx : 0;
    double taller = normal.cy ? static_cast<double>(scaled.cy) / normal.cy : 0;
    ok(wider > 1.3 && wider < 1.7 && taller > 1.3 && taller < 1.7, "at 150 %% the Live window grew by %.2f x %.2f",
       wider, taller);

    // The panel ran through both parts of the case and is asked to leave by itself, so that its
    // exit code can tell of trouble on its side.
    SendLine(panel, "quit");
    DWORD exitCode = 0;
    std::string output;
    ok(FinishChild(panel, kLineMilliseconds, exitCode, output) && exitCode == 0, "the panel did not quit: %lu",
       exitCode);
    Forget("124.10");
}
