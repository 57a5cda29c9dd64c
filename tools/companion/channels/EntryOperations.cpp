// add, set, remove, list and show: one entry at a time.
#include <vector>

#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/channels/EntryOperations.h"
#include "tools/companion/channels/TableFileOperations.h"
#include "tools/companion/channels/RegistryStore.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/companion/channels/TableTextFormat.h"

namespace {

std::string ShownText(const std::string& value)
{
    return value.empty() ? "(none)" : value;
}

std::string ShownPassword(const std::string& value, bool showPasswords)
{
    if (value.empty())
        return "(none)";
    return showPasswords ? value : PasswordMask;
}

std::string SummaryLine(const ChannelEntry& entry, bool showPasswords)
{
    const std::string* v = entry.Values;
    return entry.Key + "  " + v[FieldIpAddress] + ":" + v[FieldPort] + "  login=" + ShownText(v[FieldLoginName]) +
           " password=" + ShownPassword(v[FieldPassword], showPasswords) + "  callsign=" + v[FieldCallSign] +
           "  channel=" + ShownText(v[FieldChannelName]) +
           " channel-password=" + ShownPassword(v[FieldChannelPassword], showPasswords);
}

std::string ListLine(const std::string& key, bool showPasswords)
{
    ChannelEntry entry;
    std::string error = ReadChannelEntry(key, &entry);
    std::string text = error.empty() ? AnsiToUtf8(SummaryLine(entry, showPasswords))
                                     : AnsiToUtf8(key) + "  (unreadable: " + error + ")";
    // A key the module can make is ASCII, so its length is the same in UTF-8.
    if (IsChannelKey(key))
        text.insert(key.size(), "  dialled " + DialledFrequenciesText(key));
    else
        text += "  (not a key the module can make from a frequency)";
    return text;
}

// The given values into the entry, each in the code page; the refusal names the field.
std::string ApplyTypedValues(const TypedEntry& typed, ChannelEntry* entry)
{
    for (int field = 0; field < ChannelFieldCount; ++field) {
        if (!typed.Given[field])
            continue;
        std::string problem = IsPasswordField(field) ? WideSecretToAnsi(typed.Values[field], &entry->Values[field])
                                                     : WideToAnsi(typed.Values[field], &entry->Values[field]);
        if (!problem.empty())
            return std::string(ChannelFieldName(field)) + ": " + problem;
    }
    return "";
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
    EntryProblem problem = CheckChannelEntry(entry);
    if (!problem.Message.empty())
        return RefusedOutcome("refused, nothing written: " + AnsiToUtf8(problem.Message));
    Outcome result = {};
    result.Add(MessageWarning, AnsiToUtf8(ChannelEntryWarning(entry)));
    bool replaced = false;
    std::string error = WriteChannelEntry(entry, &replaced);
    if (!error.empty()) {
        result.Status = OutcomeRefused;
        result.Add(MessageRefusal, error);
        return result;
    }
    std::string done = !changed.empty() ? "Changed " + changed + " of the entry " + entry.Key
                       : replaced      ? "Replaced the values of the existing entry " + entry.Key
                                       : "Added the entry " + entry.Key;
    result.Add(MessageResult, done);
    return result;
}

}  // namespace

std::string KeyInCodePage(const std::wstring& key, std::string* ansi)
{
    std::string problem = WideToAnsi(key, ansi);
    return problem.empty() ? "" : "key \"" + WideToUtf8(key) + "\": " + problem;
}

Outcome AddChannelEntry(const TypedEntry& typed)
{
    ChannelEntry entry;
    std::string problem = KeyInCodePage(typed.Key, &entry.Key);
    if (problem.empty())
        problem = ApplyTypedValues(typed, &entry);
    if (!problem.empty())
        return RefusedOutcome("refused, nothing written: " + problem);
    return CheckAndWrite(entry, "");
}

Outcome SetChannelValues(const TypedEntry& typed)
{
    std::string key;
    std::string problem = KeyInCodePage(typed.Key, &key);
    if (!problem.empty())
        return RefusedOutcome("refused, nothing written: " + problem);
    ChannelEntry entry;
    std::string error = ReadChannelEntry(key, &entry);
    if (!error.empty())
        return RefusedOutcome("refused, nothing written: " + error + "; add writes a new entry");
    problem = ApplyTypedValues(typed, &entry);
    if (!problem.empty())
        return RefusedOutcome("refused, nothing written: " + problem);
    return CheckAndWrite(entry, GivenFieldNames(typed));
}

Outcome RemoveChannelKey(const std::wstring& typedKey)
{
    std::string key;
    std::string problem = KeyInCodePage(typedKey, &key);
    if (!problem.empty())
        return RefusedOutcome(problem);
    std::string error = RemoveChannelEntry(key);
    if (!error.empty())
        return RefusedOutcome(error);
    Outcome result = {};
    result.Add(MessageResult, "Removed the entry " + AnsiToUtf8(key));
    return result;
}

std::string RemovalConsequence(const std::string& key)
{
    const std::string shown = AnsiToUtf8(key);
    if (!IsChannelKey(key))
        return "No frequency reaches " + shown + ", so Kestrune.gau never reads it: removing it changes nothing in "
               "the simulator.";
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
    std::vector<std::string> keys;
    std::string error = ListChannelKeys(&keys);
    if (!error.empty())
        return RefusedOutcome(error);
    Outcome result = {};
    if (keys.empty())
        result.Add(MessageResult, "The channel table has no entries.");
    for (const std::string& key : keys)
        result.Add(MessageResult, ListLine(key, showPasswords));
    return result;
}

Outcome ShowChannelEntry(const std::wstring& typedKey, bool showPasswords)
{
    std::string key;
    std::string problem = KeyInCodePage(typedKey, &key);
    if (!problem.empty())
        return RefusedOutcome(problem);
    ChannelEntry entry;
    std::string error = ReadChannelEntry(key, &entry);
    if (!error.empty())
        return RefusedOutcome(error);
    std::string block = FormatTableBlock(entry, showPasswords);
    block.pop_back();  // one message, without the block's last line end
    Outcome result = {};
    result.Add(MessageResult, AnsiToUtf8(block));
    return result;
}
