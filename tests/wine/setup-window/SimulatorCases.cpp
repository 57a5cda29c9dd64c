// Kestrune Setup on simulators as pilots have them: the simulators found and
// an aircraft's variations in the Install dialog, Install as administrator
// (the exact program, verb and arguments, then the installer's own words),
// and what Setup says at start from a temporary folder, without its files
// beside it, or elevated.
#include "tests/wine/setup-window/SetupCases.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/common/TextFiles.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/setup-window/SetupSession.h"
#include "tools/setup/SetupControls.h"

namespace {

const wchar_t* const kInstallTitle = L"Install the gauges into a panel";
// One gauge is already present as gauge00, so an installed gauge takes the next number; the cases
// therefore look for gauge01.
const char* const kPanel =
    "[Window Titles]\r\nWindow00=Main Panel\r\n\r\n[Window00]\r\nsize_mm=1024,768\r\n"
    "gauge00=Trainer!Airspeed, 20, 30, 80, 80\r\n";
// Three ways to name a panel: an empty panel= and no panel line both lead to the folder panel,
// while panel=IFR leads to panel.IFR.
const char* const kTrio =
    "[fltsim.0]\r\ntitle=Trio Blue\r\npanel=\r\n\r\n[fltsim.1]\r\ntitle=Trio Red\r\n\r\n"
    "[fltsim.2]\r\ntitle=Trio IFR\r\npanel=IFR\r\n";
// Paths below the build's tools folder, where each program sits in a subfolder of its own.
const wchar_t* const kCompanions[] = {L"channel-table\\kestrune-channels.exe", L"panel-install\\kestrune-install.exe",
                                      L"lamp-setter\\kestrune-lamp.exe"};

std::string MadeFolder(const std::string& path)
{
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

// Cuts two components off SetupExe: the file name, then its folder. With
// X:\build\tools\setup\KestruneSetup.exe the result is X:\build\tools. Either kind of slash is
// accepted.
std::wstring BuildTools()
{
    std::wstring tools = SetupExe.substr(0, SetupExe.find_last_of(L"\\/"));
    return tools.substr(0, tools.find_last_of(L"\\/"));
}

// The release's layout: Setup, the module and the console programs in one folder.
std::wstring ReleaseSetup(const std::string& folder)
{
    std::wstring exe = StagedSetup(folder);
    for (const wchar_t* companion : kCompanions) {
        std::wstring name = companion;
        // Keeps what follows the backslash, so channel-table\kestrune-channels.exe lands in the
        // release folder as kestrune-channels.exe.
        name = name.substr(name.find(L'\\') + 1);
        ok(CopyFileW((BuildTools() + L"\\" + companion).c_str(), (Wide(folder) + name).c_str(), FALSE),
           "cannot copy %s", Narrow(companion).c_str());
    }
    return exe;
}

// A simulator under Program Files with the three-variation aircraft, and Solo whose panel it borrows.
std::string MakeSimulator()
{
    // The returned path has no closing backslash, so callers add one before each name. Parents are
    // created before their children, because CreateDirectoryA makes only the last component.
    char programFiles[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, programFiles);
    std::string sim = MadeFolder(std::string(programFiles) + "\\Kestrune Window Sim");
    MadeFolder(sim + "\\Gauges");
    WriteTextFile(sim + "\\simulator.exe", "MZ not really a program");
    std::string aircraft = MadeFolder(sim + "\\Aircraft");
    std::string trio = MadeFolder(aircraft + "\\Trio");
    WriteTextFile(trio + "\\aircraft.cfg", kTrio);
    WriteTextFile(MadeFolder(trio + "\\panel") + "\\panel.cfg", kPanel);
    // The alias sends this panel to Solo's, so choosing Trio IFR must lead to a file outside
    // Trio's own folder.
    WriteTextFile(MadeFolder(trio + "\\panel.IFR") + "\\panel.cfg", "[fltsim]\r\nalias=Solo\\panel\r\n");
    // No variation in aircraft.cfg names "old", which makes this the folder that the list must
    // report as unused.
    WriteTextFile(MadeFolder(trio + "\\panel.old") + "\\panel.cfg", kPanel);
    std::string solo = MadeFolder(aircraft + "\\Solo");
    WriteTextFile(solo + "\\aircraft.cfg", "[fltsim.0]\r\ntitle=Solo\r\n");
    WriteTextFile(MadeFolder(solo + "\\panel") + "\\panel.cfg", kPanel);
    return sim;
}

// RemoveDirectoryA removes only empty folders, so the files go first and the folders follow from
// the deepest up; the final "" is the simulator's own folder. The list includes what an install
// adds, the panel's backup and the copied module. Where no install took place, deleting those
// fails and is ignored.
void RemoveSimulator(const std::string& sim)
{
    const char* const files[] = {"\\Aircraft\\Trio\\panel\\panel.cfg", "\\Aircraft\\Trio\\panel.IFR\\panel.cfg",
                                 "\\Aircraft\\Trio\\panel.old\\panel.cfg", "\\Aircraft\\Trio\\aircraft.cfg",
                                 "\\Aircraft\\Solo\\panel\\panel.cfg", "\\Aircraft\\Solo\\panel\\panel.cfg.kestrune-backup",
                                 "\\Aircraft\\Solo\\aircraft.cfg", "\\Gauges\\Kestrune.gau", "\\simulator.exe"};
    for (const char* file : files)
        DeleteFileA((sim + file).c_str());
    for (const char* folder : {"\\Aircraft\\Trio\\panel", "\\Aircraft\\Trio\\panel.IFR", "\\Aircraft\\Trio\\panel.old",
                               "\\Aircraft\\Trio", "\\Aircraft\\Solo\\panel", "\\Aircraft\\Solo", "\\Aircraft",
                               "\\Gauges", ""})
        RemoveDirectoryA((sim + folder).c_str());
}

HWND OpenInstall(RunningProgram* program)
{
    PressButton(program->MainWindow, IDC_INSTALL);
    HWND dialog = WaitForDialog(*program, kInstallTitle);
    ok(dialog != nullptr, "the Install dialog did not appear");
    return dialog;
}

// Drops the simulator folder stored for this user, so that a value from one run cannot influence
// what the next one is offered. The result is ignored, since the value may not exist.
void ForgetSimulator()
{
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Kestrune", L"SimulatorFolder");
}

}  // namespace

// Checks that the Install dialog finds the simulator, lists the variations of an aircraft given by
// name, and follows the selected line to the right panel file. Nothing is installed: the case ends
// with Cancel and confirms that the panel is unchanged.
void InstallAircraftList()
{
    ForgetSimulator();
    const std::string sim = MakeSimulator();
    const std::string trio = sim + "\\Aircraft\\Trio";
    RunningProgram program;
    if (!Start(&program, PilotSetup()))
        return;
    HWND dialog = OpenInstall(&program);
    if (!dialog) {
        CloseAndCheck(&program);
        return;
    }
    HWND simulators = GetDlgItem(dialog, IDC_SIMULATOR);
    // The list is filled after the dialog appears, hence the wait. A count of exactly 1 also means
    // that no other simulator may be present in this prefix.
    ok(WaitUntil([&] { return SendMessageW(simulators, CB_GETCOUNT, 0, 0) == 1; }) &&
           ControlText(dialog, IDC_SIMULATOR) == Wide(sim) + L" (found)",
       "the simulators offered: \"%s\"", Narrow(ControlText(dialog, IDC_SIMULATOR)).c_str());
    ok(ControlText(dialog, IDC_GAUGES_FOLDER) == Wide(sim) + L"\\Gauges", "the Gauges folder is \"%s\"",
       Narrow(ControlText(dialog, IDC_GAUGES_FOLDER)).c_str());

    // By its name in the simulator's Aircraft.
    SetControlText(dialog, IDC_AIRCRAFT_FOLDER, L"Trio");
    HWND list = GetDlgItem(dialog, IDC_AIRCRAFT_LIST);
    std::vector<std::vector<std::wstring>> rows;
    // The lambda keeps its last reading in rows, so the comparison below works on the very lines
    // that were counted. Four rows are the three variations plus the unused folder.
    ok(WaitUntil([&] { return (rows = ListViewLines(program, list, 3)).size() == 4; }), "%u rows",
       static_cast<unsigned>(rows.size()));
    // The third column names the other variations that share a panel: Blue and Red point at each
    // other, while IFR shares with none in this aircraft. The IFR row shows the file the alias
    // leads to, not the folder that holds the alias.
    const std::wstring expected[4][3] = {
        {L"Trio Blue", L"panel: " + Wide(trio) + L"\\panel\\panel.cfg", L"\"Trio Red\""},
        {L"Trio Red", L"panel: " + Wide(trio) + L"\\panel\\panel.cfg", L"\"Trio Blue\""},
        {L"Trio IFR", L"panel.IFR: " + Wide(sim) + L"\\Aircraft\\Solo\\panel\\panel.cfg (alias=Solo\\panel)", L""},
        {L"(no variation)", Wide(trio) + L"\\panel.old", L"used by no variation: the simulator never reads it"},
    };
    // Bounded by both sizes, so that a wrong number of rows is reported above without reading past
    // either table.
    for (size_t row = 0; row < rows.size() && row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            ok(rows[row][column] == expected[row][column], "row %u column %d: \"%s\"", static_cast<unsigned>(row),
               column, Narrow(rows[row][column]).c_str());

    SelectListLine(program, list, L"Trio IFR");
    ok(WaitUntil([&] { return ControlText(dialog, IDC_PANEL_PATH) == Wide(sim) + L"\\Aircraft\\Solo\\panel\\panel.cfg"; }),
       "Trio IFR leads to \"%s\"", Narrow(ControlText(dialog, IDC_PANEL_PATH)).c_str());
    SelectListLine(program, list, L"Trio Red");
    ok(WaitUntil([&] { return ControlText(dialog, IDC_PANEL_PATH) == Wide(trio) + L"\\panel\\panel.cfg"; }),
       "Trio Red leads to \"%s\"", Narrow(ControlText(dialog, IDC_PANEL_PATH)).c_str());
    // The preview is refreshed separately from the path, so it gets a wait of its own.
    ok(WaitUntil([&] { return Contains(ControlText(dialog, IDC_PANEL_PREVIEW), L"gauge01=Kestrune!Kestrune"); }),
       "the preview shows \"%s\"", Narrow(ControlText(dialog, IDC_PANEL_PREVIEW)).c_str());
    SelectListLine(program, list, L"(no variation)");
    // This line should change nothing, so there is no event to wait for. The pause gives a wrong
    // reaction time to appear; the path must still be the one Trio Red set.
    Sleep(200);
    ok(ControlText(dialog, IDC_PANEL_PATH) == Wide(trio) + L"\\panel\\panel.cfg", "an unused folder was chosen");
    // Selected again so that the picture shows a usable variation and not the unused folder.
    SelectListLine(program, list, L"Trio Red");
    SavePicture(dialog, "setup-install-aircraft.png");
    // Compared with the whole original text, so that even a small edit made by selecting or
    // previewing would show.
    ok(ReadTextFile(trio + "\\panel\\panel.cfg") == kPanel, "choosing wrote the panel");
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    WaitUntilGone(dialog);
    CloseAndCheck(&program);
    RemoveSimulator(sim);
    ForgetSimulator();
}

// Follows the elevated install through two message boxes: the first must state the exact program,
// verb and arguments before anything starts, the second must repeat the installer's own output.
// The panel file is then read to confirm the result.
void InstallAsAdministrator()
{
    ForgetSimulator();
    const std::string sim = MakeSimulator();
    const std::string solo = sim + "\\Aircraft\\Solo\\panel\\panel.cfg";
    const std::string release = MadeFolder("C:\\Kestrune Admin") + "\\";
    RunningProgram program;
    // The full release layout is needed here, because the question has to name
    // kestrune-install.exe in the same folder as Setup.
    if (!Start(&program, ReleaseSetup(release)))
        return;
    HWND dialog = OpenInstall(&program);
    if (!dialog) {
        CloseAndCheck(&program);
        return;
    }
    SetControlText(dialog, IDC_PANEL_PATH, Wide(solo));
    // BM_SETCHECK sets the tick without sending the dialog a click notification. The tick is what
    // the --gauges argument and the copied Kestrune.gau are checked for below.
    SendMessageW(GetDlgItem(dialog, IDC_COPY_MODULE), BM_SETCHECK, BST_CHECKED, 0);
    ok(WaitUntil([&] { return Contains(ControlText(dialog, IDC_PANEL_PREVIEW), L"gauge01=Kestrune!Kestrune"); }),
       "the preview shows \"%s\"", Narrow(ControlText(dialog, IDC_PANEL_PREVIEW)).c_str());
    PressButton(dialog, IDC_INSTALL_ELEVATED);
    // AnswerMessageBox is not used for this box, because a picture has to be taken between reading
    // the text and pressing Yes.
    HWND ask = WaitForDialog(program, MainTitle, program.MainWindow);
    std::wstring question = ask ? MessageBoxText(ask) : L"";
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    // The expected text stops at "kestrune-install-report-", as the rest of the report's name is
    // not fixed by this check. The temporary path already ends in a backslash, so the name follows
    // it directly.
    const std::wstring exact = L"program: C:\\Kestrune Admin\\kestrune-install.exe\nverb: runas\narguments: \"" +
                               Wide(solo) + L"\" --section Window00 --gauges \"" + Wide(sim) + L"\\Gauges\" --report " +
                               temp + L"kestrune-install-report-";
    ok(Contains(question, L"Kestrune Setup will start, as administrator, only the installer:") &&
           Contains(question, exact.c_str()) && Contains(question, L"The channel table is not touched."),
       "the question is \"%s\"", Narrow(question).c_str());
    if (ask) {
        SavePicture(ask, "setup-install-administrator.png");
        PressButton(ask, IDYES);
        WaitUntilGone(ask);
    }
    std::wstring said = AnswerMessageBox(program, IDOK);
    // Both texts are printed even when the checks pass, so the wording can be read in the test's
    // output.
    std::printf("--- Install as administrator:\n%s\n---\n%s\n", Narrow(question).c_str(), Narrow(said).c_str());
    ok(Contains(said, L"The installer, as administrator, said:") &&
           Contains(said, (L"added to [Window00] of " + Wide(solo)).c_str()) &&
           Contains(said, (L"to " + Wide(sim) + L"\\Gauges\\Kestrune.gau").c_str()) && Contains(said, L"exit status 0"),
       "the installer said \"%s\"", Narrow(said).c_str());
    // The installer's words alone are not enough; the file itself must hold the new line.
    ok(ReadTextFile(solo).find("gauge01=Kestrune!Kestrune") != std::string::npos, "the panel was not installed");
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    WaitUntilGone(dialog);
    CloseAndCheck(&program);
    RemoveSimulator(sim);
    ForgetSimulator();
}

// An organiser's list exported and imported again through the window's tick boxes.
void SharedListOnImportExport()
{
    // Both keys are cleared first, so that 126.20 is really added by the import and not merely
    // changed.
    for (const char* key : {"126.10", "126.20"})
        Forget(key);
    PlantedEntry pilot;
    // Server, port and channel differ from the list's, and the personal values are ones the list
    // does not have, so the check can tell replaced fields from kept ones.
    pilot.Key = "126.10";
    pilot.IpAddress = "old.example.org";
    pilot.Port = "9000";
    pilot.LoginName = "pilot";
    pilot.Password = "PilotPw";
    pilot.CallSign = "KST 126";
    pilot.ChannelName = "Old";
    Store(pilot);
    std::string folder = FreshTempFolder("kestrune-setup-shared");
    // One entry already exists and one is new, and neither carries a call sign, login name or
    // password, as in a list shared among pilots.
    WriteTextFile(folder + "event.txt", "[126.10]\r\nIpAddress = event.example.org\r\nPort = 8767\r\n"
                                        "ChannelName = Tower\r\n\r\n[126.20]\r\nIpAddress = event.example.org\r\n"
                                        "Port = 8767\r\nChannelName = Ground\r\n");
    RunningProgram program;
    if (!Start(&program))
        return;
    // The tick and the call sign are set before Import is pressed, since they decide how the file
    // is applied.
    SendMessageW(GetDlgItem(program.MainWindow, IDC_IMPORT_KEEP), BM_SETCHECK, BST_CHECKED, 0);
    // Meant for entries that have no call sign yet: 126.20 must get KST 9, while 126.10 must keep
    // its KST 126.
    SetControlText(program.MainWindow, IDC_IMPORT_CALLSIGN, L"KST 9");
    PressButton(program.MainWindow, IDC_IMPORT);
    if (ChooseInFileDialog(program, L"Import a channel table", folder + "event.txt")) {
        std::wstring text = AnswerMessageBox(program, IDOK);
        ok(Contains(text, L"Changed server, port and channel of the entry 126.10; its call sign, login name and "
                          L"passwords are kept") &&
               Contains(text, L"Added the entry 126.20"),
           "the import says \"%s\"", Narrow(text).c_str());
    }
    ok(StoredValue("126.10", "IpAddress") == "event.example.org" && StoredValue("126.10", "Password") == "PilotPw" &&
           StoredValue("126.10", "CallSign") == "KST 126" && StoredValue("126.20", "CallSign") == "KST 9",
       "stored: 126.10 %s %s %s, 126.20 %s", StoredValue("126.10", "IpAddress").c_str(),
       StoredValue("126.10", "Password").c_str(), StoredValue("126.10", "CallSign").c_str(),
       StoredValue("126.20", "CallSign").c_str());

    // From here the same table goes out again, now holding a password and call signs that the
    // shared file must leave out.
    SendMessageW(GetDlgItem(program.MainWindow, IDC_EXPORT_SHARED), BM_SETCHECK, BST_CHECKED, 0);
    PressButton(program.MainWindow, IDC_EXPORT);
    if (ChooseInFileDialog(program, L"Export the channel table", folder + "shared.txt")) {
        std::wstring text = AnswerMessageBox(program, IDOK);
        ok(Contains(text, L"without call signs, login names and passwords"), "the export says \"%s\"",
           Narrow(text).c_str());
    }
    std::string file = ReadTextFile(folder + "shared.txt");
    // The expected block has ChannelName right after Port, so a personal field written between
    // them would break the match. Searching for "KST" covers both call signs, KST 126 and KST 9,
    // in one go.
    ok(file.find("[126.10]\r\nIpAddress = event.example.org\r\nPort = 8767\r\nChannelName = Tower\r\n") !=
               std::string::npos &&
           file.find("KST") == std::string::npos && file.find("PilotPw") == std::string::npos,
       "the shared list is\n%s", file.c_str());
    CloseAndCheck(&program);
    for (const char* key : {"126.10", "126.20"})
        Forget(key);
}

// The names in a folder, for "nothing was written there".
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    // The folder must end in a backslash; only then does the added * list its contents.
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        if (std::string(found.cFileName) != "." && std::string(found.cFileName) != "..")
            names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// Starts Setup from three places and reads the notice in its main window: a temporary folder, the
// build folder and a complete release. A fourth start checks the notice shown to an administrator
// with User Account Control on.
void StartNotices()
{
    // Setup alone, as an archive program extracts the one file double-clicked in it.
    const std::string extracted = FreshTempFolder("Rar$EXa0.123");
    ok(CopyFileW(SetupExe.c_str(), Wide(extracted + "KestruneSetup.exe").c_str(), FALSE), "cannot copy Setup");
    // Each row pairs a program with a part of the notice it must show; an empty Says means that no
    // notice may appear. SetupExe qualifies for the second row because the build keeps each
    // companion program in a different folder.
    const struct {
        std::wstring Exe;
        std::wstring Says;
    } starts[] = {
        {Wide(extracted + "KestruneSetup.exe"), L"a temporary folder that an archive program extracts to"},
        {SetupExe, L"has no Kestrune.gau, kestrune-channels.exe, kestrune-install.exe, kestrune-lamp.exe beside it"},
        {ReleaseSetup(MadeFolder("C:\\Kestrune Whole") + "\\"), L""},
    };
    for (const auto& start : starts) {
        RunningProgram program;
        if (!Start(&program, start.Exe))
            continue;
        std::wstring notice = ControlText(program.MainWindow, IDC_SETUP_NOTICE);
        // With Says empty the notice must be empty too. Otherwise it must contain both the reason
        // and the common advice to unzip the whole archive.
        ok(start.Says.empty() ? notice.empty()
                              : Contains(notice, start.Says.c_str()) &&
                                    Contains(notice, L"unzip the whole archive into a folder of its own"),
           "%s says \"%s\"", Narrow(start.Exe).c_str(), Narrow(notice).c_str());
        CloseAndCheck(&program);
    }
    // Looked at only after Setup has closed. The folder was emptied at the start, so any second
    // name would be something Setup left behind.
    ok(NamesIn(extracted) == std::vector<std::string>{"KestruneSetup.exe"}, "Setup wrote into %s", extracted.c_str());
    // Wine runs every program with an administrator's full token, and with User
    // Account Control off; turned on, Setup says whose table it shows.
    HKEY policies = nullptr;
    // Opens the key, or creates it where the prefix has none; the right to set values is all that
    // is needed here.
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", 0, nullptr,
                    0, KEY_SET_VALUE, nullptr, &policies, nullptr);
    DWORD on = 1, off = 0;
    // Set before the program starts, so that Setup finds the setting already on.
    RegSetValueExW(policies, L"EnableLUA", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
    RunningProgram program;
    // Uses the complete release, which showed no notice in the loop, so the text found now can
    // come only from the changed setting.
    if (Start(&program, starts[2].Exe)) {
        std::wstring notice = ControlText(program.MainWindow, IDC_SETUP_NOTICE);
        // The account's name follows "as " and differs between machines, so the check is split
        // around it.
        ok(Contains(notice, L"Kestrune Setup runs as administrator, as ") &&
               Contains(notice, L"the channel table shown is that account's. The simulator reads the table of the "
                                L"account that starts it"),
           "elevated, Setup says \"%s\"", Narrow(notice).c_str());
        CloseAndCheck(&program);
    }
    // Runs whether or not the program started, so that a failed start does not leave the setting
    // on for later cases in this prefix.
    RegSetValueExW(policies, L"EnableLUA", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof off);
    RegCloseKey(policies);
}
