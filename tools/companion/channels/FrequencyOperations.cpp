/*
 * Lets add, set, show and remove take either a key or a frequency as dialled. The typed text is
 * first resolved to a TypedKey; a filled Problem ends the operation with a refusal, otherwise the
 * resolved key goes to the matching entry operation and the Note is put in front of its messages.
 * Adding resolves the text by its form alone, while set, show and remove also ask the registry
 * what exists, because an entry may bear the typed text itself as its key. Nothing is kept between
 * calls, so these existence checks hold for the moment they run.
 */
#include "tools/companion/channels/FrequencyOperations.h"

#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/channels/EntryOperations.h"
#include "tools/companion/channels/TableFileOperations.h"
#include "tools/companion/channels/RegistryStore.h"
#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// Three decimal digits or more: what a radio shows, or a mistyped one of it.
bool LooksDialled(const std::wstring& text)
{
    // "123.455" has its point at 3 and a size of 7, so 7 - 3 - 1 = 3 decimals make it dialled;
    // "123.45" leaves 2 and stays a key.
    size_t point = text.find(L'.');
    if (point == std::wstring::npos || text.size() - point - 1 < 3)
        return false;
    // The part before the point is not examined: "abc.123" passes too, and ReadFrequencyOrKey has
    // to judge it. A second point fails here as a non-digit.
    for (size_t at = point + 1; at < text.size(); ++at)
        if (text[at] < L'0' || text[at] > L'9')
            return false;
    return true;
}

// The note first, then what the operation said.
Outcome WithNote(const std::string& note, Outcome result)
{
    // The status is left alone, so a refusal stays a refusal with the note before it.
    if (!note.empty())
        result.Messages.insert(result.Messages.begin(), OutcomeMessage{MessageResult, note});
    return result;
}

// UTF-8, from the values in the code page.
std::string WhereItGoes(const AnsiText& address, const AnsiText& port, const AnsiText& channel)
{
    // OtherEntryAtKey both compares these texts and shows them, so a difference that matters to it
    // must appear here.
    return AnsiToUtf8(address) + ":" + AnsiToUtf8(port) +
           (channel.Empty() ? ", no channel" : ", channel " + AnsiToUtf8(channel));
}

// The refusal when the key holds an entry for another server or channel; empty when it does not.
std::string OtherEntryAtKey(const TypedEntry& typed, const TypedKey& key, CompanionFace face)
{
    // A key that cannot be converted, or has no entry, is no conflict; the add goes on and deals
    // with it.
    AnsiText ansiKey;
    if (!WideToAnsi(key.Key, &ansiKey).empty() || !ChannelEntryExists(ansiKey))
        return "";
    AnsiText given[ChannelFieldCount];
    // Server, port and channel decide whether it is another entry. A different call sign or
    // password alone does not stop the add.
    for (int field : {FieldIpAddress, FieldPort, FieldChannelName})
        if (!WideToAnsi(typed.Values[field], &given[field]).empty())
            return "";  // the add refuses the value itself
    const std::string wanted = WhereItGoes(given[FieldIpAddress], given[FieldPort], given[FieldChannelName]);
    ChannelEntry stored;
    std::string error = ReadChannelEntry(ansiKey, &stored);
    // An unreadable entry counts as a different one: its values cannot be compared, so it is not
    // overwritten without `replace`.
    std::string held = error.empty() ? WhereItGoes(stored.Values[FieldIpAddress], stored.Values[FieldPort],
                                                   stored.Values[FieldChannelName])
                                     : "an entry that cannot be read (" + error + ")";
    if (held == wanted)
        return "";
    return "refused, nothing written: " + key.Note + ", and the entry " + AnsiToUtf8(ansiKey) + " holds " + held +
           ", not " + wanted + "; " + FaceActionText(ActionReplaceOtherEntry, face);
}

// A text the table could hold as a key of its own; the operation refuses others in its own words.
bool NamesAnEntry(const std::wstring& key)
{
    AnsiText ansi;
    return WideToAnsi(key, &ansi).empty() && IsEntryName(ansi);
}

bool EntryExistsAt(const std::wstring& key)
{
    AnsiText ansi;
    return WideToAnsi(key, &ansi).empty() && ChannelEntryExists(ansi);
}

}  // namespace

TypedKey ResolveTypedKey(const std::wstring& typed)
{
    TypedKey key;
    key.Key = typed;
    // A text returned here has neither Note nor Problem; ResolveExistingKey takes that pair of
    // empty texts to mean "taken as a key".
    if (!LooksDialled(typed))
        return key;
    std::string utf8 = WideToUtf8(typed);
    FrequencyReading reading = ReadFrequencyOrKey(utf8);
    // Key still holds the typed text in this case, so callers must look at Problem before they use
    // Key.
    if (!reading.Problem.empty()) {
        key.Problem = reading.Problem;
        return key;
    }
    key.Key = Utf8ToWideForDisplay(reading.Key);  // a key the module can make: ASCII
    key.Note = ReachNote(reading);
    return key;
}

TypedKey ResolveExistingKey(const std::wstring& typed, KeyChoice choice, CompanionFace face)
{
    TypedKey asWritten;
    asWritten.Key = typed;
    if (choice == KeyExactlyAsWritten)
        return asWritten;
    TypedKey dialled = ResolveTypedKey(typed);
    // If the reading finds no problem either, Problem stays empty and the operation itself reports
    // the missing entry.
    if (dialled.Note.empty() && dialled.Problem.empty() && !EntryExistsAt(typed) && NamesAnEntry(typed)) {
        // Neither in the table nor a key: said as add says it, not as an entry that is missing.
        FrequencyReading reading = ReadFrequencyOrKey(WideToUtf8(typed));
        dialled.Problem = reading.Problem;
        return dialled;
    }
    if (dialled.Note.empty() && dialled.Problem.empty())
        return dialled;  // a key given as a key
    // With 123.45 in the table but no "123.455", typing "123.455" ends here and uses 123.45.
    if (!EntryExistsAt(typed))
        return dialled;
    // The text exists as written and its dialled reading fails or finds no entry, so there is
    // nothing to confuse it with.
    if (!dialled.Problem.empty() || !EntryExistsAt(dialled.Key))
        return asWritten;
    const std::string shown = WideToUtf8(typed);
    // Both entries exist. Key is filled as well, but the Problem makes set, show and remove stop
    // before they use it.
    asWritten.Problem = shown + " is a key of its own in the channel table, and " + dialled.Note +
                        ", which holds an entry too; nothing changed: " +
                        FaceActionText(ActionChooseKeyAsWritten, face, shown);
    return asWritten;
}

Outcome AddEntryByFrequency(const TypedEntry& typed, bool replace, CompanionFace face)
{
    TypedKey key = ResolveTypedKey(typed.Key);
    if (!key.Problem.empty())
        return RefusedOutcome("refused, nothing written: " + key.Problem);
    // A Note means the key differs from what was typed, so the user may not expect the entry found
    // there. A text given as a key replaces its entry without this question.
    if (!key.Note.empty() && !replace) {
        std::string conflict = OtherEntryAtKey(typed, key, face);
        if (!conflict.empty())
            return RefusedOutcome(conflict);
    }
    TypedEntry atKey = typed;
    atKey.Key = key.Key;
    return WithNote(key.Note, AddChannelEntry(atKey));
}

Outcome SetValuesByFrequency(const TypedEntry& typed, KeyChoice choice, CompanionFace face)
{
    TypedKey key = ResolveExistingKey(typed.Key, choice, face);
    if (!key.Problem.empty())
        return RefusedOutcome("refused, nothing written: " + key.Problem);
    TypedEntry atKey = typed;
    atKey.Key = key.Key;
    return WithNote(key.Note, SetChannelValues(atKey, face));
}

Outcome RemoveByFrequency(const std::wstring& typed, KeyChoice choice, CompanionFace face)
{
    TypedKey key = ResolveExistingKey(typed, choice, face);
    if (!key.Problem.empty())
        return RefusedOutcome(key.Problem);
    return WithNote(key.Note, RemoveChannelKey(key.Key));
}

Outcome ShowByFrequency(const std::wstring& typed, bool showPasswords, KeyChoice choice, CompanionFace face)
{
    TypedKey key = ResolveExistingKey(typed, choice, face);
    if (!key.Problem.empty())
        return RefusedOutcome(key.Problem);
    return WithNote(key.Note, ShowChannelEntry(key.Key, showPasswords));
}
