// Text between the user and the registry. The module reads its values as
// bytes in the Windows ANSI code page; the user gives wide text (command line,
// windows) or files in UTF-8, UTF-16 or ANSI. What the code page cannot hold
// exactly is refused, never replaced by a look-alike or a "?".
//
// Wide text is Windows' own: UTF-16 code units in a std::wstring (on Linux,
// where the pure functions are tested, each wchar_t holds one such unit).
// Every text meant for the user that the core returns is UTF-8.
#pragma once

#include <cstddef>
#include <string>

#include "tools/companion/text/AnsiText.h"

// ---- Pure conversions (no Windows call) ----

// The character at text[*at], a surrogate pair as one: its code point (a lone
// surrogate as itself); *at moves past it.
unsigned NextWideCharacter(const std::wstring& text, size_t* at);

std::string WideToUtf8(const std::wstring& text);

// False, and *wide untouched, when the bytes are not well-formed UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
bool Utf8ToWide(const std::string& utf8, std::wstring* wide);

// For showing a message: a byte that is not part of well-formed UTF-8 shows as U+FFFD.
std::wstring Utf8ToWideForDisplay(const std::string& utf8);

enum TextFileEncoding {
    EncodingAscii,      // only bytes below 0x80, no byte order mark
    EncodingUtf8,       // valid UTF-8 without a byte order mark
    EncodingUtf8Bom,    // EF BB BF first
    EncodingUtf16Le,    // FF FE first (Notepad's "Unicode")
    EncodingUtf16Be,    // FE FF first
    EncodingAnsi        // anything else: bytes in the ANSI code page
};

// "ASCII", "UTF-8", "UTF-8 with byte order mark", "UTF-16 LE", "UTF-16 BE", "ANSI".
const char* TextFileEncodingName(TextFileEncoding encoding);

// Which encoding a file's bytes are in, by the order above.
TextFileEncoding DetectTextFileEncoding(const std::string& bytes);

// Decodes bytes of any encoding but ANSI to wide text, byte order mark
// dropped. Returns what is wrong (odd length of UTF-16, say), empty on success.
std::string DecodeUnicodeText(const std::string& bytes, TextFileEncoding encoding, std::wstring* text);

// Why bytes in that encoding are not a text file (a NUL, which no text file
// Notepad saves holds: a program file, or UTF-16 without its byte order mark),
// empty when they can be.
std::string TextFileProblem(const std::string& bytes, TextFileEncoding encoding);

// ---- The ANSI code page ----
// On Windows the process's own; natively, where there is none, code page 1252,
// the one the Wine prefixes have, so that the rules and their messages are
// checked with foreign text too.

// The ANSI code page of this process, e.g. 1252.
unsigned AnsiCodePage();

// Converts wide text to the ANSI code page exactly: every character must come
// back unchanged from its bytes. Returns, on refusal, e.g.
// "character 2 (\"本\", U+672C) has no exact form in the ANSI code page 1252";
// empty on success. Characters are counted from 1, a surrogate pair as one.
std::string WideToAnsi(const std::wstring& text, AnsiText* ansi);

// The same rule for UTF-8 text; invalid UTF-8 is refused too.
std::string Utf8ToAnsi(const std::string& utf8, AnsiText* ansi);

// The same rules for a password: the refusal gives the position only,
// "character 5 has no exact form in the ANSI code page 1252".
std::string WideSecretToAnsi(const std::wstring& text, AnsiText* ansi);
std::string Utf8SecretToAnsi(const std::string& utf8, AnsiText* ansi);

std::wstring AnsiToWide(const AnsiText& ansi);
std::string AnsiToUtf8(const AnsiText& ansi);

// A file's bytes as wide text, whichever encoding the file is in.
struct DecodedText {
    std::wstring Text;
    TextFileEncoding Encoding;
    std::string Problem;  // empty when the text could be decoded
};
DecodedText DecodeTextFile(const std::string& bytes);
