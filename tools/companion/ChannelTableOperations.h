// What each face of the channel table does: the console tool prints these
// results, the window program shows them, and both run the same rules.
// Keys, values and paths come in as the user typed them (wide text); they
// reach the registry in the ANSI code page or are refused. Every message is
// UTF-8 and never holds a password.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/ChannelEntry.h"

enum MessageKind {
    MessageResult,   // what was done: standard output
    MessageWarning,  // done all the same, but worth knowing
    MessageRefusal   // not done, and why
};

struct OperationMessage {
    MessageKind Kind;
    std::string Text;
};

struct OperationResult {
    int ExitStatus;  // ExitSuccess or ExitRefused (ProgramConventions.h)
    std::vector<OperationMessage> Messages;
};

// The largest table file import reads: all 1,898 keys with every value at its
// limit take at most 2.2 MB (UTF-8 of code page 1252 text), 1.8 MB as UTF-16.
const size_t TableFileLimit = 4 * 1024 * 1024;

// At most this many problems of one file are listed, then "and N more".
const size_t ProblemListLimit = 20;

// The values the user typed for an entry; Given says which were given.
struct TypedEntry {
    std::wstring Key;
    bool Given[ChannelFieldCount];
    std::wstring Values[ChannelFieldCount];
};

// Writes the entry with the given values; the others are empty. Replaces the
// values of an entry that is there.
OperationResult AddChannelEntry(const TypedEntry& typed);

// Changes only the given values of an existing entry; the others, passwords
// included, stay as they are.
OperationResult SetChannelValues(const TypedEntry& typed);

// Removes an entry; refuses one that holds sub-keys, which this tool never writes.
OperationResult RemoveChannelKey(const std::wstring& key);

// One line per entry, or one block for an entry, passwords masked unless shown.
OperationResult ListChannelTable(bool showPasswords);
OperationResult ShowChannelEntry(const std::wstring& key, bool showPasswords);

// Reads the whole file (UTF-8 with or without mark, UTF-16 with mark, or
// ANSI) and writes its entries only when every one of them passes; with
// checkOnly nothing is written, with the same messages and exit status.
OperationResult ImportTableFile(const std::wstring& path, bool checkOnly);

// Writes the table as UTF-8 with a byte order mark and Windows line ends; a
// file that was there is replaced only by a complete new one.
OperationResult ExportTableFile(const std::wstring& path, bool showPasswords);
