// The channel table as a text a person can edit: one block per entry, its
// header a key or a frequency as dialled ([123.455] is the entry 123.45),
//
//   [123.45]
//   IpAddress = voice.example.org
//   Port = 8767
//   ...
//
// A value may be put in double quotes to keep blanks at its ends. A password
// written as ******** without quotes stands for the password already stored.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/channels/ChannelEntry.h"

extern const char* const PasswordMask;

// One block as the text has it: its key and values are UTF-8, the text's own
// encoding; an import converts them to the code page once, into an entry.
struct TableBlock {
    std::string Key;
    std::string Values[ChannelFieldCount];
    int KeyLine;                       // line of the [key] header
    int FieldLines[ChannelFieldCount];  // 0 where the block has no line for the field
    bool Masked[ChannelFieldCount];     // password given as the mask
    bool Broken;                        // its header is refused; its entry is not checked
    std::string Dialled;                // the header gave a dialled frequency ("123.455"); empty for a key
};

// What is wrong on one line of the text.
struct TableProblem {
    int Line;
    std::string Message;
};

struct TableText {
    std::vector<TableBlock> Blocks;
    std::vector<TableProblem> Errors;  // in line order
};

// The block of one entry in UTF-8, passwords masked unless showPasswords.
std::string FormatTableBlock(const ChannelEntry& entry, bool showPasswords);

// The comment that heads an exported file.
std::string TableTextHeading();

// Splits a UTF-8 text into blocks: names, brackets, "=", "#" and quotes are ASCII.
TableText ParseTableText(const std::string& text);
