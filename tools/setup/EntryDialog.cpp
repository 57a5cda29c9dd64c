#include "tools/setup/EntryDialog.h"

#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/channels/EntryOperations.h"
#include "tools/companion/channels/TableFileOperations.h"
#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/channels/EntryDrift.h"
#include "tools/companion/channels/RegistryStore.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/setup/DialogText.h"
#include "tools/setup/SetupControls.h"
#include "tools/setup/SetupMessages.h"

namespace {

// "123.455": a frequency as a pilot dials it, the longest form of a key.
const int kKeyTextLimit = 7;

// The labels the dialog shows for the seven values, in field order.
const char* const kFieldLabels[ChannelFieldCount] = {
    "Server", "Port", "Login name", "Password", "Call sign", "Channel", "Channel password"};

struct EntryDialogState {
    AnsiText Key;         // the entry edited; empty when adding
    AnsiText NewKey;      // when adding: the key filled in to begin with
    AnsiText Written;     // the key written on OK
    ChannelEntry Opened;  // when editing: the entry as the dialog read it
    bool OpenedReadable = false;
};

// The stored password is never put into its box, where another program could
// read it back: an empty box keeps it, typing replaces it, "Clear" empties it.
int ClearControl(int field)
{
    return field == FieldPassword ? IDC_CLEAR_PASSWORD : IDC_CLEAR_CHANNELPASSWORD;
}

bool KeepsStoredPassword(HWND dialog, const EntryDialogState& state, int field)
{
    return !state.Key.Empty() && IsPasswordField(field) && ControlText(dialog, IDC_FIELD_FIRST + field).empty() &&
           IsDlgButtonChecked(dialog, ClearControl(field)) != BST_CHECKED;
}

bool IsValueField(int field)
{
    return field >= 0 && field < ChannelFieldCount;
}

int FieldControl(int field)
{
    return IsValueField(field) ? IDC_FIELD_FIRST + field : IDC_KEY;
}

void FocusControl(HWND dialog, int control)
{
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, control)), TRUE);
}

// A refusal names the field as the dialog labels it, then gives the core's message (UTF-8).
void RefuseField(HWND dialog, int field, const std::string& message)
{
    std::string label = IsValueField(field) ? kFieldLabels[field] : "Frequency or key";
    ShowRefusal(dialog, label + ": " + message + "\n\nNothing was saved.");
    FocusControl(dialog, FieldControl(field));
}

// The key the typed frequency or key reaches; false (after saying so) when it is neither.
bool ReadKey(HWND dialog, std::string* key)
{
    std::string typed = WideToUtf8(ControlText(dialog, IDC_KEY));
    FrequencyReading reading = ReadFrequencyOrKey(typed);
    if (!reading.Problem.empty()) {
        RefuseField(dialog, FieldKey, reading.Problem);
        return false;
    }
    *key = reading.Key;
    return true;
}

// What the dialog holds, every value given, as the user typed it; a password
// kept is the stored one.
TypedEntry TypedFromControls(HWND dialog, const EntryDialogState& state, const ChannelEntry& stored,
                             const std::string& key)
{
    TypedEntry typed;
    typed.Key = Utf8ToWideForDisplay(key);  // a key the module can make: ASCII
    for (int field = 0; field < ChannelFieldCount; ++field) {
        typed.Given[field] = true;
        typed.Values[field] = KeepsStoredPassword(dialog, state, field) ? AnsiToWide(stored.Values[field])
                                                                        : ControlText(dialog, FieldControl(field));
    }
    return typed;
}

// The entry as the core will write it; the core's refusal names the field to put the cursor into.
bool ReadCheckedEntry(HWND dialog, const EntryDialogState& state, const ChannelEntry& stored, TypedEntry* typed,
                      ChannelEntry* entry)
{
    std::string key;
    if (!ReadKey(dialog, &key))
        return false;
    *typed = TypedFromControls(dialog, state, stored, key);
    Outcome checked = EntryFromTyped(*typed, entry);
    if (checked.Succeeded())
        return true;
    const OutcomeMessage& refusal = checked.Messages.front();
    RefuseField(dialog, refusal.Field, refusal.Text);
    return false;
}

// Adding over an entry that is there replaces it only when the user says so.
bool MayWrite(HWND dialog, const EntryDialogState& state, const ChannelEntry& entry)
{
    if (!state.Key.Empty() || !ChannelEntryExists(entry.Key))
        return true;
    ChannelEntry stored;
    std::string described = ReadChannelEntry(entry.Key, &stored).empty()
                                ? " (" + AnsiToUtf8(stored.Values[FieldIpAddress]) + ":" +
                                      AnsiToUtf8(stored.Values[FieldPort]) + ", channel " +
                                      AnsiToUtf8(stored.Values[FieldChannelName]) + ")"
                                : "";
    if (AskYesNo(dialog, "The channel table has an entry " + AnsiToUtf8(entry.Key) + described +
                             " already.\n\nReplace its values?"))
        return true;
    FocusControl(dialog, IDC_KEY);
    return false;
}

void FillControls(HWND dialog, const EntryDialogState& state, const ChannelEntry& entry);

enum DriftAnswer { WriteOver, ReloadedOrClosed, GoBack };

// Another program changed or removed the entry after the dialog opened: asks
// instead of writing over that change or bringing the entry back.
DriftAnswer AskAboutDrift(HWND dialog, EntryDialogState* state, EntryDrift drift, const ChannelEntry& now)
{
    std::string key = AnsiToUtf8(state->Key);
    bool removed = drift == EntryRemovedMeanwhile;
    int answer = AskYesNoCancel(
        dialog, "Another program " + std::string(removed ? "removed" : "changed") + " the entry " + key +
                    " after this dialog opened.\n\n" +
                    (removed ? "Yes: leave it removed and close this dialog.\nNo: write it again with the values here."
                             : "Yes: reload the stored values (your changes here are dropped).\nNo: overwrite them "
                               "with the values here.") +
                    "\nCancel: go back to the dialog; nothing is written.");
    if (answer == IDNO)
        return WriteOver;
    if (answer == IDCANCEL)
        return GoBack;
    if (removed) {
        EndDialog(dialog, IDCANCEL);
    } else {
        state->Opened = now;
        state->OpenedReadable = true;
        FillControls(dialog, *state, now);
    }
    return ReloadedOrClosed;
}

void SaveEntry(HWND dialog, EntryDialogState* state)
{
    ChannelEntry now;
    EntryDrift drift = state->Key.Empty() ? EntryUnchanged : EntryDriftSince(state->Opened, state->OpenedReadable, &now);
    if (drift != EntryUnchanged && AskAboutDrift(dialog, state, drift, now) != WriteOver)
        return;
    // A password kept is the one stored now, or the one read at the start when the entry is gone.
    const ChannelEntry& stored = drift == EntryRemovedMeanwhile || drift == EntryUnchanged ? state->Opened : now;
    TypedEntry typed;
    ChannelEntry entry;
    if (!ReadCheckedEntry(dialog, *state, stored, &typed, &entry) || !MayWrite(dialog, *state, entry))
        return;
    if (!ShowOperationOutcome(dialog, AddChannelEntry(typed), false))
        return;
    state->Written = entry.Key;
    EndDialog(dialog, IDOK);
}

// "123.455 reaches Kestrune as 123.45" beside the frequency, as it is typed.
void ShowReach(HWND dialog)
{
    FrequencyReading reading = ReadFrequencyOrKey(WideToUtf8(ControlText(dialog, IDC_KEY)));
    std::string note = reading.Problem.empty() ? ReachNote(reading) : "";
    SetControlUtf8(dialog, IDC_REACHES, note);
}

void FillControls(HWND dialog, const EntryDialogState&, const ChannelEntry& entry)
{
    SetDlgItemTextW(dialog, IDC_KEY, AnsiToWide(entry.Key).c_str());
    for (int field = 0; field < ChannelFieldCount; ++field)
        if (!IsPasswordField(field))
            SetDlgItemTextW(dialog, FieldControl(field), AnsiToWide(entry.Values[field]).c_str());
    for (int field : {FieldPassword, FieldChannelPassword}) {
        SetDlgItemTextW(dialog, FieldControl(field), L"");
        CheckDlgButton(dialog, ClearControl(field), BST_UNCHECKED);
        EnableWindow(GetDlgItem(dialog, ClearControl(field)), !entry.Values[field].Empty());
    }
}

// Adding has no stored passwords to keep or clear.
void HideClearControls(HWND dialog)
{
    for (int field : {FieldPassword, FieldChannelPassword})
        ShowWindow(GetDlgItem(dialog, ClearControl(field)), SW_HIDE);
}

void LimitControls(HWND dialog)
{
    SendDlgItemMessageW(dialog, IDC_KEY, EM_SETLIMITTEXT, kKeyTextLimit, 0);
    for (int field = 0; field < ChannelFieldCount; ++field)
        SendDlgItemMessageW(dialog, FieldControl(field), EM_SETLIMITTEXT, ChannelFieldLimit(field), 0);
}

BOOL InitDialog(HWND dialog, EntryDialogState* state)
{
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    LimitControls(dialog);
    if (state->Key.Empty()) {
        HideClearControls(dialog);
        SetWindowTextW(dialog, L"Add a channel");
        if (state->NewKey.Empty())
            return TRUE;
        SetDlgItemTextW(dialog, IDC_KEY, AnsiToWide(state->NewKey).c_str());
        FocusControl(dialog, IDC_IPADDRESS);
        return FALSE;
    }
    SetWindowTextW(dialog, Utf8ToWideForDisplay("Edit the channel " + AnsiToUtf8(state->Key)).c_str());
    ChannelEntry entry;
    std::string error = ReadChannelEntry(state->Key, &entry);
    state->Opened = entry;
    state->Opened.Key = state->Key;
    state->OpenedReadable = error.empty();
    if (!error.empty()) {
        ShowWarning(dialog, "The stored entry " + AnsiToUtf8(state->Key) + " cannot be read (" + error +
                                "); saving writes all seven values anew.");
        entry = ChannelEntry{};
        entry.Key = state->Key;
    }
    FillControls(dialog, *state, entry);
    SendDlgItemMessageW(dialog, IDC_KEY, EM_SETREADONLY, TRUE, 0);
    FocusControl(dialog, IDC_IPADDRESS);
    return FALSE;
}

INT_PTR CALLBACK EntryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<EntryDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        return InitDialog(dialog, reinterpret_cast<EntryDialogState*>(lParam));
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_KEY && HIWORD(wParam) == EN_CHANGE) {
            ShowReach(dialog);
            return TRUE;
        }
        if ((LOWORD(wParam) == IDC_CLEAR_PASSWORD || LOWORD(wParam) == IDC_CLEAR_CHANNELPASSWORD) &&
            HIWORD(wParam) == BN_CLICKED) {
            // Cleared: the box is emptied and closed, so that nothing typed there is taken.
            int box = LOWORD(wParam) == IDC_CLEAR_PASSWORD ? IDC_PASSWORD : IDC_CHANNELPASSWORD;
            bool cleared = IsDlgButtonChecked(dialog, LOWORD(wParam)) == BST_CHECKED;
            if (cleared)
                SetDlgItemTextW(dialog, box, L"");
            EnableWindow(GetDlgItem(dialog, box), !cleared);
            return TRUE;
        }
        if (LOWORD(wParam) == IDOK) {
            SaveEntry(dialog, state);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

AnsiText RunWithState(HWND owner, EntryDialogState& state)
{
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ENTRY), owner, EntryDialogProc,
                    reinterpret_cast<LPARAM>(&state));
    return state.Written;
}

}  // namespace

AnsiText RunEntryDialog(HWND owner, const AnsiText& key)
{
    EntryDialogState state;
    state.Key = key;
    return RunWithState(owner, state);
}

AnsiText RunEntryDialogFor(HWND owner, const AnsiText& newKey)
{
    EntryDialogState state;
    state.NewKey = newKey;
    return RunWithState(owner, state);
}
