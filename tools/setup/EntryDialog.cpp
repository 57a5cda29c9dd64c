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
const int kKeyField = -1;

// The labels the dialog shows for the seven values, in field order.
const char* const kFieldLabels[ChannelFieldCount] = {
    "Server", "Port", "Login name", "Password", "Call sign", "Channel", "Channel password"};

struct EntryDialogState {
    std::string Key;      // the entry edited; empty when adding
    std::string NewKey;   // when adding: the key filled in to begin with
    std::string Written;  // the key written on OK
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
    return !state.Key.empty() && IsPasswordField(field) && ControlText(dialog, IDC_FIELD_FIRST + field).empty() &&
           IsDlgButtonChecked(dialog, ClearControl(field)) != BST_CHECKED;
}

int FieldControl(int field)
{
    return field == kKeyField ? IDC_KEY : IDC_FIELD_FIRST + field;
}

void FocusControl(HWND dialog, int control)
{
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, control)), TRUE);
}

// A refusal names the field as the dialog labels it, then gives the core's message (UTF-8).
void RefuseField(HWND dialog, int field, const std::string& message)
{
    std::string label = field == kKeyField ? "Frequency or key" : kFieldLabels[field];
    ShowRefusal(dialog, label + ": " + message + "\n\nNothing was saved.");
    FocusControl(dialog, FieldControl(field));
}

// The key the typed frequency or key reaches; false (after saying so) when it is neither.
bool ReadKey(HWND dialog, std::string* key)
{
    std::string typed = WideToUtf8(ControlText(dialog, IDC_KEY));
    FrequencyReading reading = ReadFrequencyOrKey(typed);
    if (!reading.Problem.empty()) {
        RefuseField(dialog, kKeyField, reading.Problem);
        return false;
    }
    *key = reading.Key;
    return true;
}

// The seven values in the code page, as the module will read them; false after a refusal.
// A refusal of a password names its position only.
bool ReadValues(HWND dialog, ChannelEntry* entry)
{
    for (int field = 0; field < ChannelFieldCount; ++field) {
        std::wstring typed = ControlText(dialog, FieldControl(field));
        std::string problem = IsPasswordField(field) ? WideSecretToAnsi(typed, &entry->Values[field])
                                                     : WideToAnsi(typed, &entry->Values[field]);
        if (!problem.empty()) {
            RefuseField(dialog, field, problem);
            return false;
        }
    }
    return true;
}

// The entry as the core will write it, checked by the core's rules first so
// that the refusal can point at its field. Kept passwords come from `stored`.
bool ReadCheckedEntry(HWND dialog, const EntryDialogState& state, const ChannelEntry& stored, ChannelEntry* entry)
{
    if (!ReadKey(dialog, &entry->Key) || !ReadValues(dialog, entry))
        return false;
    for (int field : {FieldPassword, FieldChannelPassword})
        if (KeepsStoredPassword(dialog, state, field))
            entry->Values[field] = stored.Values[field];
    EntryProblem problem = CheckChannelEntry(*entry);
    if (problem.Message.empty())
        return true;
    RefuseField(dialog, problem.Field, AnsiToUtf8(problem.Message));
    return false;
}

// Adding over an entry that is there replaces it only when the user says so.
bool MayWrite(HWND dialog, const EntryDialogState& state, const ChannelEntry& entry)
{
    if (!state.Key.empty() || !ChannelEntryExists(entry.Key))
        return true;
    ChannelEntry stored;
    std::string described = ReadChannelEntry(entry.Key, &stored).empty()
                                ? " (" + stored.Values[FieldIpAddress] + ":" + stored.Values[FieldPort] + ", channel " +
                                      stored.Values[FieldChannelName] + ")"
                                : "";
    if (AskYesNo(dialog, "The channel table has an entry " + entry.Key + AnsiToUtf8(described) +
                             " already.\n\nReplace its values?"))
        return true;
    FocusControl(dialog, IDC_KEY);
    return false;
}

TypedEntry TypedFrom(const ChannelEntry& entry)
{
    TypedEntry typed;
    typed.Key = AnsiToWide(entry.Key);
    for (int field = 0; field < ChannelFieldCount; ++field) {
        typed.Given[field] = true;
        typed.Values[field] = AnsiToWide(entry.Values[field]);
    }
    return typed;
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
    EntryDrift drift = state->Key.empty() ? EntryUnchanged : EntryDriftSince(state->Opened, state->OpenedReadable, &now);
    if (drift != EntryUnchanged && AskAboutDrift(dialog, state, drift, now) != WriteOver)
        return;
    // A password kept is the one stored now, or the one read at the start when the entry is gone.
    const ChannelEntry& stored = drift == EntryRemovedMeanwhile || drift == EntryUnchanged ? state->Opened : now;
    ChannelEntry entry;
    if (!ReadCheckedEntry(dialog, *state, stored, &entry) || !MayWrite(dialog, *state, entry))
        return;
    if (!ShowOperationOutcome(dialog, AddChannelEntry(TypedFrom(entry)), false))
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
        EnableWindow(GetDlgItem(dialog, ClearControl(field)), !entry.Values[field].empty());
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
    if (state->Key.empty()) {
        HideClearControls(dialog);
        SetWindowTextW(dialog, L"Add a channel");
        if (state->NewKey.empty())
            return TRUE;
        SetDlgItemTextW(dialog, IDC_KEY, AnsiToWide(state->NewKey).c_str());
        FocusControl(dialog, IDC_IPADDRESS);
        return FALSE;
    }
    SetWindowTextW(dialog, AnsiToWide("Edit the channel " + state->Key).c_str());
    ChannelEntry entry;
    std::string error = ReadChannelEntry(state->Key, &entry);
    state->Opened = entry;
    state->Opened.Key = state->Key;
    state->OpenedReadable = error.empty();
    if (!error.empty()) {
        ShowWarning(dialog, "The stored entry " + AnsiToUtf8(state->Key) + " cannot be read (" + AnsiToUtf8(error) +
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

std::string RunWithState(HWND owner, EntryDialogState& state)
{
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ENTRY), owner, EntryDialogProc,
                    reinterpret_cast<LPARAM>(&state));
    return state.Written;
}

}  // namespace

std::string RunEntryDialog(HWND owner, const std::string& key)
{
    EntryDialogState state;
    state.Key = key;
    return RunWithState(owner, state);
}

std::string RunEntryDialogFor(HWND owner, const std::string& newKey)
{
    EntryDialogState state;
    state.NewKey = newKey;
    return RunWithState(owner, state);
}
