/*
 * Turns the channel table into rows of UTF-8 text. ReadChannelRows lists the keys, reads the
 * entries one by one and passes each to RowOf, or to UnreadableRow when its read fails. Both start
 * from KeyRow, so a row carries its key and frequencies even if its values are lost. Titles and
 * widths come from one constant table that shares its index with the cells.
 */
#include "tools/setup/ChannelRows.h"

#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/channels/RegistryStore.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

struct ColumnLook {
    const char* Title;
    int Width;
};

// In the order of ChannelColumn, which is the index: a value put into the middle of the enum needs
// its line at the same place here.
const ColumnLook kColumns[ChannelColumnCount] = {
    {"Key", 32},       {"Dialled", 62},  {"Server", 98}, {"Login", 48},
    {"Password", 46},  {"Call sign", 52}, {"Channel", 60}, {"Channel password", 74}};

const char* const kPasswordSet = "set";

std::string ShownPassword(const AnsiText& password)
{
    return password.Empty() ? "" : kPasswordSet;
}

// The key and the frequencies that reach it, as the console lists them.
ChannelRow KeyRow(const AnsiText& key)
{
    ChannelRow row;
    row.Key = key;
    row.Cells[ColumnKey] = AnsiToUtf8(key);
    row.Cells[ColumnDialled] = DialledFrequenciesText(key.Bytes());
    return row;
}

ChannelRow RowOf(const ChannelEntry& entry)
{
    const AnsiText* v = entry.Values;
    ChannelRow row = KeyRow(entry.Key);
    // The colon stands even between two empty values, which then show as ":".
    row.Cells[ColumnServer] = AnsiToUtf8(v[FieldIpAddress]) + ":" + AnsiToUtf8(v[FieldPort]);
    row.Cells[ColumnLogin] = AnsiToUtf8(v[FieldLoginName]);
    row.Cells[ColumnPassword] = ShownPassword(v[FieldPassword]);
    row.Cells[ColumnCallSign] = AnsiToUtf8(v[FieldCallSign]);
    row.Cells[ColumnChannel] = AnsiToUtf8(v[FieldChannelName]);
    row.Cells[ColumnChannelPassword] = ShownPassword(v[FieldChannelPassword]);
    return row;
}

// The reason is the store's, in UTF-8 already.
ChannelRow UnreadableRow(const AnsiText& key, const std::string& error)
{
    ChannelRow row = KeyRow(key);
    row.Cells[ColumnServer] = "(cannot be read: " + error + ")";
    return row;
}

}  // namespace

// The column must be from 0 to ChannelColumnCount - 1; it indexes the table as it is.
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
    std::vector<AnsiText> keys;
    std::string error = ListChannelKeys(&keys);
    if (!error.empty())
        return error;
    // Cleared only once the keys are listed, so a failed listing leaves the caller's old rows as
    // they were.
    rows->clear();
    rows->reserve(keys.size());
    for (const AnsiText& key : keys) {
        ChannelEntry entry;
        std::string readError = ReadChannelEntry(key, &entry);
        rows->push_back(readError.empty() ? RowOf(entry) : UnreadableRow(key, readError));
    }
    return "";
}
