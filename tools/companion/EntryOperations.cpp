// add, set, remove, list and show: one entry at a time.
#include <vector>

#include "tools/companion/DialledFrequency.h"
#include "tools/companion/OperationSupport.h"
#include "tools/companion/RegistryStore.h"
#include "tools/companion/TextEncoding.h"
#include "tools/companion/TextFormat.h"

namespace {

std::string ShownText(const std::string& value)
{
    return value.empty() ? "(none)" : value;
}

// An empty password shows as (none) even when passwords are masked, so the mask also tells that
// one is set.
std::string ShownPassword(const std::string& value, bool showPasswords)
{
    if (value.empty())
        return "(none)";
    return showPasswords ? value : PasswordMask;
}

// The line is put together in the ANSI code page, like the entry's values; ListLine converts it as
// a whole.
std::string SummaryLine(const ChannelEntry& entry, bool showPasswords)
{
    const std::string* v = entry.Values;
    return entry.Key + "  " + v[FieldIpAddress] + ":" + v[FieldPort] + "  login=" + ShownText(v[FieldLoginName]) +
           " password=" + ShownPassword(v[FieldPassword], showPasswords) + "  callsign=" + v[FieldCallSign] +
           "  channel=" + ShownText(v[FieldChannelName]) +
           " channel-password=" + ShownPassword(v[FieldChannelPassword], showPasswords);
}

// An entry that cannot be read still gets a line, with the reason in it, so one bad entry does not
// end the list.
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
    // Given decides, not the text: a value given as empty clears the field, while one not given
    // keeps what the entry holds. The first value that does not fit the code page ends the loop
    // with earlier fields already changed, so callers must drop the entry on a refusal.
    for (int field = 0; field < ChannelFieldCount; ++field) {
        if (!typed.Given[field])
            continue;
        std::string problem = WideToAnsi(typed.Values[field], &entry->Values[field]);
        if (!problem.empty())
            return std::string(ChannelFieldName(field)) + ": " + problem;
    }
    return "";
}

// Joins the names with commas for the success message of SetChannelValues.
std::string GivenFieldNames(const TypedEntry& typed)
{
    std::string names;
    for (int field = 0; field < ChannelFieldCount; ++field)
        if (typed.Given[field])
            names += std::string(names.empty() ? "" : ", ") + ChannelFieldName(field);
    return names;
}

// Checks the entry and writes it; changed says what to report on success.
OperationResult CheckAndWrite(const ChannelEntry& entry, const std::string& changed)
{
    // The whole entry is checked, not only the fields just typed, so a stored value that breaks a
    // rule also stops a change to another field.
    EntryProblem problem = CheckChannelEntry(entry);
    if (!problem.Message.empty())
        return Refused("refused, nothing written: " + AnsiToUtf8(problem.Message));
    OperationResult result = {ExitSuccess, {}};
    // Added before the write, so the warning is in the result even when the write then fails.
    AddMessage(&result, MessageWarning, AnsiToUtf8(ChannelEntryWarning(entry)));
    bool replaced = false;
    std::string error = WriteChannelEntry(entry, &replaced);
    if (!error.empty()) {
        result.ExitStatus = ExitRefused;
        AddMessage(&result, MessageRefusal, error);
        return result;
    }
    // A list of changed fields takes precedence over replaced. AddChannelEntry passes an empty
    // one, so there replaced chooses between the other two wordings.
    std::string done = !changed.empty() ? "Changed " + changed + " of the entry " + entry.Key
                       : replaced      ? "Replaced the values of the existing entry " + entry.Key
                                       : "Added the entry " + entry.Key;
    AddMessage(&result, MessageResult, done);
    return result;
}

}  // namespace

// Returns an empty string when *ansi holds the key. The refusal quotes the typed wide text, since
// no ANSI form exists to quote.
std::string KeyInCodePage(const std::wstring& key, std::string* ansi)
{
    std::string problem = WideToAnsi(key, ansi);
    return problem.empty() ? "" : "key \"" + WideToUtf8(key) + "\": " + problem;
}

OperationResult AddChannelEntry(const TypedEntry& typed)
{
    // Starts from an empty entry and does not read the registry, so adding a key that exists
    // clears each value that was not given.
    ChannelEntry entry;
    std::string problem = KeyInCodePage(typed.Key, &entry.Key);
    if (problem.empty())
        problem = ApplyTypedValues(typed, &entry);
    if (!problem.empty())
        return Refused("refused, nothing written: " + problem);
    return CheckAndWrite(entry, "");
}

OperationResult SetChannelValues(const TypedEntry& typed)
{
    std::string key;
    std::string problem = KeyInCodePage(typed.Key, &key);
    if (!problem.empty())
        return Refused("refused, nothing written: " + problem);
    // The stored entry is the base that the given values are laid over; this is what keeps the
    // other values, passwords included. A key that cannot be read is refused here, so this
    // function does not create entries.
    ChannelEntry entry;
    std::string error = ReadChannelEntry(key, &entry);
    if (!error.empty())
        return Refused("refused, nothing written: " + error + "; add writes a new entry");
    problem = ApplyTypedValues(typed, &entry);
    if (!problem.empty())
        return Refused("refused, nothing written: " + problem);
    return CheckAndWrite(entry, GivenFieldNames(typed));
}

OperationResult RemoveChannelKey(const std::wstring& typedKey)
{
    std::string key;
    std::string problem = KeyInCodePage(typedKey, &key);
    if (!problem.empty())
        return Refused(problem);
    // The key is not checked for its form here, only for the code page. What RemoveChannelEntry
    // reports is passed on as the refusal.
    std::string error = RemoveChannelEntry(key);
    if (!error.empty())
        return Refused(error);
    OperationResult result = {ExitSuccess, {}};
    AddMessage(&result, MessageResult, "Removed the entry " + AnsiToUtf8(key));
    return result;
}

OperationResult ListChannelTable(bool showPasswords)
{
    std::vector<std::string> keys;
    std::string error = ListChannelKeys(&keys);
    // Only a failure to list the keys refuses the command; entries that cannot be read become
    // lines and leave the status at ExitSuccess.
    if (!error.empty())
        return Refused(error);
    OperationResult result = {ExitSuccess, {}};
    if (keys.empty())
        AddMessage(&result, MessageResult, "The channel table has no entries.");
    for (const std::string& key : keys)
        AddMessage(&result, MessageResult, ListLine(key, showPasswords));
    return result;
}

OperationResult ShowChannelEntry(const std::wstring& typedKey, bool showPasswords)
{
    std::string key;
    std::string problem = KeyInCodePage(typedKey, &key);
    if (!problem.empty())
        return Refused(problem);
    ChannelEntry entry;
    std::string error = ReadChannelEntry(key, &entry);
    if (!error.empty())
        return Refused(error);
    // The block is formatted in the ANSI code page and converted in one go below, after its last
    // character is taken off.
    std::string block = FormatTableBlock(entry, showPasswords);
    block.pop_back();  // one message, without the block's last line end
    OperationResult result = {ExitSuccess, {}};
    AddMessage(&result, MessageResult, AnsiToUtf8(block));
    return result;
}
