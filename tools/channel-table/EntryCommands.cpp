// add, list, show and remove: one entry at a time, from the command line.
#include <vector>

#include "tools/companion/ChannelEntry.h"
#include "tools/channel-table/Commands.h"
#include "tools/channel-table/Console.h"
#include "tools/companion/RegistryStore.h"
#include "tools/companion/TextFormat.h"

namespace {

// Sets every field: an option left out gives an empty value, the same as one typed as "". Nothing
// is checked here; AddCommand does that next.
ChannelEntry EntryFromOptions(const CommandLine& line)
{
    ChannelEntry entry;
    entry.Key = line.Operand;
    entry.Values[FieldIpAddress] = OptionValue(line, "--server");
    entry.Values[FieldPort] = OptionValue(line, "--port");
    entry.Values[FieldLoginName] = OptionValue(line, "--login");
    entry.Values[FieldPassword] = OptionValue(line, "--password");
    entry.Values[FieldCallSign] = OptionValue(line, "--callsign");
    entry.Values[FieldChannelName] = OptionValue(line, "--channel");
    entry.Values[FieldChannelPassword] = OptionValue(line, "--channel-password");
    return entry;
}

std::string ShownText(const std::string& value)
{
    return value.empty() ? "(none)" : value;
}

// An empty password shows as "(none)" even when passwords are hidden, so the reader can tell
// whether one is set. The mask is the same for every password and does not give away its length.
std::string ShownPassword(const std::string& value, bool showPasswords)
{
    if (value.empty())
        return "(none)";
    return showPasswords ? value : PasswordMask;
}

std::string SummaryLine(const ChannelEntry& entry, bool showPasswords)
{
    // Indexed by the field constants; points into the entry and is valid only as long as it is.
    const std::string* v = entry.Values;
    return entry.Key + "  " + v[FieldIpAddress] + ":" + v[FieldPort] +
           "  login=" + ShownText(v[FieldLoginName]) +
           " password=" + ShownPassword(v[FieldPassword], showPasswords) +
           "  callsign=" + v[FieldCallSign] +
           "  channel=" + ShownText(v[FieldChannelName]) +
           " channel-password=" + ShownPassword(v[FieldChannelPassword], showPasswords);
}

// An entry that cannot be read still gets a line, with the error in place of its values, so one
// bad entry does not end the list.
std::string ListLine(const std::string& key, bool showPasswords)
{
    ChannelEntry entry;
    std::string error = ReadChannelEntry(key, &entry);
    std::string text = error.empty() ? SummaryLine(entry, showPasswords) : key + "  (unreadable: " + error + ")";
    // Tested apart from the read, so an unreadable entry can carry this note as well.
    if (!IsChannelKey(key))
        text += "  (not a key the module can make from a frequency)";
    return text;
}

}  // namespace

// Checks, warns, writes and reports, in that order. The refusal can say "nothing written" because
// it comes before WriteChannelEntry.
int AddCommand(const CommandLine& line)
{
    ChannelEntry entry = EntryFromOptions(line);
    EntryProblem problem = CheckChannelEntry(entry);
    if (!problem.Message.empty())
        return Refuse("refused, nothing written: " + problem.Message);
    // A warning does not stop the command; the entry is still written.
    Warn(ChannelEntryWarning(entry));
    bool replaced = false;
    std::string error = WriteChannelEntry(entry, &replaced);
    if (!error.empty())
        return Refuse(error);
    // Reached only after a write without an error; the flag filled by that write chooses the
    // wording.
    Report(replaced ? "Replaced the values of the existing entry " + entry.Key
                    : "Added the entry " + entry.Key);
    return ExitSuccess;
}

// An empty table is a success with a message of its own; only a failure to list the keys is
// refused.
int ListCommand(const CommandLine& line)
{
    std::vector<std::string> keys;
    std::string error = ListChannelKeys(&keys);
    if (!error.empty())
        return Refuse(error);
    if (keys.empty())
        Report("The channel table has no entries.");
    for (const std::string& key : keys)
        Report(ListLine(key, line.ShowPasswords));
    return ExitSuccess;
}

int ShowCommand(const CommandLine& line)
{
    ChannelEntry entry;
    std::string error = ReadChannelEntry(line.Operand, &entry);
    if (!error.empty())
        return Refuse(error);
    // The block must not be empty, as pop_back below needs a last character to remove.
    std::string block = FormatTableBlock(entry, line.ShowPasswords);
    block.pop_back();  // Report ends the line itself
    Report(block);
    return ExitSuccess;
}

// Reports the removal only when no error came back; otherwise the error is the refusal.
int RemoveCommand(const CommandLine& line)
{
    std::string error = RemoveChannelEntry(line.Operand);
    if (!error.empty())
        return Refuse(error);
    Report("Removed the entry " + line.Operand);
    return ExitSuccess;
}
