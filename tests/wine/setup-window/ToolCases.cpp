// Kestrune Setup's other faces over the core, through the window: import and
// export through the standard file dialogs, Try with the stand-in voice
// client, the install into a panel configuration, the doctor.
#include "tests/wine/setup-window/SetupCases.h"

#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>

#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/ProgramRun.h"
#include "tests/wine/common/TextFiles.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/setup-window/SetupSession.h"
#include "tools/setup/SetupControls.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

namespace {

// The first two titles are handed to ChooseInFileDialog, the other three to WaitForDialog, which
// wants the complete title.
const wchar_t* const kImportTitle = L"Import a channel table";
const wchar_t* const kExportTitle = L"Export the channel table";
const wchar_t* const kTryTitle = L"Try the channel";
const wchar_t* const kInstallTitle = L"Install the gauges into a panel";
const wchar_t* const kDoctorTitle = L"Doctor: what stands between you and a working voice channel";

// The first section has a login name and a password, the second has neither. That leaves a single
// password line, which ImportAndExport then looks for in plain and in masked form.
const char* const kImportText =
    "# Two channels\r\n"
    "[125.00]\r\n"
    "IpAddress = voice.example.org\r\n"
    "Port = 8767\r\n"
    "LoginName = pilot\r\n"
    "Password = s3cret\r\n"
    "CallSign = KST 125\r\n"
    "ChannelName = Lobby\r\n"
    "\r\n"
    "[125.02]\r\n"
    "IpAddress = 127.0.0.1\r\n"
    "Port = 8768\r\n"
    "CallSign = KST 125\r\n"
    "ChannelName = Tower\r\n";

// The stand-in's servers and channels, as the check's tests have them.
const char* const kStandinConfig =
    "server 127.0.0.1:8767\n"
    "server 127.0.0.1:8768 pilot secret\n"
    "channel 1 Lobby\n"
    "channel 2 Tower twr-pass\n";

// Window00 ends with gauge01, so new gauges there become gauge02 and gauge03; Window01 ends with
// gauge00, so there the first new one is gauge01. Window Titles and Views are sections without
// gauges and must not be offered. The comment line, the blank lines and the foreign gauges are
// there to be kept byte for byte through install and removal.
const char* const kPanelText =
    "[Window Titles]\r\n"
    "Window00=Main Panel\r\n"
    "\r\n"
    "; the trainer's panel\r\n"
    "[Window00]\r\n"
    "size_mm=1024,768\r\n"
    "visible=1\r\n"
    "gauge00=Trainer!Airspeed, 20, 30, 80, 80\r\n"
    "gauge01=Trainer!Altimeter, 110, 30, 80, 80\r\n"
    "\r\n"
    "[Window01]\r\n"
    "size_mm=340,290\r\n"
    "gauge00=Radios!Com1, 0, 0, 340, 60\r\n"
    "\r\n"
    "[Views]\r\n"
    "eyepoint=-2.5, -0.8, 1.6\r\n";

// A text shorter than the prefix is compared as far as it goes and so counts as different; an
// empty control text does not match.
bool StartsWith(const std::wstring& text, const wchar_t* start)
{
    std::wstring prefix = start;
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// A button's text as the user reads it, without the mnemonic's marker.
std::wstring ButtonLabel(HWND dialog, int control)
{
    std::wstring label = ControlText(dialog, control);
    for (size_t at = label.find(L'&'); at != std::wstring::npos; at = label.find(L'&'))
        label.erase(at, 1);
    return label;
}

// The window says what to do in its own controls, never with a console command or option.
void NamesNoConsoleCommand(const std::wstring& report, const char* where)
{
    // The space before the two hyphens restricts that pattern to a word that begins with them, so
    // hyphens inside a word do not count as an option.
    for (const wchar_t* console : {L"kestrune-channels", L"kestrune-install", L" --"})
        ok(!Contains(report, console), "%s names \"%s\": %s", where, Narrow(console).c_str(), Narrow(report).c_str());
}

// Presses a button of the main window that opens a file dialog and chooses `path` there.
bool UseFileDialog(const RunningProgram& program, int button, const wchar_t* title, const std::string& path)
{
    // The click is posted and returns at once. A sent one would come back only after the file
    // dialog had closed, and nobody would be left to fill it in.
    PressButton(program.MainWindow, button);
    return ChooseInFileDialog(program, title, path);
}

// The text of the next message box, answered with OK.
std::wstring NextMessage(const RunningProgram& program)
{
    // An empty text stands for a box that did not come. It is reported here and still returned, so
    // the caller's own search for its words fails too.
    std::wstring text = AnswerMessageBox(program, IDOK);
    ok(!text.empty(), "no message box appeared");
    return text;
}

// Counts by file name, without regard to case, over all processes of the system, not just the ones
// this test started. A KestruneSetup.exe left over from elsewhere would therefore upset the
// numbers TryCancel expects.
int CountProcesses(const wchar_t* name)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W process = {};
    // Process32FirstW fails unless the size is filled in beforehand.
    process.dwSize = sizeof process;
    int count = 0;
    for (BOOL more = Process32FirstW(snapshot, &process); more; more = Process32NextW(snapshot, &process))
        count += lstrcmpiW(process.szExeFile, name) == 0;
    CloseHandle(snapshot);
    return count;
}

// The stand-in answers the module; its folder comes first on the PATH the program inherits.
void UseStandin(const std::string& folder, const std::string& extraConfig)
{
    // The extra lines are appended to the common configuration, as TryCancel does with its delay.
    // Both names are joined directly, so the folder has to end in a backslash.
    ok(UseStandinFiles(folder + "TSRemote.ini", std::string(kStandinConfig) + extraConfig, folder + "TSRemote.log"),
       "cannot write the stand-in's config");
    // Large enough for the longest environment value Windows allows, 32767 characters with its
    // ending null.
    char path[32768] = "";
    GetEnvironmentVariableA("PATH", path, sizeof path);
    // Changes this process's own environment, which a program inherits at its start, so the call
    // has to come before Start. The folder stays on the PATH for the cases that run afterwards.
    SetEnvironmentVariableA("PATH", (WindowsPath(StandinDir) + ";" + path).c_str());
}

// The stand-in's library in `folder`, which comes first on the PATH: a voice client's own folder.
void UseVoiceClientFolder(const std::string& folder)
{
    // The result is not looked at because the folder may exist from an earlier run; if it could
    // not be made, the copy below fails and reports it.
    CreateDirectoryA(folder.c_str(), nullptr);
    // FALSE lets the copy replace a library that an earlier run left there.
    ok(CopyFileA((WindowsPath(StandinDir) + "\\TSRemote.dll").c_str(), (folder + "TSRemote.dll").c_str(), FALSE),
       "cannot copy the stand-in's TSRemote.dll into %s", folder.c_str());
    char path[32768] = "";
    GetEnvironmentVariableA("PATH", path, sizeof path);
    // Goes in front of whatever is on the PATH, so after UseStandin this folder is searched before
    // StandinDir. Calling the two in the other order would turn that round.
    SetEnvironmentVariableA("PATH", (folder + ";" + path).c_str());
}

// Lobby is one of the channels kStandinConfig declares, so the check has a channel to join; the
// other fields stay as ChannelEntryAt sets them.
PlantedEntry StandinEntry(const std::string& key)
{
    PlantedEntry entry = ChannelEntryAt(key);
    entry.ChannelName = "Lobby";
    return entry;
}

// Opens Try for the selected entry and waits until it has finished; the dialog, still open.
HWND TryAndWait(const RunningProgram& program, const std::wstring& key, std::wstring* report)
{
    // The selection comes first because Try works on the chosen entry and its button is disabled
    // while nothing is chosen.
    ok(SelectListLine(program, ListOf(program), key), "%s is not listed", Narrow(key).c_str());
    PressButton(program.MainWindow, IDC_TRY);
    HWND dialog = WaitForDialog(program, kTryTitle);
    // Null tells the caller to skip its report checks and the closing; the report string is then
    // left as it was.
    if (!ok(dialog != nullptr, "the Try dialog did not appear"))
        return nullptr;
    // The report is read after the state begins with Finished, since until then it may still lack
    // lines.
    ok(WaitUntil([&] { return StartsWith(ControlText(dialog, IDC_TRY_STATE), L"Finished"); }),
       "%s: the check did not finish: \"%s\"", Narrow(key).c_str(), Narrow(ControlText(dialog, IDC_TRY_STATE)).c_str());
    *report = ControlText(dialog, IDC_TRY_REPORT);
    std::printf("--- Try %s:\n%s\n", Narrow(key).c_str(), Narrow(*report).c_str());
    // What to do is never hidden past the right edge: the report wraps.
    ok(!(GetWindowLongW(GetDlgItem(dialog, IDC_TRY_REPORT), GWL_STYLE) & (ES_AUTOHSCROLL | WS_HSCROLL)),
       "the Try report scrolls sideways");
    return dialog;
}

// IDCANCEL closes a dialog whose work is done. While a Try is running the same button cancels the
// check instead, which is why TryCancel presses it twice.
void CloseDialog(HWND dialog)
{
    PressButton(dialog, IDCANCEL);
    ok(WaitUntilGone(dialog), "the dialog stayed open");
}

}  // namespace

// Takes a table in through the window, compares it with what was stored and listed, then writes it
// out twice, masked and plain. Both exports depend on the entries the import has just added.
void ImportAndExport()
{
    // Entries left from an earlier run are removed first; the message is expected to call both of
    // them added.
    for (const char* key : {"125.00", "125.02"})
        Forget(key);
    std::string folder = FreshTempFolder("kestrune-setup-table");
    WriteTextFile(folder + "import.txt", kImportText);
    RunningProgram program;
    if (!Start(&program))
        return;
    // The message box has to be answered before anything else, as it tells that the import is done
    // and it holds up the main window.
    if (UseFileDialog(program, IDC_IMPORT, kImportTitle, folder + "import.txt")) {
        std::wstring text = NextMessage(program);
        ok(Contains(text, L"Added the entry 125.00") && Contains(text, L"Added the entry 125.02"),
           "the import says \"%s\"", Narrow(text).c_str());
    }
    // Looks at the stored values themselves, so a cheerful message alone does not pass.
    ok(StoredValue("125.00", "Password") == "s3cret", "125.00's password is %s", StoredValue("125.00", "Password").c_str());
    ok(StoredValue("125.02", "ChannelName") == "Tower", "125.02's channel is %s",
       StoredValue("125.02", "ChannelName").c_str());
    // 125.02 is the last section of the file; waiting for it gives the list time to catch up with
    // the store.
    ok(WaitUntil([&] { return !ListLine(program, L"125.02").empty(); }), "the imported entries are not listed");

    // Masked unless the tick box says otherwise.
    for (bool plain : {false, true}) {
        // Both states are set outright, so the check does not depend on how the tick box stood at
        // the start.
        SendMessageW(GetDlgItem(program.MainWindow, IDC_EXPORT_PASSWORDS), BM_SETCHECK, plain ? BST_CHECKED : BST_UNCHECKED, 0);
        std::string path = folder + (plain ? "plain.txt" : "masked.txt");
        // Without a finished file dialog there is no message to wait for and no file to read, so
        // the other export is tried instead.
        if (!UseFileDialog(program, IDC_EXPORT, kExportTitle, path))
            continue;
        std::wstring text = NextMessage(program);
        ok(Contains(text, L"Exported"), "the export says \"%s\"", Narrow(text).c_str());
        std::string file = ReadTextFile(path);
        ok(Has(file, "[125.00]") && Has(file, "ChannelName = Tower"), "%s lacks the entries:\n%s", path.c_str(),
           file.c_str());
        // Both halves must turn with the tick box. Unticked, s3cret must be absent and the stars
        // present; ticked, s3cret must be present and the stars absent. A file that held both
        // forms would fail either way.
        ok(Has(file, "Password = s3cret") == plain && Has(file, "Password = ********") == !plain,
           "%s: the passwords are %s", path.c_str(), plain ? "masked" : "in plain text");
    }
    CloseAndCheck(&program);
    for (const char* key : {"125.00", "125.02"})
        Forget(key);
}

// One bad value must keep the entry out of the store and out of the list, and the message must
// lead the user to the place in the file.
void RefusedImport()
{
    // Without this an entry from an earlier run would look like one that the refused import had
    // written.
    Forget("125.04");
    std::string folder = FreshTempFolder("kestrune-setup-table");
    // The port is on the third line, after the section heading and the address, which is where the
    // 3 in the expected refused.txt:3: comes from.
    WriteTextFile(folder + "refused.txt", "[125.04]\r\nIpAddress = voice.example.org\r\nPort = 0\r\nCallSign = KST\r\n");
    RunningProgram program;
    if (!Start(&program))
        return;
    if (UseFileDialog(program, IDC_IMPORT, kImportTitle, folder + "refused.txt")) {
        std::wstring text = NextMessage(program);
        ok(Contains(text, L"refused.txt:3:") && Contains(text, L"Port"), "the refusal says \"%s\"", Narrow(text).c_str());
    }
    ok(!EntryStored("125.04"), "a refused import wrote its entry");
    ok(ListLine(program, L"125.04").empty(), "a refused import is listed");
    CloseAndCheck(&program);
}

void TryEntries()
{
    std::string folder = FreshTempFolder("kestrune-setup-try");
    UseStandin(folder, "");
    // Has to follow UseStandin: the last folder put on the PATH is searched first, and the report
    // is expected to name the library in this one.
    UseVoiceClientFolder("C:\\Voice\\");
    // Both entries are stored before the program starts, so they are there when it first fills its
    // list.
    Store(StandinEntry("132.80"));
    Store(StandinEntry("132.82"));
    RunningProgram program;
    if (!Start(&program, PilotSetup()))
        return;
    std::wstring report;
    if (HWND dialog = TryAndWait(program, L"132.80", &report)) {
        ok(Contains(report, L"Status: Power-Connected") && Contains(report, L"What happened: the retune worked"),
           "the good entry did not connect");
        // The report names the library that was loaded; a path elsewhere would mean that the PATH
        // order did not take effect and would end up in the picture.
        ok(Contains(report, L"TSRemote.dll: C:\\Voice\\TSRemote.dll"), "the picture would show another library:\n%s",
           Narrow(report).c_str());
        SavePicture(dialog, "setup-try.png");
        CloseDialog(dialog);
    }
    // Taken out of the table by another program while chosen: the list follows,
    // and nothing is left chosen, so Try cannot fly another entry instead.
    ok(SelectListLine(program, ListOf(program), L"132.82"), "132.82 is not listed");
    // Goes to the store directly, past the window, just as another program would.
    Forget("132.82");
    ok(WaitUntil([&] { return ListLine(program, L"132.82").empty(); }), "the removed entry stays listed");
    // A negative answer means that no line is selected. The macro passes plain numbers and no
    // structure, so it works from another process without a RemoteBuffer.
    ok(ListView_GetNextItem(ListOf(program), -1, LVNI_SELECTED) < 0, "another entry is chosen in its place");
    ok(!IsWindowEnabled(GetDlgItem(program.MainWindow, IDC_TRY)), "Try stays enabled with nothing chosen");
    CloseAndCheck(&program);
    // 132.82 is already gone, so this is the one entry left to clean up.
    Forget("132.80");
}

// The program and its module in a folder whose name the ANSI code page
// cannot hold, as for a pilot who unzips into C:\Users\Łukasz\Downloads.
void TryInForeignFolder()
{
    std::string standin = FreshTempFolder("kestrune-setup-try");
    UseStandin(standin, "");
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    // Written as escapes, so the name does not depend on the encoding of this source file. The
    // wide functions are used from here on because a narrow path could lose letters.
    const std::wstring folder = std::wstring(temp) + L"kestrune-setup-\u0141\u00F3d\u017A\\";
    // May fail because the folder is there from an earlier run; the copies below overwrite their
    // targets and report a folder that is really missing.
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring exe = folder + L"KestruneSetup.exe";
    // Both files go into the same folder, and the module is copied only once the program has been.
    ok(CopyFileW(SetupExe.c_str(), exe.c_str(), FALSE) &&
           CopyFileW(Wide(ModulePath).c_str(), (folder + L"Kestrune.gau").c_str(), FALSE),
       "cannot stage the program in %s", Narrow(folder).c_str());
    Store(StandinEntry("132.86"));
    RunningProgram program;
    if (!Start(&program, exe))
        return;
    std::wstring report;
    if (HWND dialog = TryAndWait(program, L"132.86", &report)) {
        // The line end belongs to the expected text, so nothing may follow the status on its line.
        ok(Contains(report, L"Kestrune says: Status: Power-Connected\r\n") &&
               Contains(report, L"What happened: the retune worked"),
           "Try from %s: \"%s\"", Narrow(folder).c_str(), Narrow(report).c_str());
        CloseDialog(dialog);
    }
    CloseAndCheck(&program);
    Forget("132.86");
}

// Cancel has to work in the middle of a check: the window still answers, the child process ends,
// and the button turns from cancelling into closing.
void TryCancel()
{
    std::string folder = FreshTempFolder("kestrune-setup-try");
    // The delay keeps the check waiting, so it is still under way when the test looks at the
    // window and presses Cancel.
    UseStandin(folder, "delay 30000\n");
    Store(StandinEntry("132.84"));
    RunningProgram program;
    if (!Start(&program, StagedSetup(folder)))
        return;
    ok(SelectListLine(program, ListOf(program), L"132.84"), "132.84 is not listed");
    // TryAndWait is no use here, as it waits for the finished state that this check must not
    // reach.
    PressButton(program.MainWindow, IDC_TRY);
    HWND dialog = WaitForDialog(program, kTryTitle);
    if (ok(dialog != nullptr, "the Try dialog did not appear")) {
        ok(WaitUntil([&] { return Contains(ControlText(dialog, IDC_TRY_STATE), L"of at most 89 s"); }),
           "no seconds against the worst case: \"%s\"", Narrow(ControlText(dialog, IDC_TRY_STATE)).c_str());
        DWORD_PTR answer = 0;
        // WM_NULL asks for nothing, so a reply within 500 ms shows just that the window's thread
        // is still handling messages. Zero would mean a timeout or a hung window.
        ok(SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &answer) != 0,
           "the window does not answer while the check waits");
        // The window's program is one and the check's child the other; both run under the same
        // file name.
        ok(CountProcesses(L"KestruneSetup.exe") == 2, "the check's child is not running");
        // The difference of two unsigned tick counts stays right even if the counter wraps in
        // between. The time is printed for the log and not held against a limit.
        DWORD cancelledAt = GetTickCount();
        PressButton(dialog, IDCANCEL);
        ok(WaitUntil([&] { return StartsWith(ControlText(dialog, IDC_TRY_STATE), L"Cancelled"); }),
           "Cancel did not end the check: \"%s\"", Narrow(ControlText(dialog, IDC_TRY_STATE)).c_str());
        std::printf("Cancel took %lu ms\n", GetTickCount() - cancelledAt);
        // The state text can change before the process has left the system's list, so the count is
        // waited for as well.
        ok(WaitUntil([&] { return CountProcesses(L"KestruneSetup.exe") == 1; }), "the check's child still runs");
        // The label shows that the next press of IDCANCEL closes the dialog, which CloseDialog
        // relies on.
        ok(ControlText(dialog, IDCANCEL) == L"Close", "the button does not say Close");
        CloseDialog(dialog);
    }
    CloseAndCheck(&program);
    Forget("132.84");
}

// Runs through one panel file in a fixed order: preview, refused position, refused copies,
// install, repeated install, removal. Each step judges the file by the state the one before left
// behind, so they cannot be swapped. The refusals come first because they need the untouched
// kPanelText to compare with.
void InstallIntoPanel()
{
    std::string folder = FreshTempFolder("kestrune-setup-install");
    std::string gauges = FreshTempFolder("kestrune-setup-install-gauges");
    std::string panel = folder + "panel.cfg";
    WriteTextFile(panel, kPanelText);
    RunningProgram program;
    if (!Start(&program, StagedSetup(FreshTempFolder("kestrune-setup-stage"))))
        return;
    PressButton(program.MainWindow, IDC_INSTALL);
    HWND dialog = WaitForDialog(program, kInstallTitle);
    if (!ok(dialog != nullptr, "the Install dialog did not appear")) {
        // The program is already running, so it is closed here too before the case gives up.
        CloseAndCheck(&program);
        return;
    }
    SetControlText(dialog, IDC_PANEL_PATH, Wide(panel));
    // The sections come from the file; choosing another one changes the lines.
    HWND sections = GetDlgItem(dialog, IDC_PANEL_SECTION);
    ok(WaitUntil([&] { return SendMessageW(sections, CB_GETCOUNT, 0, 0) == 2; }), "%ld sections offered",
       static_cast<long>(SendMessageW(sections, CB_GETCOUNT, 0, 0)));
    // Index 1 is Window01, whose one gauge is gauge00, so the preview has to begin at gauge01.
    SendMessageW(sections, CB_SETCURSEL, 1, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PANEL_SECTION, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sections));
    ok(WaitUntil([&] { return Contains(ControlText(dialog, IDC_PANEL_PREVIEW), L"[Window01]: gauge01=Kestrune!Kestrune"); }),
       "Window01 previews \"%s\"", Narrow(ControlText(dialog, IDC_PANEL_PREVIEW)).c_str());
    // Back to Window00, where the install is to happen; the change has to be announced by hand
    // again.
    SendMessageW(sections, CB_SETCURSEL, 0, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PANEL_SECTION, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sections));
    SetControlText(dialog, IDC_PANEL_POSITION, L"100,50");
    // The position belongs to the first gauge. It is 24 wide, so the second one at 130 leaves a
    // gap of 6 beside it: 100 + 24 + 6. Both lines are looked for in the same reading of the
    // preview.
    ok(WaitUntil([&] {
           std::wstring preview = ControlText(dialog, IDC_PANEL_PREVIEW);
           return Contains(preview, L"gauge02=Kestrune!Kestrune, 100, 50, 24, 24") &&
                  Contains(preview, L"gauge03=Kestrune!Pallomer, 130, 50, 24, 24");
       }),
       "the preview shows \"%s\"", Narrow(ControlText(dialog, IDC_PANEL_PREVIEW)).c_str());

    // A semicolon in place of the comma makes the position unreadable.
    SetControlText(dialog, IDC_PANEL_POSITION, L"100;50");
    PressButton(dialog, IDC_INSTALL_ADD);
    std::wstring refusal = NextMessage(program);
    ok(Contains(refusal, L"Position:") && Contains(refusal, L"Nothing was changed"), "a bad position says \"%s\"",
       Narrow(refusal).c_str());
    // Compared as a whole, so even a changed line end would count as a change.
    ok(ReadTextFile(panel) == kPanelText, "a refused install changed the panel");

    // A copy that cannot be made stops the install before the panel changes:
    // a Gauges folder that is not there, or whose Kestrune.gau is a folder.
    SetControlText(dialog, IDC_PANEL_POSITION, L"100,50");
    // With the box ticked an install copies the module as well, which brings the Gauges folder
    // into play.
    SendMessageW(GetDlgItem(dialog, IDC_COPY_MODULE), BM_SETCHECK, BST_CHECKED, 0);
    std::string blocked = FreshTempFolder("kestrune-setup-install-blocked");
    // A folder of that name stands where the module file would have to go.
    CreateDirectoryA((blocked + "Kestrune.gau").c_str(), nullptr);
    // The first of each pair is typed into the Gauges folder field, the second is what the refusal
    // has to say.
    const std::string uncopyable[][2] = {{gauges + "missing", "there is no folder " + gauges + "missing"},
                                         {blocked, "cannot replace " + blocked + "Kestrune.gau: it is a folder"}};
    for (const auto& target : uncopyable) {
        SetControlText(dialog, IDC_GAUGES_FOLDER, Wide(target[0]));
        PressButton(dialog, IDC_INSTALL_ADD);
        std::wstring refused = NextMessage(program);
        ok(Contains(refused, Wide(target[1]).c_str()) && Contains(refused, L"Nothing was changed"),
           "a copy into %s says \"%s\"", target[0].c_str(), Narrow(refused).c_str());
        // The missing backup shows that the copy is attempted before the panel is touched at all.
        ok(ReadTextFile(panel) == kPanelText && GetFileAttributesA((folder + "panel.cfg.kestrune-backup").c_str()) ==
                                                    INVALID_FILE_ATTRIBUTES,
           "a copy into %s that cannot be made changed the panel or left a backup", target[0].c_str());
    }
    RemoveDirectoryA((blocked + "Kestrune.gau").c_str());

    SetControlText(dialog, IDC_GAUGES_FOLDER, Wide(gauges));
    PressButton(dialog, IDC_INSTALL_ADD);
    // Declarators are initialised from left to right, so the first box is the one about the panel
    // and the second the one about the module.
    std::wstring added = NextMessage(program), copied = NextMessage(program);
    std::printf("--- Install:\n%s\n%s\n", Narrow(added).c_str(), Narrow(copied).c_str());
    std::string installed = ReadTextFile(panel);
    // The new lines must directly follow the section's last gauge, ahead of the blank line, and
    // carry on its numbering.
    ok(Has(installed, "gauge01=Trainer!Altimeter, 110, 30, 80, 80\r\ngauge02=Kestrune!Kestrune, 100, 50, 24, 24\r\n"
                      "gauge03=Kestrune!Pallomer, 130, 50, 24, 24\r\n"),
       "the panel is now:\n%s", installed.c_str());
    ok(ReadTextFile(folder + "panel.cfg.kestrune-backup") == kPanelText, "no backup of the original");
    // Compares contents, not just the presence of a file.
    ok(ReadTextFile(gauges + "Kestrune.gau") == ReadTextFile(ModulePath), "the module was not copied: %s",
       Narrow(copied).c_str());

    // Adding again must recognise the gauges that are already in the section and not number them
    // on as gauge04 and gauge05.
    PressButton(dialog, IDC_INSTALL_ADD);
    std::wstring again = NextMessage(program);
    NextMessage(program);  // the module is there already
    ok(ReadTextFile(panel) == installed, "a second install changed the panel: %s", Narrow(again).c_str());

    PressButton(dialog, IDC_INSTALL_REMOVE);
    std::wstring removed = NextMessage(program);
    // Equality with the starting text proves that both lines are gone and nothing else has moved.
    ok(ReadTextFile(panel) == kPanelText, "Remove did not give back the original: %s", Narrow(removed).c_str());
    CloseDialog(dialog);
    CloseAndCheck(&program);
}

// Gives the Doctor an entry with a password and no folder or panel, then checks what the report
// says, what it keeps back and that it reaches the clipboard unchanged.
void DoctorReport()
{
    PlantedEntry entry = ChannelEntryAt("126.00");
    entry.LoginName = "pilot";
    // A distinctive word, so finding it in the report can mean nothing but a leaked password.
    entry.Password = "doctor-secret";
    Store(entry);
    RunningProgram program;
    if (!Start(&program))
        return;
    PressButton(program.MainWindow, IDC_DOCTOR);
    HWND dialog = WaitForDialog(program, kDoctorTitle);
    if (ok(dialog != nullptr, "the Doctor dialog did not appear")) {
        std::wstring report = ControlText(dialog, IDC_DOCTOR_REPORT);
        std::printf("--- Doctor:\n%s\n", Narrow(report).c_str());
        ok(Contains(report, L"KestruneSetup") && Contains(report, L"126.00"), "the report lacks its heading or the entry");
        ok(!Contains(report, L"doctor-secret"), "the report shows a password");
        // No simulator folder and no panel yet: the dialog's own fields and button are named.
        const std::wstring again = L", then click " + ButtonLabel(dialog, IDC_DOCTOR_RUN) + L"\r\n";
        // One warning for each check that needs a field the test has left empty.
        for (const wchar_t* line :
             {L"warning: the module file was not looked for: choose the Simulator folder or the Panel configuration "
              L"above",
              L"warning: the panel configuration was not checked: choose the Panel configuration above",
              L"warning: where the simulator finds TSRemote.dll was not checked: choose the Simulator folder above"}) {
            // The button's label is read from the dialog, so the advice has to name the button as
            // it is shown; the line end makes sure the sentence stops there.
            std::wstring wanted = line + again;
            ok(Contains(report, wanted.c_str()), "the Doctor does not say \"%s\"", Narrow(wanted).c_str());
        }
        NamesNoConsoleCommand(report, "the Doctor");
        ok(GetWindowLongW(GetDlgItem(dialog, IDC_DOCTOR_REPORT), GWL_STYLE) & ES_READONLY, "the report can be edited");
        PressButton(dialog, IDC_DOCTOR_COPY);
        std::wstring copied;
        // Each look holds the clipboard briefly; the program waits for it.
        ok(WaitUntil([&] {
               Sleep(100);
               // Opening fails while another process has the clipboard; returning false leads to
               // another look later.
               if (!OpenClipboard(nullptr))
                   return false;
               // The handle belongs to the clipboard. It is not freed here, and its text is copied
               // into a string before the clipboard is closed.
               HANDLE data = GetClipboardData(CF_UNICODETEXT);
               copied = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
               if (data)
                   GlobalUnlock(data);
               CloseClipboard();
               // The complete report must arrive, so text left from an earlier copy does not pass.
               return copied == report;
           }),
           "the clipboard holds \"%s\"", Narrow(copied).c_str());
        CloseDialog(dialog);
    }
    CloseAndCheck(&program);
    Forget("126.00");
}

// Every help spelling answers with the usage on standard output and opens no
// window (a window would keep the program from ending); --version its version.
void HelpSpellings()
{
    const std::string usage = "Usage: KestruneSetup [--version | --help]\n"
                              "Without arguments it opens the window that keeps Kestrune's channel table.\n";
    // An unknown option prints the same usage as the help spellings but ends with 2, so a script
    // can tell the two apart.
    struct Row {
        const wchar_t* Argument;
        DWORD ExitCode;
        std::string Output;
    } rows[] = {{L"--help", 0, usage},
                {L"-h", 0, usage},
                {L"/?", 0, usage},
                {L"--version", 0, "KestruneSetup " + Narrow(KESTRUNE_EXPECTED_VERSION) + "\n"},
                {L"--bogus", 2, usage}};
    for (const Row& row : rows) {
        // The path is quoted because it may contain spaces; the argument follows it unquoted.
        ProgramRun run = RunProgram(Quoted(Narrow(SetupExe)) + " " + Narrow(row.Argument), "", 30000);
        std::string difference = RunOutputDifference(run, row.Output);
        // Exit code and output are judged together, so one message shows both when either is
        // wrong.
        ok(run.ExitCode == row.ExitCode && difference.empty(), "%s: exit %lu, %s", Narrow(row.Argument).c_str(),
           run.ExitCode, difference.c_str());
    }
}
