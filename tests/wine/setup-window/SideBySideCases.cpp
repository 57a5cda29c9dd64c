// Kestrune Setup beside the console program on the same table: the list
// follows the console's changes, and an Edit whose entry the console changed
// or removed meanwhile asks before it writes. The password boxes stay empty.
#include "tests/wine/setup-window/SetupCases.h"

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/setup-window/SetupSession.h"
#include "tools/setup/SetupControls.h"

// Filled by main from the seventh argument and empty when that is left out, so the cases that call
// Console need the full command line.
std::string ChannelsPath;  // kestrune-channels, the console program

namespace {

// Runs one console command to its end and counts it as passed only if it ran and exited with 0. At
// least one argument is required, since the message names arguments[0].
bool Console(const std::vector<std::string>& arguments)
{
    DWORD exitCode = 1;
    std::string output;
    bool ran = RunChild(Quoted(ChannelsPath) + " " + QuotedArguments(arguments), 60000, exitCode, output);
    return ok(ran && exitCode == 0, "kestrune-channels %s: exit %lu: %s", arguments[0].c_str(), exitCode,
              output.c_str());
}

std::wstring ChannelShown(const RunningProgram& program, const wchar_t* key)
{
    std::vector<std::wstring> line = ListLine(program, key);
    // ListLine returns an empty line for an unlisted key, so the size is tested before the channel
    // column is indexed. The fallback text also keeps a polling caller waiting instead of failing.
    return line.size() == ListColumns ? line[ChannelColumn] : L"(not listed)";
}

// The line must be selected before the button is pressed, as Edit works on the selection. The
// title awaited contains the key, for example "Edit the channel 124.70", so a dialog for another
// entry does not match.
HWND OpenEdit(const RunningProgram& program, const wchar_t* key)
{
    if (!ok(SelectListLine(program, ListOf(program), key), "%s is not listed", Narrow(key).c_str()))
        return nullptr;
    PressButton(program.MainWindow, IDC_EDIT);
    HWND dialog = WaitForDialog(program, std::wstring(L"Edit the channel ") + key);
    ok(dialog != nullptr, "the Edit dialog did not appear");
    return dialog;
}

void StoreWithPasswords(const char* key)
{
    // Fields not set here keep what ChannelEntryAt gives them, among them the call sign KES42 that
    // EditAfterConsole expects. The two passwords differ so that a mix-up between them would show.
    PlantedEntry entry = ChannelEntryAt(key);
    entry.LoginName = "pilot";
    entry.Password = "pw-kept";
    entry.ChannelName = "Ops";
    entry.ChannelPassword = "pw-chan";
    Store(entry);
}

}  // namespace

void ListFollowsConsole()
{
    Forget("124.60");
    RunningProgram program;
    if (!Start(&program))
        return;
    const int rounds = 17;
    int followed = 0;
    for (int round = 1; round <= rounds; ++round) {
        Console({"add", "124.60", "--server", "ts.example.org", "--port", "8767", "--callsign", "KST", "--channel",
                 "Ops"});
        // Each change must show in the list before the next command is sent; otherwise a
        // short-lived state could come and go between two looks.
        bool added = WaitUntil([&] { return ChannelShown(program, L"124.60") == L"Ops"; });
        Console({"set", "124.60", "--channel", "Tower" + std::to_string(round)});
        // The round number makes each name new, so a line left over from the round before cannot
        // pass for this change.
        std::wstring tower = L"Tower" + std::to_wstring(round);
        bool changed = WaitUntil([&] { return ChannelShown(program, L"124.60") == tower; });
        Console({"remove", "124.60"});
        bool removed = WaitUntil([&] { return ListLine(program, L"124.60").empty(); });
        ok(added && changed && removed, "round %d: the list followed add %d, set %d, remove %d", round, added, changed,
           removed);
        // Each bool adds 0 or 1, so 17 rounds with three changes each give 51 when the list
        // followed them all.
        followed += added + changed + removed;
    }
    std::printf("the list followed %d of %d console changes\n", followed, rounds * 3);
    CloseAndCheck(&program);
}

void EditAfterConsole()
{
    StoreWithPasswords("124.70");
    RunningProgram program;
    if (!Start(&program))
        return;
    HWND dialog = OpenEdit(program, L"124.70");
    if (!dialog)
        return;
    for (int box : {IDC_PASSWORD, IDC_CHANNELPASSWORD})
        ok(ControlText(dialog, box).empty(), "password box %d holds \"%s\"", box, Narrow(ControlText(dialog, box)).c_str());

    // Changed meanwhile: Cancel writes nothing, Yes reloads, then OK writes with the passwords kept.
    Console({"set", "124.70", "--channel", "Changed"});
    // An unsaved edit in a field the console did not touch: if Cancel wrote anything, the stored
    // call sign would be MINE instead of KES42.
    SetControlText(dialog, IDC_CALLSIGN, L"MINE");
    PressButton(dialog, IDOK);
    // Cancel closes only the question. The Edit dialog stays open with its old copy of the entry,
    // so the next OK has to ask again.
    std::wstring asked = AnswerMessageBox(program, IDCANCEL);
    ok(Contains(asked, L"changed the entry 124.70"), "asked \"%s\"", Narrow(asked).c_str());
    ok(StoredValue("124.70", "ChannelName") == "Changed" && StoredValue("124.70", "CallSign") == "KES42",
       "Cancel wrote: %s %s", StoredValue("124.70", "ChannelName").c_str(), StoredValue("124.70", "CallSign").c_str());
    PressButton(dialog, IDOK);
    AnswerMessageBox(program, IDYES);
    // The reload happens in the other process, so the new text is awaited; pressing OK sooner
    // could still submit the old values.
    ok(WaitUntil([&] { return ControlText(dialog, IDC_CHANNELNAME) == L"Changed"; }), "Reload shows \"%s\"",
       Narrow(ControlText(dialog, IDC_CHANNELNAME)).c_str());
    // Nothing has changed since the reload, so this OK is expected to write without a question,
    // and the empty password boxes must leave both stored passwords alone.
    PressButton(dialog, IDOK);
    ok(WaitUntilGone(dialog), "OK after the reload did not close the dialog");
    ok(StoredValue("124.70", "ChannelName") == "Changed" && StoredValue("124.70", "Password") == "pw-kept" &&
           StoredValue("124.70", "ChannelPassword") == "pw-chan",
       "after the reload: %s, passwords kept %d", StoredValue("124.70", "ChannelName").c_str(),
       StoredValue("124.70", "Password") == "pw-kept");

    // Changed meanwhile, and No: the values here overwrite, the passwords stored now are kept.
    dialog = OpenEdit(program, L"124.70");
    // The dialog was opened while pw-kept was stored. Finding pw-new afterwards proves that the
    // password is taken from the table at the time of writing, not from when the dialog opened.
    Console({"set", "124.70", "--password", "pw-new"});
    SetControlText(dialog, IDC_CHANNELNAME, L"Mine");
    PressButton(dialog, IDOK);
    AnswerMessageBox(program, IDNO);
    ok(WaitUntilGone(dialog) && StoredValue("124.70", "ChannelName") == "Mine" &&
           StoredValue("124.70", "Password") == "pw-new",
       "overwrite: %s, password %s", StoredValue("124.70", "ChannelName").c_str(),
       StoredValue("124.70", "Password") == "pw-new" ? "the one stored now" : "another");

    // Removed meanwhile: Yes leaves it removed, No writes it again.
    for (int answer : {IDYES, IDNO}) {
        // Planted anew each turn, because the first turn ends with the entry removed. IDNO comes
        // last so that the entry exists again for the Clear steps after the loop.
        StoreWithPasswords("124.70");
        WaitUntil([&] { return ChannelShown(program, L"124.70") == L"Ops"; });
        dialog = OpenEdit(program, L"124.70");
        Console({"remove", "124.70"});
        PressButton(dialog, IDOK);
        asked = AnswerMessageBox(program, answer);
        ok(Contains(asked, L"removed the entry 124.70"), "asked \"%s\"", Narrow(asked).c_str());
        ok(WaitUntilGone(dialog), "the dialog stayed open");
        bool back = EntryStored("124.70");
        // For Yes, back must be false and the password is not looked at; for No, back must be true
        // and the password must still be pw-kept, although the console had deleted the entry.
        ok(back == (answer == IDNO) && (!back || StoredValue("124.70", "Password") == "pw-kept"),
           "after %s the entry is %s", answer == IDYES ? "Yes" : "No", back ? "back" : "gone");
    }

    // Clear empties a stored password; the empty box beside it keeps the other.
    dialog = OpenEdit(program, L"124.70");
    // A click as the user makes it: the box ticks, then the dialog hears of it.
    PostMessageW(GetDlgItem(dialog, IDC_CLEAR_PASSWORD), BM_CLICK, 0, 0);
    ok(WaitUntil([&] { return IsDlgButtonChecked(dialog, IDC_CLEAR_PASSWORD) == BST_CHECKED; }) &&
           !IsWindowEnabled(GetDlgItem(dialog, IDC_PASSWORD)),
       "Clear is not ticked, or the password box stays open");
    PressButton(dialog, IDOK);
    // An empty result means the value is still stored but blank; a deleted value would read as
    // "(missing)" and fail here.
    ok(WaitUntilGone(dialog) && StoredValue("124.70", "Password").empty() &&
           StoredValue("124.70", "ChannelPassword") == "pw-chan",
       "Clear: password \"%s\", channel password kept %d", StoredValue("124.70", "Password").c_str(),
       StoredValue("124.70", "ChannelPassword") == "pw-chan");
    CloseAndCheck(&program);
    Forget("124.70");
}
