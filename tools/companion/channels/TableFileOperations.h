// The whole channel table to and from a text file in the table's text format.
#pragma once

#include <cstddef>
#include <string>

#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/outcome/Outcome.h"

// The largest table file import reads: all 1,898 keys with every value at its
// limit take at most 2.2 MB (UTF-8 of code page 1252 text), 1.8 MB as UTF-16.
const size_t TableFileLimit = 4 * 1024 * 1024;

// At most this many problems of one file are listed, then "and N more".
const size_t ProblemListLimit = 20;

// Reads the whole file (UTF-8 with or without mark, UTF-16 with mark, or
// ANSI) and writes its entries only when every one of them passes; with
// checkOnly nothing is written, with the same messages and exit status.
Outcome ImportTableFile(const std::wstring& path, bool checkOnly);

struct ImportOptions {
    bool CheckOnly = false;
    // A shared list: each entry takes its server, port and channel from the
    // file and keeps the stored call sign, login name and passwords; a new one
    // takes CallSign and LoginName (UTF-8) when given.
    bool KeepIdentity = false;
    std::string CallSign;
    std::string LoginName;
    CompanionFace Face = nullptr;  // whose words a refusal names the call sign and login name in
};
Outcome ImportTableFile(const std::wstring& path, const ImportOptions& options);

// Writes the table as UTF-8 with a byte order mark and Windows line ends; a
// file that was there is replaced only by a complete new one.
Outcome ExportTableFile(const std::wstring& path, bool showPasswords);

// The same without any call sign, login name or password: a list to share,
// whose heading tells its readers how to import it in `readers`' words.
Outcome ExportSharedTableFile(const std::wstring& path, CompanionFace readers);
