// The channel table through the window: add, the refusals, the limits, edit, remove.
#include "tests/wine/setup-window/SetupCases.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "tests/wine/common/WineCheck.h"
#include "tests/wine/setup-window/SetupSession.h"
#include "tools/setup/SetupControls.h"

namespace {

// Drives the setup program from outside, as a separate process, and checks what its window shows
// against what is stored. A typical case plants or forgets entries, starts the program, works its
// controls through window messages or keys, and compares the list and the stored values. The
// stored table is shared state: it outlives each program run, so cases use known keys and forget
// them at the end. Since the other process reacts in its own time, checks poll for a result or
// wait for a dialog to go before they read anything.
const EntryTexts kApproach = {
    L"123.455", {L"voice.example.org", L"8767", L"pilot", L"secret", L"KST 123", L"Approach", L""}};

// Two entries besides the one a case adds, so that the pictures show a table.
void StoreSampleEntries()
{
    // Stored higher key first, so the sorting that AddThroughDialog checks does not simply follow
    // the order of storing.
    PlantedEntry tower = ChannelEntryAt("122.80");
    tower.IpAddress = "voice.example.org";
    tower.ChannelName = "Tower";
    tower.CallSign = "KST 123";
    Store(tower);
    PlantedEntry guard = ChannelEntryAt("121.50");
    guard.IpAddress = "guard.example.org";
    guard.LoginName = "pilot";
    guard.Password = "hidden";
    guard.CallSign = "KST 123";
    guard.ChannelName = "Guard";
    Store(guard);
}

}  // namespace

// Takes one entry the whole way: typed frequency, stored values, list line. The typed 123.455 must
// end up under the key 123.45, so that key is used for every look-up after the dialog.
void AddThroughDialog()
{
    // An earlier run that stopped halfway may have left these keys; an old 123.45 would make the
    // stored values meaningless.
    for (const char* key : {"121.50", "122.80", "123.45"})
        Forget(key);
    StoreSampleEntries();

    RunningProgram program;
    if (!Start(&program, PilotSetup()))
        return;
    HWND dialog = OpenAddDialog(program);
    if (dialog) {
        FillDialog(dialog, kApproach);
        ok(WaitUntil([&] { return ControlText(dialog, IDC_REACHES) == L"123.455 reaches Kestrune as 123.45"; }),
           "beside the frequency: \"%s\"", Narrow(ControlText(dialog, IDC_REACHES)).c_str());
        SavePicture(dialog, "setup-entry.png");
        PressButton(dialog, IDOK);
        // The closed dialog is the sign that OK has done its work; the stored values are read only
        // after it.
        ok(WaitUntilGone(dialog), "the Add dialog stayed open");
    }
    const char* const expected[][2] = {
        {"IpAddress", "voice.example.org"}, {"Port", "8767"},        {"LoginName", "pilot"},
        {"Password", "secret"},             {"CallSign", "KST 123"}, {"ChannelName", "Approach"},
        {"ChannelPassword", ""}};
    for (const auto& value : expected)
        ok(StoredValue("123.45", value[0]) == value[1], "stored %s = \"%s\", expected \"%s\"", value[0],
           StoredValue("123.45", value[0]).c_str(), value[1]);

    // Keys are compared as text, which matches their numeric order because they share the form of
    // three digits, a point and decimals. The strict comparison also fails on a key listed twice.
    // Starting at 1 keeps an empty list from being indexed.
    auto lines = ListViewLines(program, ListOf(program), ListColumns);
    ok(lines.size() >= 3, "%u lines listed", static_cast<unsigned>(lines.size()));
    for (size_t i = 1; i < lines.size(); ++i)
        ok(lines[i - 1][0] < lines[i][0], "line %u (%s) is not sorted by key", static_cast<unsigned>(i),
           Narrow(lines[i][0]).c_str());
    // One text for each column, in column order. The password appears as "set" and never as its
    // value, and the last column is empty because kApproach gives no channel password.
    const wchar_t* const shown[ListColumns] = {L"123.45", L"123.450 123.455", L"voice.example.org:8767", L"pilot", L"set",
                                                L"KST 123", L"Approach", L""};
    // A missing entry gives an empty line, so the size is tested before the index, both in the
    // condition and in the message's arguments.
    auto line = ListLine(program, L"123.45");
    for (int column = 0; column < ListColumns; ++column)
        ok(line.size() == ListColumns && line[column] == shown[column], "column %d shows \"%s\", expected \"%s\"",
           column, line.size() == ListColumns ? Narrow(line[column]).c_str() : "(no line)", Narrow(shown[column]).c_str());
    SavePicture(program.MainWindow, "setup-main.png");
    CloseAndCheck(&program);
    for (const char* key : {"121.50", "122.80", "123.45"})
        Forget(key);
}

// Text outside ASCII in the list, converted once on its way from the registry
// (ANSI) through the core (UTF-8) to the list (wide): a key the module never
// makes and cannot read, and a readable entry with a foreign call sign. The
// frequencies that reach a key are the console's words ("dialled ..." in its list).
void ForeignKeyListed()
{
    // The hex escape ends at the r, which is no hex digit. A letter from a to f in that place
    // would be swallowed into the escape and need a split literal.
    PlantedEntry zurich = ChannelEntryAt("Z\xFCrich");  // the registry's bytes: code page 1252
    // Without its Port the entry is unreadable, which is what fills column 2 with the reason
    // below.
    zurich.LeftOut = "Port";
    Store(zurich);
    PlantedEntry rene = ChannelEntryAt("123.46");
    rene.CallSign = "Ren\xE9";
    Store(rene);
    RunningProgram program;
    if (!Start(&program))
        return;
    struct Row {
        const wchar_t* Key;
        int Column;
        const wchar_t* Shown;
    } rows[] = {
        {L"Z\u00FCrich", 2, L"(cannot be read: entry Z\u00FCrich: the value Port is missing)"},
        {L"Z\u00FCrich", 1, L""},
        {L"123.46", 1, L"123.460 123.465 (8.33 kHz)"},
        {L"123.46", 5, L"Ren\u00E9"},
    };
    for (const Row& row : rows) {
        auto line = ListLine(program, row.Key);
        std::string shown = line.size() == ListColumns ? Narrow(line[row.Column]) : "(no line)";
        ok(line.size() == ListColumns && line[row.Column] == row.Shown, "%s, column %d: \"%s\", expected \"%s\"",
           Narrow(row.Key).c_str(), row.Column, shown.c_str(), Narrow(row.Shown).c_str());
    }
    // The picture shows the reason whole: its column as wide as its text.
    for (int column : {1, 2})
        SendMessageW(ListOf(program), LVM_SETCOLUMNWIDTH, column, MAKELPARAM(LVSCW_AUTOSIZE, 0));
    SavePicture(program.MainWindow, "setup-foreign-key.png");
    CloseAndCheck(&program);
    Forget("Z\xFCrich");
    Forget("123.46");
}

namespace {

// One value put into an otherwise valid dialog. A null Expected turns the case round: the value
// must then be accepted and stored.
struct RefusalCase {
    const char* Name;
    int Control;
    const wchar_t* Value;
    const wchar_t* Expected;  // part of the message box's text
};

// Several values sit just past a limit: 32 characters where 31 pass, 64 where 63 pass, port 65536
// after the highest port 65535, 136.98 after the last key 136.97. In the call sign, "KST " takes
// characters 1 to 4, so the message must name character 5. Each text is only a part of the
// message, so wording around it may change freely.
const RefusalCase kRefusals[] = {
    {"channel name 32", IDC_CHANNELNAME, L"Approach and departure combined!",
     L"ChannelName is 32 characters long; the limit is 31"},
    {"colon in server", IDC_IPADDRESS, L"voice.example.org:8767", L"IpAddress holds a \":\""},
    {"port too big", IDC_PORT, L"65536", L"Port \"65536\" is not a port number"},
    {"password without login", IDC_PASSWORD, L"secret", L"Password is given without LoginName"},
    {"key past the band", IDC_KEY, L"136.98", L"136.98 has no key: the module keys 118.00 to 136.97"},
    {"frequency off the raster", IDC_KEY, L"123.420", L"123.420 is not a channel"},
    {"call sign outside the code page", IDC_CALLSIGN, L"KST \x2603",
     L"Call sign: character 5 (\"\x2603\", U+2603) has no exact form in the ANSI code page"},
    {"server of 64", IDC_IPADDRESS, L"a123456789b123456789c123456789d123456789e123456789f123456789g123",
     L"IpAddress is 64 characters long; the limit is 63"},
    // Last: the refusals above see the list without the entry.
    {"channel name of 31 passes", IDC_CHANNELNAME, L"Approach and departure combined", nullptr},
};

// Valid as it stands, so a refusal can come only from the one value a case replaces. Login and
// password are empty because the case for a password without login needs the login to be missing.
const EntryTexts kRefusalBase = {L"123.47", {L"voice.example.org", L"8767", L"", L"", L"KST 123", L"Lobby", L""}};

// Fills the Add dialog with the base values and the case's value, presses OK and checks the outcome.
void CheckRefusal(const RunningProgram& program, const RefusalCase& refusal)
{
    Forget("123.47");
    HWND dialog = OpenAddDialog(program);
    if (!dialog)
        return;
    FillDialog(dialog, kRefusalBase);
    // Must follow FillDialog, which would otherwise put the base value back over the case's value.
    SetControlText(dialog, refusal.Control, refusal.Value);
    PressButton(dialog, IDOK);
    // The accepted value brings no message box, so this branch ends before the wait for one and
    // removes the entry it caused.
    if (!refusal.Expected) {
        ok(WaitUntilGone(dialog), "%s: the value was refused", refusal.Name);
        ok(EntryStored("123.47"), "%s: nothing was written", refusal.Name);
        Forget("123.47");
        return;
    }
    // The message box bears the same title as the main window, so the title alone could not tell
    // them apart; the main window's handle goes along for that.
    HWND box = WaitForDialog(program, MainTitle, program.MainWindow);
    std::wstring text = box ? MessageBoxText(box) : L"(no message box)";
    ok(text.find(refusal.Expected) != std::wstring::npos, "%s: the message says \"%s\"", refusal.Name,
       Narrow(text).c_str());
    ok(text.find(L"Nothing was saved") != std::wstring::npos, "%s: \"%s\" does not say nothing was saved",
       refusal.Name, Narrow(text).c_str());
    if (box) {
        PressButton(box, IDOK);
        WaitUntilGone(box);
    }
    // The focus returns to the refused field only after the box has closed, and not at once. The
    // wait gives it time; the check after it reports the control that really has the focus.
    WaitUntil([&] { return FocusedControlId(program) == refusal.Control; });
    ok(FocusedControlId(program) == refusal.Control, "%s: the focus is on control %d, expected %d", refusal.Name,
       FocusedControlId(program), refusal.Control);
    // Checked while the Add dialog is still open. In the two frequency cases the key typed is
    // another one, but 123.47 must be absent there as well.
    ok(!EntryStored("123.47"), "%s: an entry was written", refusal.Name);
    ok(ListLine(program, L"123.47").empty(), "%s: the refused entry is listed", refusal.Name);
    // A refusal leaves the dialog open, and the next case needs the main window free to open its
    // own.
    PressButton(dialog, IDCANCEL);
    ok(WaitUntilGone(dialog), "%s: Cancel did not close the dialog", refusal.Name);
}

}  // namespace

// All cases run in one program, one after the other, so each has to leave its dialogs closed and
// 123.47 unstored for the next.
void RefusedValues()
{
    RunningProgram program;
    if (!Start(&program))
        return;
    // Printed because the outcome of the call sign case depends on it: whether U+2603 has an exact
    // form is a matter of the ANSI code page.
    std::printf("Windows code page %u\n", GetACP());
    for (const RefusalCase& refusal : kRefusals)
        CheckRefusal(program, refusal);
    CloseAndCheck(&program);
}

// The edit boxes take no more than the module can read.
void EditLimits()
{
    RunningProgram program;
    if (!Start(&program))
        return;
    HWND dialog = OpenAddDialog(program);
    // Seven characters hold a full frequency such as 123.455, and five hold the highest port,
    // 65535. The 63 and 31 are the same limits that the refusal messages name, so a change to one
    // belongs in both tables.
    const std::pair<int, LRESULT> limits[] = {{IDC_KEY, 7},        {IDC_IPADDRESS, 63}, {IDC_PORT, 5},
                                              {IDC_LOGINNAME, 63}, {IDC_PASSWORD, 63},  {IDC_CALLSIGN, 63},
                                              {IDC_CHANNELNAME, 31}, {IDC_CHANNELPASSWORD, 63}};
    for (const auto& limit : limits) {
        // The limit comes back as the message's result, without a buffer, so it can be asked of a
        // control in another process.
        LRESULT actual = SendDlgItemMessageW(dialog, limit.first, EM_GETLIMITTEXT, 0, 0);
        ok(actual == limit.second, "control %d takes %ld characters, expected %ld", limit.first,
           static_cast<long>(actual), static_cast<long>(limit.second));
    }
    // An edit control answers zero here when it shows its text in the clear.
    for (int control : {IDC_PASSWORD, IDC_CHANNELPASSWORD})
        ok(SendDlgItemMessageW(dialog, control, EM_GETPASSWORDCHAR, 0, 0) != 0, "control %d shows what is typed",
           control);
    PressButton(dialog, IDCANCEL);
    WaitUntilGone(dialog);
    CloseAndCheck(&program);
}

// Changes one field of a stored entry and checks that the change arrives in the registry and the
// list while an untouched field, the password, survives the save.
void EditEntry()
{
    PlantedEntry entry = ChannelEntryAt("124.20");
    // The password needs a login beside it: the dialog refuses a password alone, and the save
    // below would fail for that reason.
    entry.LoginName = "pilot";
    entry.Password = "kept";
    entry.ChannelName = "Tower";
    Store(entry);
    RunningProgram program;
    if (!Start(&program))
        return;
    // Edit works on the selected line, so the selection comes before the button; the dialog's
    // title then confirms the key.
    ok(SelectListLine(program, ListOf(program), L"124.20"), "124.20 is not listed");
    PressButton(program.MainWindow, IDC_EDIT);
    HWND dialog = WaitForDialog(program, L"Edit the channel 124.20");
    // ok hands back its condition, so a dialog that did not appear is reported once and its
    // controls are left alone.
    if (ok(dialog != nullptr, "the Edit dialog did not appear")) {
        ok(ControlText(dialog, IDC_CHANNELNAME) == L"Tower", "the channel shows \"%s\"",
           Narrow(ControlText(dialog, IDC_CHANNELNAME)).c_str());
        // The key names the stored entry, so the edit must not be able to move it to another
        // frequency.
        ok(GetWindowLongW(GetDlgItem(dialog, IDC_KEY), GWL_STYLE) & ES_READONLY, "the key can be changed");
        // A character of the code page (1252 here) is stored as its one byte.
        SetControlText(dialog, IDC_CHANNELNAME, L"Gr\x00FCn");
        PressButton(dialog, IDOK);
        ok(WaitUntilGone(dialog), "the Edit dialog stayed open");
    }
    // The \xFC here is a single byte. Had the name been stored as UTF-8, the letter would take two
    // bytes and the comparison would fail.
    ok(StoredValue("124.20", "ChannelName") == "Gr\xFCn", "ChannelName = %s", StoredValue("124.20", "ChannelName").c_str());
    ok(StoredValue("124.20", "Password") == "kept", "the password was not kept");
    auto line = ListLine(program, L"124.20");
    ok(line.size() == ListColumns && line[ChannelColumn] == L"Gr\x00FCn", "the list does not show the new channel");
    CloseAndCheck(&program);
    Forget("124.20");
}

// Removes one entry with both answers, then asks about a second kind of key. As a key, 124.10 is
// reached by dialling 124.100 or 124.105, while the key 124.100 is reached by nothing, so the two
// questions must differ.
void RemoveEntry()
{
    Store(ChannelEntryAt("124.10"));
    Store(ChannelEntryAt("124.100"));
    RunningProgram program;
    if (!Start(&program))
        return;
    ok(SelectListLine(program, ListOf(program), L"124.10"), "124.10 is not listed");
    // No has to come first, because Yes takes away the entry both answers need. The line is
    // selected once, so the selection must also survive the No.
    for (int answer : {IDNO, IDYES}) {
        PressButton(program.MainWindow, IDC_REMOVE);
        HWND box = WaitForDialog(program, MainTitle, program.MainWindow);
        if (!ok(box != nullptr, "Remove asked nothing"))
            break;
        std::wstring text = MessageBoxText(box);
        // Position 0 means the question has to begin with these words, while the warning may stand
        // anywhere in it.
        ok(text.find(L"Remove the entry 124.10") == 0 &&
               text.find(L"no voice channel when 124.100 or 124.105 is dialled") != std::wstring::npos,
           "the question is \"%s\"", Narrow(text).c_str());
        PressButton(box, answer);
        WaitUntilGone(box);
        bool expectStored = answer == IDNO;
        // Waits until the list agrees with the answer. After Yes, expectStored is false and the
        // wait ends when the line is empty; after No it is true and the line still there satisfies
        // it at once.
        WaitUntil([&] { return ListLine(program, L"124.10").empty() != expectStored; });
        // The message names the state found on failure, hence the opposite of the one expected.
        ok(EntryStored("124.10") == expectStored, "after %s the entry is %s", answer == IDNO ? "No" : "Yes",
           expectStored ? "gone" : "still there");
        ok(ListLine(program, L"124.10").empty() != expectStored, "after %s the list is wrong",
           answer == IDNO ? "No" : "Yes");
    }
    // A key no frequency reaches: removing it changes nothing in the simulator, and the question says so.
    if (ok(SelectListLine(program, ListOf(program), L"124.100"), "124.100 is not listed")) {
        PressButton(program.MainWindow, IDC_REMOVE);
        HWND box = WaitForDialog(program, MainTitle, program.MainWindow);
        if (ok(box != nullptr, "Remove asked nothing for 124.100")) {
            std::wstring text = MessageBoxText(box);
            ok(text.find(L"No frequency reaches 124.100, so Kestrune.gau never reads it") != std::wstring::npos,
               "the question is \"%s\"", Narrow(text).c_str());
            // Answered with No, so this entry is still stored and is cleared by the Forget below.
            PressButton(box, IDNO);
            WaitUntilGone(box);
        }
    }
    CloseAndCheck(&program);
    Forget("124.10");
    Forget("124.100");
}

// The main window is on the screen before the table is read: held at its test pause just
// before the read, the program shows it already, with an empty list.
void OpensBeforeReading()
{
    // The process id keeps test processes that run at the same time from waking each other through
    // one event.
    const std::string eventName = "KestruneSetupPause-" + std::to_string(GetCurrentProcessId());
    // Manual reset and not yet signalled: once the program reports its pause, the event stays set.
    HANDLE paused = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    // The child inherits the environment as it is when CreateProcessW runs, so both variables are
    // set before it and removed right after, or later programs started from here would pause as
    // well.
    SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_AT", "setup-list-read");
    SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_EVENT", eventName.c_str());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::wstring line = L"\"" + SetupExe + L"\"";
    // CreateProcessW may write into its command line, so it gets the string's own buffer and not a
    // constant. The quotes keep a path with spaces in one piece.
    bool started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_AT", nullptr);
    SetEnvironmentVariableA("KESTRUNE_TEST_PAUSE_EVENT", nullptr);
    if (ok(started, "KestruneSetup did not start")) {
        if (ok(WaitForSingleObject(paused, 30000) == WAIT_OBJECT_0, "the program never came to read the table")) {
            // The program's thread stands still: only what needs no answer from it is asked.
            HWND window = FindWindowW(L"#32770", MainTitle);
            ok(window != nullptr && IsWindowVisible(window), "the main window is not shown before the table is read");
        }
        // The paused program cannot answer a request to close, so it is ended by force, and the
        // wait makes sure it is gone before the case returns.
        TerminateProcess(process.hProcess, 9);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(paused);
}

// The plainest run: the window opens with a real list view, the About box shows the version, and
// the program closes.
void OpenAndClose()
{
    RunningProgram program;
    if (!Start(&program))
        return;
    wchar_t className[32] = L"";
    GetClassNameW(ListOf(program), className, 32);
    ok(std::wstring(className) == WC_LISTVIEWW, "the channel list is a %s", Narrow(className).c_str());
    PressButton(program.MainWindow, IDC_ABOUT);
    HWND about = WaitForDialog(program, L"About Kestrune Setup");
    if (ok(about != nullptr, "the About box did not appear")) {
        std::wstring version = ControlText(about, IDC_VERSION);
        // The compiler joins the two literals, so KESTRUNE_EXPECTED_VERSION must be a string
        // literal and not a variable.
        ok(version == L"Kestrune Setup " KESTRUNE_EXPECTED_VERSION, "the About box says \"%s\"", Narrow(version).c_str());
        PressButton(about, IDOK);
        ok(WaitUntilGone(about), "the About box stayed open");
    }
    CloseAndCheck(&program);
}

namespace {

const char* const kDesktopKey = "Control Panel\\Desktop";

// The main window's size at the given dots per inch (96 is 100 %); its picture when named.
SIZE MainWindowSizeAt(DWORD dotsPerInch, const char* picture)
{
    HKEY desktop = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &desktop, nullptr);
    RegSetValueExA(desktop, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dotsPerInch), sizeof dotsPerInch);
    RegCloseKey(desktop);
    SIZE size = {0, 0};
    RunningProgram program;
    if (Start(&program, PilotSetup())) {
        RECT frame;
        GetWindowRect(program.MainWindow, &frame);
        size = {frame.right - frame.left, frame.bottom - frame.top};
        if (picture)
            SavePicture(program.MainWindow, picture);
        CloseAndCheck(&program);
    }
    return size;
}

}  // namespace

// At 150 % the dialogs grow with the font: their sizes are in dialog units.
void ScaledWindow()
{
    StoreSampleEntries();
    SIZE normal = MainWindowSizeAt(96, nullptr);
    SIZE scaled = MainWindowSizeAt(144, "setup-main-150.png");
    for (const char* key : {"121.50", "122.80"})
        Forget(key);
    // Taken out again so that programs started later do not open scaled.
    HKEY desktop = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_SET_VALUE, &desktop) == ERROR_SUCCESS) {
        RegDeleteValueA(desktop, "LogPixels");
        RegCloseKey(desktop);
    }
    std::printf("main window %ldx%ld at 100 %%, %ldx%ld at 150 %%\n", normal.cx, normal.cy, scaled.cx, scaled.cy);
    // 144 / 96 is 1.5, so a width of 600 should become about 900; the margin of 0.2 either way
    // allows for rounding and for parts that scale differently. A size of zero gives the ratio 0,
    // which fails the check without a division by zero.
    double wider = normal.cx ? static_cast<double>(scaled.cx) / normal.cx : 0;
    double taller = normal.cy ? static_cast<double>(scaled.cy) / normal.cy : 0;
    ok(wider > 1.3 && wider < 1.7 && taller > 1.3 && taller < 1.7, "at 150 %% the window grew by %.2f x %.2f", wider,
       taller);
}

// Keyboard only: Alt+A adds, Tab walks the dialog in order, a mnemonic jumps to
// its field, Enter saves, Enter on the list edits, Escape closes without saving.
void KeyboardUse()
{
    Forget("127.10");
    RunningProgram program;
    if (!Start(&program))
        return;
    PressAltLetter(program, L'a');
    HWND dialog = WaitForDialog(program, AddTitle);
    if (ok(dialog != nullptr, "Alt+A did not open the Add dialog")) {
        // The first element is where the focus starts, so the loop begins at 1 and each Tab has to
        // reach the next one. Waiting for the focus before the next key keeps a slow step from
        // being counted as a wrong one.
        const int order[] = {IDC_KEY,      IDC_IPADDRESS,   IDC_PORT,        IDC_LOGINNAME, IDC_PASSWORD,
                             IDC_CALLSIGN, IDC_CHANNELNAME, IDC_CHANNELPASSWORD, IDOK,      IDCANCEL};
        ok(WaitUntil([&] { return FocusedControlId(program) == IDC_KEY; }), "the dialog opens with the focus on %d",
           FocusedControlId(program));
        for (size_t i = 1; i < sizeof order / sizeof order[0]; ++i) {
            PressKey(program, VK_TAB);
            ok(WaitUntil([&] { return FocusedControlId(program) == order[i]; }), "Tab %u goes to %d, expected %d",
               static_cast<unsigned>(i), FocusedControlId(program), order[i]);
        }
        // The walk ended on Cancel, so the focus has a real way to go back to the channel name.
        PressAltLetter(program, L'h');
        ok(WaitUntil([&] { return FocusedControlId(program) == IDC_CHANNELNAME; }), "Alt+H goes to %d",
           FocusedControlId(program));
        FillDialog(dialog, {L"127.10", {L"voice.example.org", L"8767", L"", L"", L"KST 127", L"Lobby", L""}});
        PressKey(program, VK_RETURN);
        ok(WaitUntilGone(dialog), "Enter did not save");
        ok(StoredValue("127.10", "CallSign") == "KST 127", "Enter saved %s", StoredValue("127.10", "CallSign").c_str());
    }
    // WM_NEXTDLGCTL with TRUE takes the control's handle and lets the dialog move its own focus,
    // which a plain SetFocus from another process could not do.
    SendMessageW(program.MainWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ListOf(program)), TRUE);
    ok(SelectListLine(program, ListOf(program), L"127.10"), "127.10 is not listed");
    PressKey(program, VK_RETURN);
    dialog = WaitForDialog(program, L"Edit the channel 127.10");
    if (ok(dialog != nullptr, "Enter on the list did not open the entry")) {
        // A change that must get lost: after Escape the stored call sign is still the one Enter
        // saved.
        SetControlText(dialog, IDC_CALLSIGN, L"changed");
        PressKey(program, VK_ESCAPE);
        ok(WaitUntilGone(dialog), "Escape did not close the dialog");
        ok(StoredValue("127.10", "CallSign") == "KST 127", "Escape saved the change");
    }
    // The main window has no dialog open now, so this Escape is meant for it and must end the
    // process within ten seconds.
    PressKey(program, VK_ESCAPE);
    DWORD ended = WaitForSingleObject(program.Process.hProcess, 10000);
    ok(ended == WAIT_OBJECT_0, "Escape did not close the main window");
    CloseAndCheck(&program);
    Forget("127.10");
}
