// The channel table as the main window lists it: one row per entry, sorted by
// key, a password shown only as "set" or nothing.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/text/AnsiText.h"

enum ChannelColumn {
    ColumnKey,
    ColumnDialled,
    ColumnServer,
    ColumnLogin,
    ColumnPassword,
    ColumnCallSign,
    ColumnChannel,
    ColumnChannelPassword,
    ChannelColumnCount
};

struct ChannelRow {
    AnsiText Key;                           // as stored
    std::string Cells[ChannelColumnCount];  // UTF-8, as the list shows them
};

const char* ChannelColumnTitle(int column);

// Width of a column in dialog units.
int ChannelColumnWidth(int column);

// Every entry of the table; an entry that cannot be read is listed with the
// reason in its server column. Returns an error text, empty on success.
std::string ReadChannelRows(std::vector<ChannelRow>* rows);
