// The core's text and file rules on Windows: what the ANSI code page holds
// exactly, and whole-file reads and writes by wide path.
#include <windows.h>

#include <string>

#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/WineCheck.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// The byte values expected in ExactAnsiConversion hold for this code page only.
const unsigned kWesternCodePage = 1252;

// Converts each row with WideToAnsi and expects either the exact bytes or a refusal naming the
// first character that does not fit, then tries the way back from ANSI bytes.
void ExactAnsiConversion()
{
    // Checked first, so that under another code page the output gives the cause ahead of the rows
    // that fail from it.
    ok(AnsiCodePage() == kWesternCodePage, "the cases below are for code page 1252, the prefix has %u",
       AnsiCodePage());
    // Positions count characters from 1, so "ab" and U+672C is refused at character 3. U+1F600
    // takes two wide units but is named as one character, and the U+0142 after it goes
    // unmentioned. A real question mark must pass although Windows also uses it as a substitute,
    // and fullwidth digits must not slip through as plain ones.
    struct Case {
        const wchar_t* Text;
        const char* Ansi;        // nullptr: refused
        const char* Refusal;     // part of the refusal
    } cases[] = {
        {L"KST 123", "KST 123", nullptr},
        {L"Ren\u00E9 \u00C5\u20AC", "Ren\xE9 \xC5\x80", nullptr},  // é, Å and € are in 1252
        {L"?", "?", nullptr},
        {L"\u65E5\u672C", nullptr, "character 1 (\"\xE6\x97\xA5\", U+65E5) has no exact form in the ANSI code page 1252"},
        {L"ab\u672C", nullptr, "character 3 (\"\xE6\x9C\xAC\", U+672C)"},
        {L"\uFF11\uFF12\uFF13.45", nullptr, "character 1 (\"\xEF\xBC\x91\", U+FF11)"},  // fullwidth digits
        {L"a\U0001F600\u0142", nullptr, "character 2 (\"\xF0\x9F\x98\x80\", U+1F600)"},
        {L"\u0141ukasz", nullptr, "character 1 (\"\xC5\x81\", U+0141)"},  // Ł is not in 1252
    };
    for (const Case& c : cases) {
        // A value no row expects: finding it again after a refusal proves that WideToAnsi left its
        // output alone.
        const AnsiText untouched("untouched");
        AnsiText ansi = untouched;
        std::string refusal = WideToAnsi(c.Text, &ansi);
        if (c.Ansi) {
            ok(refusal.empty() && ansi == AnsiText(c.Ansi), "%s: refusal \"%s\", bytes \"%s\"",
               WideToUtf8(c.Text).c_str(), refusal.c_str(), ansi.CString());
        } else {
            ok(refusal.find(c.Refusal) != std::string::npos && ansi == untouched, "%s: refusal \"%s\"",
               WideToUtf8(c.Text).c_str(), refusal.c_str());
        }
    }
    ok(AnsiToUtf8(AnsiText("Ren\xE9")) == "Ren\xC3\xA9", "AnsiToUtf8 of 1252 bytes");
    // E9 opens a three-byte sequence in UTF-8, but the text ends there, so it can only be read as
    // ANSI.
    DecodedText decoded = DecodeTextFile("CallSign = Ren\xE9");
    ok(decoded.Encoding == EncodingAnsi && decoded.Text == L"CallSign = Ren\u00E9", "ANSI file decoded");
}

// True when some name in the folder ends in NewFileSuffix; one match is enough. A folder that
// cannot be searched also gives false.
bool HasNewFileBeside(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*" + NewFileSuffix).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

// The steps build on each other: the first write creates the file, the second replaces it and
// fills the backup, and the reads and refusals after them rely on those contents.
void WholeFiles()
{
    // A folder name that no ANSI code page holds whole.
    std::wstring folder = CaseFolder(L"core", L"\u0141ukasz-\u65E5\u672C");
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    ok(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, "wide folder created");
    std::wstring path = folder + L"\\table.txt";
    // Starts as the opposite of what is expected, so the check shows that WriteWholeFile sets it.
    bool replaced = true;
    ok(WriteWholeFile(path, "first", &replaced).empty() && !replaced, "a new file is written, nothing replaced");
    ok(WriteWholeFile(path, "second", &replaced, folder + L"\\table.bak").empty() && replaced,
       "the file is replaced");
    std::string bytes;
    ok(ReadWholeFile(path, 100, &bytes).empty() && bytes == "second", "read back: \"%s\"", bytes.c_str());
    ok(ReadWholeFile(folder + L"\\table.bak", 100, &bytes).empty() && bytes == "first", "backup keeps the old file");
    ok(!HasNewFileBeside(folder), "no new file is left beside the target");

    // "second" is 6 bytes, one over the limit given here.
    std::string reason = ReadWholeFile(path, 5, &bytes);
    ok(reason == "it is 6 bytes long; the limit is 5 bytes", "oversize refused: \"%s\"", reason.c_str());
    reason = ReadWholeFile(folder, 100, &bytes);
    ok(reason == "it is a folder", "read of a folder: \"%s\"", reason.c_str());
    // The flag is still true from the replacement above, so this also shows that a failed write
    // clears it.
    reason = WriteWholeFile(folder, "x", &replaced);
    ok(reason == "it is a folder" && !replaced, "write onto a folder: \"%s\"", reason.c_str());
    reason = ReadWholeFile(folder + L"\\missing.txt", 100, &bytes);
    ok(reason == SystemMessage(ERROR_FILE_NOT_FOUND) && reason.find("(error 2)") != std::string::npos,
       "missing file: \"%s\"", reason.c_str());
    reason = WriteWholeFile(folder + L"\\no-such-folder\\table.txt", "x", &replaced);
    // Only some reason is required here; its wording is left open.
    ok(!reason.empty() && !replaced, "write into a missing folder: \"%s\"", reason.c_str());
    ok(!HasNewFileBeside(folder), "no new file is left after the failures");

    // The files go first, since RemoveDirectoryW takes only an empty folder.
    DeleteFileW(path.c_str());
    DeleteFileW((folder + L"\\table.bak").c_str());
    RemoveDirectoryW(folder.c_str());
}

// The system's text for a bad module has an insert ("Bad EXE format for %1"
// under Wine): filled from what is given, or not taken at all.
void SystemMessagesWhole()
{
    // " (error 5)" alone is 10 characters, so a longer message must hold the system's own text as
    // well.
    ok(SystemMessage(ERROR_ACCESS_DENIED).find("(error 5)") != std::string::npos &&
           SystemMessage(ERROR_ACCESS_DENIED).size() > 10,
       "system message: \"%s\"", SystemMessage(ERROR_ACCESS_DENIED).c_str());
    // The literal is split before the d, which would otherwise be read as another digit of the hex
    // escape.
    const std::string path = "C:\\\xC5\x81\xC3\xB3""d\xC5\xBA\\bad.gau";  // C:\Łódź\bad.gau
    std::string filled = SystemMessage(ERROR_BAD_EXE_FORMAT, {path});
    // " (error 193)" is 12 characters. The size test demands text besides the path and the number,
    // and it comes before the comparison so that the subtraction cannot wrap.
    ok(filled.find(path) != std::string::npos && filled.find('%') == std::string::npos &&
           filled.size() > path.size() + 12 && filled.compare(filled.size() - 12, 12, " (error 193)") == 0,
       "bad module, filled: \"%s\"", filled.c_str());
    // With nothing to fill the insert, the system's text is dropped whole and the bare number
    // remains, without brackets.
    std::string bare = SystemMessage(ERROR_BAD_EXE_FORMAT);
    ok(bare == "error 193", "bad module without its insert: \"%s\"", bare.c_str());
}

}  // namespace

// A failed check does not end the run: the counts add up over all three groups, and the summary
// turns them into the exit code.
int main()
{
    ExactAnsiConversion();
    WholeFiles();
    SystemMessagesWhole();
    return WineCheckSummary();
}
