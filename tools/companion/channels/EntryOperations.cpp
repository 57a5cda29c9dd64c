// add, set, remove, list and show: one entry at a time.
#include <vector>

#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/channels/EntryOperations.h"
#include "tools/companion/channels/TableFileOperations.h"
#include "tools/companion/channels/RegistryStore.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/companion/channels/TableTextFormat.h"

namespace {

std::string ShownText(const AnsiText& value)
{
    return value.Empty() ? "(none)" : AnsiToUtf8(value);
}

// An empty password is shown as "(none)" even when passwords are hidden, so the mask tells that
// one is set.
std::string ShownPassword(const AnsiText& value, bool showPasswords)
{
    if (value.Empty())
        return "(none)";
    return showPasswords ? AnsiToUtf8(value) : PasswordMask;
}

// UTF-8, each value converted once.
std::string SummaryLine(const ChannelEntry& entry, bool showPasswords)
{
    const AnsiText* v = entry.Values;
    return AnsiToUtf8(entry.Key) + "  " + AnsiToUtf8(v[FieldIpAddress]) + ":" + AnsiToUtf8(v[FieldPort]) +
           "  login=" + ShownText(v[FieldLoginName]) + " password=" + ShownPassword(v[FieldPassword], showPasswords) +
           "  callsign=" + AnsiToUtf8(v[FieldCallSign]) + "  channel=" + ShownText(v[FieldChannelName]) +
           " channel-password=" + ShownPassword(v[FieldChannelPassword], showPasswords);
}

std::string ListLine(const AnsiText& key, bool showPasswords)
{
    ChannelEntry entry;
    // A failed read becomes part of the line, so one unreadable entry does not end the list.
    std::string error = ReadChannelEntry(key, &entry);
    std::string text = error.empty() ? SummaryLine(entry, showPasswords)
                                     : AnsiToUtf8(key) + "  (unreadable: " + error + ")";
    // A key the module can make is ASCII, so its length is the same in UTF-8.
    if (IsChannelKey(key))
        text.insert(key.Size(), "  dialled " + DialledFrequenciesText(key.Bytes()));
    else
        text += "  (not a key the module can make from a frequency)";
    return text;
}

// The given values into the entry, each in the code page; the refusal is the
// conversion's, with its field.
Outcome ApplyTypedValues(const TypedEntry& typed, ChannelEntry* entry)
{
    // A field that was not given keeps what the entry already holds; SetChannelValues relies on
    // this. A field given as empty text is still converted and replaces the old value. When a
    // conversion fails, earlier fields have already been changed, so the entry must not be used
    // after a refusal.
    for (int field = 0; field < ChannelFieldCount; ++field) {
        if (!typed.Given[field])
            continue;
        std::string problem = IsPasswordField(field) ? WideSecretToAnsi(typed.Values[field], &entry->Values[field])
                                                     : WideToAnsi(typed.Values[field], &entry->Values[field]);
        if (!problem.empty())
            return RefusedOutcome(problem, field);
    }
    return Outcome();
}

// A conversion's refusal says which value it is about; the rules' refusals name it already.
Outcome NamingField(Outcome refusal)
{
    // The bounds leave out FieldKey, which equals ChannelFieldCount: KeyInCodePage already names
    // the key in its own text.
    for (OutcomeMessage& message : refusal.Messages)
        if (message.Field >= 0 && message.Field < ChannelFieldCount)
            message.Text = std::string(ChannelFieldName(message.Field)) + ": " + message.Text;
    return refusal;
}

// The refusal with what it means for the table put before it, the field kept.
Outcome NothingWritten(Outcome refusal)
{
    for (OutcomeMessage& message : refusal.Messages)
        if (message.Kind == MessageRefusal)
            message.Text = "refused, nothing written: " + message.Text;
    return refusal;
}

std::string GivenFieldNames(const TypedEntry& typed)
{
    std::string names;
    for (int field = 0; field < ChannelFieldCount; ++field)
        if (typed.Given[field])
            names += std::string(names.empty() ? "" : ", ") + ChannelFieldName(field);
    return names;
}

// Checks the entry and writes it; changed says what to report on success.
Outcome CheckAndWrite(const ChannelEntry& entry, const std::string& changed)
{
    // The whole entry is checked, not just the values given, so a change is also refused when a
    // value stored earlier breaks a rule.
    Outcome checked = CheckChannelEntry(entry);
    if (!checked.Succeeded())
        return NothingWritten(checked);
    Outcome result = {};
    // Added before the write, so the warning comes ahead of the result and is also there when the
    // write fails.
    result.Add(MessageWarning, ChannelEntryWarning(entry));
    bool replaced = false;
    std::string error = WriteChannelEntry(entry, &replaced);
    if (!error.empty()) {
        result.Status = OutcomeRefused;
        result.Add(MessageRefusal, error);
        return result;
    }
    const std::string key = AnsiToUtf8(entry.Key);
    // Names of changed fields take precedence over `replaced`: a set always overwrites an existing
    // entry and would otherwise be reported like an add over one.
    std::string done = !changed.empty() ? "Changed " + changed + " of the entry " + key
                       : replaced      ? "Replaced the values of the existing entry " + key
                                       : "Added the entry " + key;
    result.Add(MessageResult, done);
    return result;
}

}  // namespace

Outcome KeyInCodePage(const std::wstring& key, AnsiText* ansi)
{
    std::string problem = WideToAnsi(key, ansi);
    return problem.empty() ? Outcome() : RefusedOutcome("key \"" + WideToUtf8(key) + "\": " + problem, FieldKey);
}

// Converts and checks without writing. Refusals come back without the field name or "nothing
// written" put before them, unlike in AddChannelEntry; the field number in the message still tells
// which value is meant.
Outcome EntryFromTyped(const TypedEntry& typed, ChannelEntry* entry)
{
    Outcome converted = KeyInCodePage(typed.Key, &entry->Key);
    if (converted.Succeeded())
        converted = ApplyTypedValues(typed, entry);
    return converted.Succeeded() ? CheckChannelEntry(*entry) : converted;
}

Outcome AddChannelEntry(const TypedEntry& typed)
{
    ChannelEntry entry;
    // The key is converted first, and the values only if that succeeded, so the first refusal is
    // the one reported.
    Outcome converted = KeyInCodePage(typed.Key, &entry.Key);
    if (converted.Succeeded())
        converted = NamingField(ApplyTypedValues(typed, &entry));
    if (!converted.Succeeded())
        return NothingWritten(converted);
    return CheckAndWrite(entry, "");
}

Outcome SetChannelValues(const TypedEntry& typed, CompanionFace face)
{
    ChannelEntry entry;
    Outcome converted = KeyInCodePage(typed.Key, &entry.Key);
    if (!converted.Succeeded())
        return NothingWritten(converted);
    // The stored values must be read before the typed ones are applied; the other way round, the
    // read would put the old values over the new. An entry that cannot be read is refused here,
    // because its remaining values would be unknown.
    std::string error = ReadChannelEntry(entry.Key, &entry);
    if (!error.empty())
        return RefusedOutcome("refused, nothing written: " + error + "; " + FaceActionText(ActionAddNewEntry, face), FieldKey);
    converted = NamingField(ApplyTypedValues(typed, &entry));
    if (!converted.Succeeded())
        return NothingWritten(converted);
    // The write stores the merged entry: with only Port given, the other six values go back as
    // they were read.
    return CheckAndWrite(entry, GivenFieldNames(typed));
}

Outcome RemoveChannelKey(const std::wstring& typedKey)
{
    AnsiText key;
    Outcome converted = KeyInCodePage(typedKey, &key);
    if (!converted.Succeeded())
        return converted;
    // The key is not tested with IsChannelKey here, so an entry under a name that no frequency
    // reaches can be removed too.
    std::string error = RemoveChannelEntry(key);
    if (!error.empty())
        return RefusedOutcome(error, FieldKey);
    Outcome result = {};
    result.Add(MessageResult, "Removed the entry " + AnsiToUtf8(key));
    return result;
}

std::string RemovalConsequence(const AnsiText& storedKey)
{
    const std::string shown = AnsiToUtf8(storedKey);
    const std::string& key = storedKey.Bytes();  // a key the module makes is ASCII
    // A key outside the band or of another shape has no dialled names, so it needs a sentence of
    // its own; the one at the end would have nothing to list.
    if (!IsChannelKey(key))
        return "No frequency reaches " + shown + ", so Kestrune.gau never reads it: removing it changes nothing in "
               "the simulator.";
    // The 25 kHz channel comes first, then the 8.33 kHz names. A valid key has one or two names in
    // all, so the list is never empty here.
    std::vector<std::string> dialled = Dialled25kHzChannels(key);
    for (const std::string& name : Dialled833ChannelNames(key))
        dialled.push_back(name);
    std::string names;
    for (size_t index = 0; index < dialled.size(); ++index)
        names += (index == 0 ? "" : index + 1 == dialled.size() ? " or " : ", ") + dialled[index];
    return "Kestrune.gau then finds no voice channel when " + names + " is dialled.";
}

Outcome ListChannelTable(bool showPasswords)
{
    std::vector<AnsiText> keys;
    std::string error = ListChannelKeys(&keys);
    if (!error.empty())
        return RefusedOutcome(error);
    Outcome result = {};
    // An empty table is a result, not a refusal, and gets a message so that the answer is not
    // blank.
    if (keys.empty())
        result.Add(MessageResult, "The channel table has no entries.");
    for (const AnsiText& key : keys)
        result.Add(MessageResult, ListLine(key, showPasswords));
    return result;
}

Outcome ShowChannelEntry(const std::wstring& typedKey, bool showPasswords)
{
    AnsiText key;
    // Only the conversion can refuse the typed key before the read; the band is not tested, so an
    // entry that the list marks as unreachable can still be shown.
    Outcome converted = KeyInCodePage(typedKey, &key);
    if (!converted.Succeeded())
        return converted;
    ChannelEntry entry;
    std::string error = ReadChannelEntry(key, &entry);
    if (!error.empty())
        return RefusedOutcome(error, FieldKey);
    std::string block = FormatTableBlock(entry, showPasswords);
    block.pop_back();  // one message, without the block's last line end
    Outcome result = {};
    result.Add(MessageResult, block);
    return result;
}
