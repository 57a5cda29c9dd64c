#include "tools/setup/EntryDialog.h"

#include "tools/companion/ChannelEntry.h"
#include "tools/companion/RegistryStore.h"
#include "tools/setup/SetupControls.h"
#include "tools/setup/SetupMessages.h"
#include "tools/setup/WideText.h"

namespace {

// "123.455": a frequency as a pilot dials it, the longest form of a key.
const int kKeyTextLimit = 7;

// The labels the dialog shows for the seven values, in field order.
const char* const kFieldLabels[ChannelFieldCount] = {
    "Server", "Port", "Login name", "Password", "Call sign", "Channel", "Channel password"};

struct EntryDialogState {
    std::string Key;      // the entry edited; empty when adding
    std::string Written;  // the key written on OK
};

int FieldControl(int field)
{
    return field < 0 ? IDC_KEY : IDC_FIELD_FIRST + field;
}

std::wstring ControlText(HWND dialog, int control)
{
    HWND window = GetDlgItem(dialog, control);
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    int length = GetWindowTextW(window, &text[0], static_cast<int>(text.size()));
    text.resize(length);
    return text;
}

void FocusControl(HWND dialog, int control)
{
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, control)), TRUE);
}

// A refusal names the field as the dialog labels it, then gives the core's message.
void RefuseField(HWND dialog, int field, const std::string& message)
{
    std::string label = field < 0 ? "Frequency or key" : kFieldLabels[field];
    ShowRefusal(dialog, label + ": " + message + "\n\nNothing was saved.");
    FocusControl(dialog, FieldControl(field));
}

// Reads one control into table text; false (after saying so) when the code page cannot hold it.
bool ReadTableText(HWND dialog, int field, std::string* text)
{
    size_t position = 0;
    if (WideToTableText(ControlText(dialog, FieldControl(field)), text, &position))
        return true;
    RefuseField(dialog, field,
                "the character at position " + std::to_string(position) +
                    " cannot be stored: the channel table holds only characters of the Windows code page");
    return false;
}

bool ReadEntry(HWND dialog, ChannelEntry* entry)
{
    if (!ReadTableText(dialog, -1, &entry->Key))
        return false;
    for (int field = 0; field < ChannelFieldCount; ++field)
        if (!ReadTableText(dialog, field, &entry->Values[field]))
            return false;
    return true;
}

void FillControls(HWND dialog, const ChannelEntry& entry)
{
    SetDlgItemTextW(dialog, IDC_KEY, TableTextToWide(entry.Key).c_str());
    for (int field = 0; field < ChannelFieldCount; ++field)
        SetDlgItemTextW(dialog, FieldControl(field), TableTextToWide(entry.Values[field]).c_str());
}

void LimitControls(HWND dialog)
{
    SendDlgItemMessageW(dialog, IDC_KEY, EM_SETLIMITTEXT, kKeyTextLimit, 0);
    for (int field = 0; field < ChannelFieldCount; ++field)
        SendDlgItemMessageW(dialog, FieldControl(field), EM_SETLIMITTEXT, ChannelFieldLimit(field), 0);
}

bool InitDialog(HWND dialog, EntryDialogState* state)
{
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    LimitControls(dialog);
    if (state->Key.empty()) {
        SetWindowTextW(dialog, L"Add a channel");
        return TRUE;
    }
    SetWindowTextW(dialog, TableTextToWide("Edit the channel " + state->Key).c_str());
    ChannelEntry entry;
    std::string error = ReadChannelEntry(state->Key, &entry);
    if (!error.empty()) {
        ShowWarning(dialog, "The stored entry " + state->Key + " cannot be read (" + error +
                                "); saving writes all seven values anew.");
        entry = ChannelEntry{};
        entry.Key = state->Key;
    }
    FillControls(dialog, entry);
    SendDlgItemMessageW(dialog, IDC_KEY, EM_SETREADONLY, TRUE, 0);
    FocusControl(dialog, IDC_IPADDRESS);
    return FALSE;
}

// True when it may be written: not a new entry over an existing one, unless the user says so.
bool MayWrite(HWND dialog, const EntryDialogState& state, const ChannelEntry& entry)
{
    if (!state.Key.empty() || !ChannelEntryExists(entry.Key))
        return true;
    if (AskYesNo(dialog, "The channel table has an entry " + entry.Key + " already.\n\nReplace its values?"))
        return true;
    FocusControl(dialog, IDC_KEY);
    return false;
}

void SaveEntry(HWND dialog, EntryDialogState* state)
{
    ChannelEntry entry;
    if (!ReadEntry(dialog, &entry))
        return;
    EntryProblem problem = CheckChannelEntry(entry);
    if (!problem.Message.empty()) {
        RefuseField(dialog, problem.Field, problem.Message);
        return;
    }
    if (!MayWrite(dialog, *state, entry))
        return;
    bool replaced = false;
    std::string error = WriteChannelEntry(entry, &replaced);
    if (!error.empty()) {
        ShowRefusal(dialog, error);
        return;
    }
    std::string warning = ChannelEntryWarning(entry);
    if (!warning.empty())
        ShowWarning(dialog, "Saved, with a warning: " + warning);
    state->Written = entry.Key;
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK EntryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<EntryDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        return InitDialog(dialog, reinterpret_cast<EntryDialogState*>(lParam));
    case WM_COMMAND:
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

}  // namespace

std::string RunEntryDialog(HWND owner, const std::string& key)
{
    EntryDialogState state;
    state.Key = key;
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ENTRY), owner, EntryDialogProc,
                    reinterpret_cast<LPARAM>(&state));
    return state.Written;
}
