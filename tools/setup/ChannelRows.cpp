#include "tools/setup/ChannelRows.h"

#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/channels/RegistryStore.h"

namespace {

struct ColumnLook {
    const char* Title;
    int Width;
};

const ColumnLook kColumns[ChannelColumnCount] = {
    {"Key", 32},       {"Dialled", 62},  {"Server", 98}, {"Login", 48},
    {"Password", 46},  {"Call sign", 52}, {"Channel", 60}, {"Channel password", 74}};

const char* const kPasswordSet = "set";

// The frequencies a pilot dials to reach the key: 25 kHz channels, then 8.33 kHz names.
std::string DialledFrequencies(const std::string& key)
{
    std::vector<std::string> dialled = Dialled25kHzChannels(key);
    for (const std::string& name : Dialled833ChannelNames(key))
        dialled.push_back(name);
    std::string text;
    for (const std::string& frequency : dialled)
        text += (text.empty() ? "" : ", ") + frequency;
    return text;
}

std::string ShownPassword(const std::string& password)
{
    return password.empty() ? "" : kPasswordSet;
}

ChannelRow RowOf(const ChannelEntry& entry)
{
    const std::string* v = entry.Values;
    ChannelRow row;
    row.Key = entry.Key;
    row.Cells[ColumnKey] = entry.Key;
    row.Cells[ColumnDialled] = DialledFrequencies(entry.Key);
    row.Cells[ColumnServer] = v[FieldIpAddress] + ":" + v[FieldPort];
    row.Cells[ColumnLogin] = v[FieldLoginName];
    row.Cells[ColumnPassword] = ShownPassword(v[FieldPassword]);
    row.Cells[ColumnCallSign] = v[FieldCallSign];
    row.Cells[ColumnChannel] = v[FieldChannelName];
    row.Cells[ColumnChannelPassword] = ShownPassword(v[FieldChannelPassword]);
    return row;
}

ChannelRow UnreadableRow(const std::string& key, const std::string& error)
{
    ChannelRow row;
    row.Key = key;
    row.Cells[ColumnKey] = key;
    row.Cells[ColumnServer] = "(cannot be read: " + error + ")";
    return row;
}

}  // namespace

const char* ChannelColumnTitle(int column)
{
    return kColumns[column].Title;
}

int ChannelColumnWidth(int column)
{
    return kColumns[column].Width;
}

std::string ReadChannelRows(std::vector<ChannelRow>* rows)
{
    std::vector<std::string> keys;
    std::string error = ListChannelKeys(&keys);
    if (!error.empty())
        return error;
    rows->clear();
    rows->reserve(keys.size());
    for (const std::string& key : keys) {
        ChannelEntry entry;
        std::string readError = ReadChannelEntry(key, &entry);
        rows->push_back(readError.empty() ? RowOf(entry) : UnreadableRow(key, readError));
    }
    return "";
}
