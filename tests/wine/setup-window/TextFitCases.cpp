// Kestrune Setup's texts are shown whole: the result boxes wrap their long
// lines, the entry dialog's note keeps its key at 100 % and 150 %, and the
// Section list names each window by its title.
#include "tests/wine/setup-window/SetupCases.h"

#include <windows.h>

#include <cstdio>

#include "tests/wine/common/TextFiles.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/setup-window/SetupSession.h"
#include "tools/setup/SetupControls.h"

namespace {

// WaitForDialog compares the whole title for equality, so a reworded title in the program shows up
// here as a dialog that did not appear.
const wchar_t* const kInstallTitle = L"Install the gauges into a panel";
const wchar_t* const kDoctorTitle = L"Doctor: what stands between you and a working voice channel";
// Lies under HKEY_CURRENT_USER; SetDotsPerInch writes its LogPixels value and ForgetDotsPerInch
// deletes it.
const char* const kDesktopKey = "Control Panel\\Desktop";
// The dialogs' font, as their templates name it.
const wchar_t* const kDialogFace = L"MS Shell Dlg 2";
// In points, so TextWidthAt scales it: 9 * 96 / 72 gives 12 pixels at 96 dpi and 18 at 144.
const int kDialogPoints = 9;
// A factor on the measured width: a note of 200 pixels needs a control of at least 240.
const double kRoomToSpare = 1.2;

// The value is kept in the user's registry, so it outlives both the started program and this
// process until ForgetDotsPerInch runs.
void SetDotsPerInch(DWORD dotsPerInch)
{
    HKEY desktop = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &desktop, nullptr);
    RegSetValueExA(desktop, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dotsPerInch),
                   sizeof dotsPerInch);
    RegCloseKey(desktop);
}

// Deletes the value instead of writing 96, and does nothing when the key cannot be opened.
void ForgetDotsPerInch()
{
    HKEY desktop = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, KEY_SET_VALUE, &desktop) == ERROR_SUCCESS) {
        RegDeleteValueA(desktop, "LogPixels");
        RegCloseKey(desktop);
    }
}

// How wide the text is in the dialogs' font at that many dots per inch.
LONG TextWidthAt(const std::wstring& text, DWORD dotsPerInch)
{
    HDC screen = GetDC(nullptr);
    // A negative height asks for that character height without the internal leading, the usual way
    // to turn a point size into a font.
    HFONT font = CreateFontW(-MulDiv(kDialogPoints, static_cast<int>(dotsPerInch), 72), 0, 0, 0, FW_NORMAL, FALSE,
                             FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, kDialogFace);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    // The old font goes back first, because a font must not be deleted while a device context
    // still has it selected.
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

// The note beside the frequency fits its control on one line.
void CheckNoteFitsAt(DWORD dotsPerInch)
{
    // Must come before Start, so that the program finds the new value from its first moment;
    // TextWidthAt below measures with the same number.
    SetDotsPerInch(dotsPerInch);
    RunningProgram program;
    if (!Start(&program))
        return;
    HWND dialog = OpenAddDialog(program);
    if (ok(dialog != nullptr, "%lu dpi: the Add dialog did not open", dotsPerInch)) {
        SetControlText(dialog, IDC_KEY, L"123.455");
        const std::wstring note = L"123.455 reaches Kestrune as 123.45";
        // The note follows the key on the program's own time, so the test waits for the exact text
        // before it measures anything.
        ok(WaitUntil([&] { return ControlText(dialog, IDC_REACHES) == note; }), "%lu dpi: the note is \"%s\"",
           dotsPerInch, Narrow(ControlText(dialog, IDC_REACHES)).c_str());
        HWND control = GetDlgItem(dialog, IDC_REACHES);
        RECT room;
        GetClientRect(control, &room);
        // Measured in this process from the expected text, so a control that cuts its text off
        // cannot make the width look smaller.
        const LONG width = TextWidthAt(note, dotsPerInch);
        std::printf("%lu dpi: the note is %ld pixels wide, its control %ld\n", dotsPerInch, width, room.right);
        // Room to spare: a pilot's Windows draws the dialog font wider than Wine's Tahoma does.
        ok(width * kRoomToSpare <= room.right, "%lu dpi: the note needs %ld pixels and a fifth more, its control has %ld",
           dotsPerInch, width, room.right);
        ok(GetWindowLongW(control, GWL_STYLE) & SS_LEFTNOWORDWRAP, "%lu dpi: the note may wrap", dotsPerInch);
        // PressButton merely posts the click; the wait lets the dialog go before CloseAndCheck
        // closes the program.
        PressButton(dialog, IDCANCEL);
        WaitUntilGone(dialog);
    }
    CloseAndCheck(&program);
}

// A result box wraps its lines instead of scrolling sideways.
void CheckNoSidewaysScroll(HWND dialog, int box, const char* name)
{
    // Either bit lets a multiline edit control run its lines past the right edge instead of
    // wrapping them.
    LONG style = GetWindowLongW(GetDlgItem(dialog, box), GWL_STYLE);
    ok(!(style & (ES_AUTOHSCROLL | WS_HSCROLL)), "the %s box scrolls sideways: style %lx", name,
       static_cast<unsigned long>(style));
}

// And a text with long lines shows more lines than it has line breaks.
void CheckWraps(HWND dialog, int box, const char* name)
{
    CheckNoSidewaysScroll(dialog, box, name);
    HWND edit = GetDlgItem(dialog, box);
    const std::wstring text = ControlText(dialog, box);
    size_t breaks = 0;
    // Steps over both characters of the break just found, so that two breaks in a row count as
    // two.
    for (size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2))
        ++breaks;
    // EM_GETLINECOUNT counts lines as displayed. A text with 3 breaks has 4 lines unwrapped, so it
    // takes at least 5 to prove that one was wrapped.
    LRESULT shown = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    ok(static_cast<size_t>(shown) > breaks + 1, "the %s box shows %ld lines for %u line breaks: its long lines do "
                                               "not wrap", name, static_cast<long>(shown), static_cast<unsigned>(breaks));
}

// Window00 already has a gauge00 and Window01 has no gauge, so the first free number in Window01
// is gauge00.
const char kTitledPanel[] =
    "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Radio Stack\r\n\r\n"
    "[Window00]\r\nsize_mm=640,480\r\ngauge00=A!B, 0, 0, 9, 9\r\n\r\n[Window01]\r\nsize_mm=300,200\r\n";

// The Section list names each window by its title, and a title does not become the section's name.
void CheckSectionTitles(const RunningProgram& program)
{
    std::string folder = FreshTempFolder("kestrune-setup-titles");
    std::string panel = folder + "panel.cfg";
    WriteTextFile(panel, kTitledPanel);
    PressButton(program.MainWindow, IDC_INSTALL);
    HWND dialog = WaitForDialog(program, kInstallTitle);
    if (!ok(dialog != nullptr, "the Install dialog did not appear"))
        return;
    SetControlText(dialog, IDC_PANEL_PATH, Wide(panel));
    HWND sections = GetDlgItem(dialog, IDC_PANEL_SECTION);
    // The list is filled from the file named in the path field, so its two sections must be there
    // before an item is read or chosen.
    ok(WaitUntil([&] { return SendMessageW(sections, CB_GETCOUNT, 0, 0) == 2; }), "%ld sections offered",
       static_cast<long>(SendMessageW(sections, CB_GETCOUNT, 0, 0)));
    const wchar_t* const expected[] = {L"Window00 (Main Panel)", L"Window01 (Radio Stack)"};
    for (int item = 0; item < 2; ++item) {
        wchar_t text[128] = L"";
        // The system carries the text of this message between processes, so a local buffer is
        // enough, unlike for the list view messages in CellText.
        SendMessageW(sections, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
        ok(std::wstring(text) == expected[item], "section %d shows \"%s\"", item, Narrow(text).c_str());
    }
    SendMessageW(sections, CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL sends no notification to the parent, so the selection change is reported by
    // hand; without it the preview would stay on the first section.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PANEL_SECTION, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sections));
    // The bare name in brackets shows that the title stayed out of the section's name.
    ok(WaitUntil([&] { return Contains(ControlText(dialog, IDC_PANEL_PREVIEW), L"[Window01]: gauge00=Kestrune!Kestrune"); }),
       "Window01 previews \"%s\"", Narrow(ControlText(dialog, IDC_PANEL_PREVIEW)).c_str());
    CheckNoSidewaysScroll(dialog, IDC_PANEL_PREVIEW, "Install preview");
    PressButton(dialog, IDCANCEL);
    WaitUntilGone(dialog);
}

}  // namespace

// The two sizes come first and the setting is removed after them, so the Install and Doctor checks
// run without a forced LogPixels. Each size gets a freshly started program of its own.
void TextFits()
{
    CheckNoteFitsAt(96);
    CheckNoteFitsAt(144);
    ForgetDotsPerInch();

    RunningProgram program;
    if (!Start(&program))
        return;
    CheckSectionTitles(program);
    PressButton(program.MainWindow, IDC_DOCTOR);
    HWND doctor = WaitForDialog(program, kDoctorTitle);
    if (ok(doctor != nullptr, "the Doctor dialog did not appear")) {
        // CheckWraps counts lines, so it needs the report to be there.
        ok(WaitUntil([&] { return !ControlText(doctor, IDC_DOCTOR_REPORT).empty(); }), "the Doctor says nothing");
        CheckWraps(doctor, IDC_DOCTOR_REPORT, "Doctor");
        PressButton(doctor, IDCANCEL);
        WaitUntilGone(doctor);
    }
    CloseAndCheck(&program);
}
