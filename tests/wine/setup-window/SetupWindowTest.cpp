// Kestrune Setup on a real window system: the test starts the program, drives
// its windows with window messages and checks what it shows and what it wrote
// into the registry of this prefix.
//
// Usage: kestrune-setup-window-test SETUP_EXE CASE [PICTURE_DIR]
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/setup-window/WindowDriver.h"
#include "tests/wine/setup-window/WindowPicture.h"
#include "tools/setup/SetupControls.h"

namespace {

const wchar_t* const kMainTitle = L"Kestrune Setup";
const wchar_t* const kAddTitle = L"Add a channel";
const int kListColumns = 8;
const int kChannelColumn = 6;
// How long a window may take to repaint before its picture is taken.
const DWORD kPaintSettleMs = 500;

std::wstring SetupExe;
std::string PictureDir;

// A stored value, or "(missing)".
std::string StoredValue(const std::string& key, const char* name)
{
    char value[256] = "";
    DWORD size = sizeof value, type = 0;
    LONG result = RegGetValueA(HKEY_CURRENT_USER, ChannelEntryPath(key).c_str(), name, RRF_RT_REG_SZ, &type,
                               value, &size);
    return result == ERROR_SUCCESS ? value : "(missing)";
}

bool EntryStored(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, ChannelEntryPath(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

void Forget(const std::string& key)
{
    std::string error;
    ok(DeleteChannelEntry(key, error), "%s", error.c_str());
}

void Store(const ChannelEntry& entry)
{
    std::string error;
    ok(WriteChannelEntry(entry, error), "%s", error.c_str());
}

HWND ListOf(const RunningProgram& program)
{
    return GetDlgItem(program.MainWindow, IDC_CHANNELS);
}

// The list line whose key is `key`; empty when there is none.
std::vector<std::wstring> ListLine(const RunningProgram& program, const std::wstring& key)
{
    for (const auto& line : ListViewLines(program, ListOf(program), kListColumns))
        if (line[0] == key)
            return line;
    return {};
}

bool Start(RunningProgram* program)
{
    return ok(StartProgram(L"\"" + SetupExe + L"\"", kMainTitle, program), "the main window did not appear");
}

void CloseAndCheck(RunningProgram* program)
{
    DWORD exitCode = CloseProgram(program);
    ok(exitCode == 0, "KestruneSetup ended with %lu", exitCode);
}

void SavePicture(HWND window, const char* name)
{
    if (PictureDir.empty())
        return;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(kPaintSettleMs);
    std::string path = PictureDir + "\\" + name;
    std::string error = SaveWindowPicture(window, path);
    ok(error.empty(), "picture %s: %s", path.c_str(), error.c_str());
}

struct EntryTexts {
    const wchar_t* Key;
    const wchar_t* Values[7];  // in the dialog's field order
};

HWND OpenAddDialog(const RunningProgram& program)
{
    PressButton(program.MainWindow, IDC_ADD);
    HWND dialog = WaitForDialog(program, kAddTitle);
    ok(dialog != nullptr, "the Add dialog did not appear");
    return dialog;
}

void FillDialog(HWND dialog, const EntryTexts& texts)
{
    SetControlText(dialog, IDC_KEY, texts.Key);
    for (int field = 0; field < 7; ++field)
        SetControlText(dialog, IDC_FIELD_FIRST + field, texts.Values[field]);
}

const EntryTexts kApproach = {
    L"123.455", {L"voice.example.org", L"8767", L"pilot", L"secret", L"KST 123", L"Approach", L""}};

void AddThroughDialog()
{
    for (const char* key : {"121.50", "122.80", "123.45"})
        Forget(key);
    ChannelEntry tower = ChannelEntryAt("122.80");
    tower.IpAddress = "voice.example.org";
    tower.ChannelName = "Tower";
    tower.CallSign = "KST 123";
    Store(tower);
    ChannelEntry guard = ChannelEntryAt("121.50");
    guard.IpAddress = "guard.example.org";
    guard.LoginName = "pilot";
    guard.Password = "hidden";
    guard.CallSign = "KST 123";
    guard.ChannelName = "Guard";
    Store(guard);

    RunningProgram program;
    if (!Start(&program))
        return;
    HWND dialog = OpenAddDialog(program);
    if (dialog) {
        FillDialog(dialog, kApproach);
        ok(WaitUntil([&] { return ControlText(dialog, IDC_REACHES) == L"123.455 reaches Kestrune as 123.45"; }),
           "beside the frequency: \"%s\"", Narrow(ControlText(dialog, IDC_REACHES)).c_str());
        SavePicture(dialog, "setup-entry.png");
        PressButton(dialog, IDOK);
        ok(WaitUntilGone(dialog), "the Add dialog stayed open");
    }
    const char* const expected[][2] = {
        {"IpAddress", "voice.example.org"}, {"Port", "8767"},        {"LoginName", "pilot"},
        {"Password", "secret"},             {"CallSign", "KST 123"}, {"ChannelName", "Approach"},
        {"ChannelPassword", ""}};
    for (const auto& value : expected)
        ok(StoredValue("123.45", value[0]) == value[1], "stored %s = \"%s\", expected \"%s\"", value[0],
           StoredValue("123.45", value[0]).c_str(), value[1]);

    auto lines = ListViewLines(program, ListOf(program), kListColumns);
    ok(lines.size() >= 3, "%u lines listed", static_cast<unsigned>(lines.size()));
    for (size_t i = 1; i < lines.size(); ++i)
        ok(lines[i - 1][0] < lines[i][0], "line %u (%s) is not sorted by key", static_cast<unsigned>(i),
           Narrow(lines[i][0]).c_str());
    const wchar_t* const shown[kListColumns] = {L"123.45", L"123.450, 123.455", L"voice.example.org:8767", L"pilot", L"set",
                                                L"KST 123", L"Approach", L""};
    auto line = ListLine(program, L"123.45");
    for (int column = 0; column < kListColumns; ++column)
        ok(line.size() == kListColumns && line[column] == shown[column], "column %d shows \"%s\", expected \"%s\"",
           column, line.size() == kListColumns ? Narrow(line[column]).c_str() : "(no line)", Narrow(shown[column]).c_str());
    SavePicture(program.MainWindow, "setup-main.png");
    CloseAndCheck(&program);
    for (const char* key : {"121.50", "122.80", "123.45"})
        Forget(key);
}

struct RefusalCase {
    const char* Name;
    int Control;
    const wchar_t* Value;
    const wchar_t* Expected;  // part of the message box's text
};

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

const EntryTexts kRefusalBase = {L"123.47", {L"voice.example.org", L"8767", L"", L"", L"KST 123", L"Lobby", L""}};

// Fills the Add dialog with the base values and the case's value, presses OK and checks the outcome.
void CheckRefusal(const RunningProgram& program, const RefusalCase& refusal)
{
    Forget("123.47");
    HWND dialog = OpenAddDialog(program);
    if (!dialog)
        return;
    FillDialog(dialog, kRefusalBase);
    SetControlText(dialog, refusal.Control, refusal.Value);
    PressButton(dialog, IDOK);
    if (!refusal.Expected) {
        ok(WaitUntilGone(dialog), "%s: the value was refused", refusal.Name);
        ok(EntryStored("123.47"), "%s: nothing was written", refusal.Name);
        Forget("123.47");
        return;
    }
    HWND box = WaitForDialog(program, kMainTitle, program.MainWindow);
    std::wstring text = box ? MessageBoxText(box) : L"(no message box)";
    ok(text.find(refusal.Expected) != std::wstring::npos, "%s: the message says \"%s\"", refusal.Name,
       Narrow(text).c_str());
    ok(text.find(L"Nothing was saved") != std::wstring::npos, "%s: \"%s\" does not say nothing was saved",
       refusal.Name, Narrow(text).c_str());
    if (box) {
        PressButton(box, IDOK);
        WaitUntilGone(box);
    }
    WaitUntil([&] { return FocusedControlId(program) == refusal.Control; });
    ok(FocusedControlId(program) == refusal.Control, "%s: the focus is on control %d, expected %d", refusal.Name,
       FocusedControlId(program), refusal.Control);
    ok(!EntryStored("123.47"), "%s: an entry was written", refusal.Name);
    ok(ListLine(program, L"123.47").empty(), "%s: the refused entry is listed", refusal.Name);
    PressButton(dialog, IDCANCEL);
    ok(WaitUntilGone(dialog), "%s: Cancel did not close the dialog", refusal.Name);
}

void RefusedValues()
{
    RunningProgram program;
    if (!Start(&program))
        return;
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
    const std::pair<int, LRESULT> limits[] = {{IDC_KEY, 7},        {IDC_IPADDRESS, 63}, {IDC_PORT, 5},
                                              {IDC_LOGINNAME, 63}, {IDC_PASSWORD, 63},  {IDC_CALLSIGN, 63},
                                              {IDC_CHANNELNAME, 31}, {IDC_CHANNELPASSWORD, 63}};
    for (const auto& limit : limits) {
        LRESULT actual = SendDlgItemMessageW(dialog, limit.first, EM_GETLIMITTEXT, 0, 0);
        ok(actual == limit.second, "control %d takes %ld characters, expected %ld", limit.first,
           static_cast<long>(actual), static_cast<long>(limit.second));
    }
    for (int control : {IDC_PASSWORD, IDC_CHANNELPASSWORD})
        ok(SendDlgItemMessageW(dialog, control, EM_GETPASSWORDCHAR, 0, 0) != 0, "control %d shows what is typed",
           control);
    PressButton(dialog, IDCANCEL);
    WaitUntilGone(dialog);
    CloseAndCheck(&program);
}

void EditEntry()
{
    ChannelEntry entry = ChannelEntryAt("124.20");
    entry.LoginName = "pilot";
    entry.Password = "kept";
    entry.ChannelName = "Tower";
    Store(entry);
    RunningProgram program;
    if (!Start(&program))
        return;
    ok(SelectListLine(program, ListOf(program), L"124.20"), "124.20 is not listed");
    PressButton(program.MainWindow, IDC_EDIT);
    HWND dialog = WaitForDialog(program, L"Edit the channel 124.20");
    if (ok(dialog != nullptr, "the Edit dialog did not appear")) {
        ok(ControlText(dialog, IDC_CHANNELNAME) == L"Tower", "the channel shows \"%s\"",
           Narrow(ControlText(dialog, IDC_CHANNELNAME)).c_str());
        ok(GetWindowLongW(GetDlgItem(dialog, IDC_KEY), GWL_STYLE) & ES_READONLY, "the key can be changed");
        SetControlText(dialog, IDC_CHANNELNAME, L"Ground");
        PressButton(dialog, IDOK);
        ok(WaitUntilGone(dialog), "the Edit dialog stayed open");
    }
    ok(StoredValue("124.20", "ChannelName") == "Ground", "ChannelName = %s", StoredValue("124.20", "ChannelName").c_str());
    ok(StoredValue("124.20", "Password") == "kept", "the password was not kept");
    auto line = ListLine(program, L"124.20");
    ok(line.size() == kListColumns && line[kChannelColumn] == L"Ground", "the list does not show the new channel");
    CloseAndCheck(&program);
    Forget("124.20");
}

void RemoveEntry()
{
    Store(ChannelEntryAt("124.10"));
    RunningProgram program;
    if (!Start(&program))
        return;
    ok(SelectListLine(program, ListOf(program), L"124.10"), "124.10 is not listed");
    for (int answer : {IDNO, IDYES}) {
        PressButton(program.MainWindow, IDC_REMOVE);
        HWND box = WaitForDialog(program, kMainTitle, program.MainWindow);
        if (!ok(box != nullptr, "Remove asked nothing"))
            break;
        std::wstring text = MessageBoxText(box);
        ok(text.find(L"Remove the entry 124.10") == 0, "the question is \"%s\"", Narrow(text).c_str());
        PressButton(box, answer);
        WaitUntilGone(box);
        bool expectStored = answer == IDNO;
        WaitUntil([&] { return ListLine(program, L"124.10").empty() != expectStored; });
        ok(EntryStored("124.10") == expectStored, "after %s the entry is %s", answer == IDNO ? "No" : "Yes",
           expectStored ? "gone" : "still there");
        ok(ListLine(program, L"124.10").empty() != expectStored, "after %s the list is wrong",
           answer == IDNO ? "No" : "Yes");
    }
    CloseAndCheck(&program);
    Forget("124.10");
}

void OpenAndClose()
{
    RunningProgram program;
    if (!Start(&program))
        return;
    wchar_t className[32] = L"";
    GetClassNameW(ListOf(program), className, 32);
    ok(std::wstring(className) == WC_LISTVIEWW, "the channel list is a %s", Narrow(className).c_str());
    CloseAndCheck(&program);
}

struct TestCase {
    const char* Name;
    void (*Run)();
};

const TestCase kCases[] = {
    {"open_close", OpenAndClose}, {"add_entry", AddThroughDialog}, {"refusals", RefusedValues},
    {"edit_limits", EditLimits},  {"edit_entry", EditEntry},       {"remove_entry", RemoveEntry},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: %s SETUP_EXE CASE [PICTURE_DIR]\n", argv[0]);
        return 2;
    }
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, wide, MAX_PATH);
    SetupExe = wide;
    PictureDir = argc > 3 ? argv[3] : "";
    for (const TestCase& test : kCases)
        if (std::strcmp(argv[2], test.Name) == 0) {
            test.Run();
            return WineCheckSummary();
        }
    std::printf("unknown case %s\n", argv[2]);
    return 2;
}
