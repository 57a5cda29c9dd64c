// kestrune-channels under the inputs pilots give it: text outside the ANSI
// code page, files as Notepad saves them, folders with foreign names, full
// disks and oversize files; and set, the password prompt and import --check.
//
// Usage: kestrune-channel-foreign-text-test TOOL CASE [PATH]
//   CASE: text, paths, files, full_disk PATH, set_passwords or messages. Each
//   case owns its channel keys (125.xx to 129.xx), so the cases run side by
//   side in one prefix. full_disk exports onto PATH; the export's new file
//   beside it is made a link to /dev/full by the test script, which it asks to
//   by a file "link-wanted" beside PATH and which answers with "link-made".

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/channel-table/RegistrySnapshot.h"
#include "tests/wine/channel-table/ToolRun.h"
#include "tests/wine/common/CaseFolder.h"
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/PausedRun.h"
#include "tests/wine/common/WineCheck.h"

namespace {

// Prefix of the sample passwords used for the set case, so that one search of the output for it
// catches a leak of either password, whatever follows the prefix.
const char* const kPasswordMark = "pw-";
// The three bytes EF BB BF. Exports are checked for them with compare(0, 3, ...), and import
// samples put them in front of the text.
const char* const kUtf8Mark = "\xEF\xBB\xBF";

// Checks the exit code and hands the outcome back, so a caller can hang its finer checks on it:
// when the exit code is already wrong, one failure with both output streams is reported instead of
// a string of follow-on failures. Callers that ignore the result go on regardless.
bool Ran(const ToolRun& run, DWORD exitCode, const std::string& label)
{
    return ok(run.ExitCode == exitCode, "%s: exit %lu, wanted %lu; out '%s' err '%s'", label.c_str(), run.ExitCode,
              exitCode, run.Out.c_str(), run.Err.c_str());
}

// Reads one value of an entry as raw code page bytes, with no conversion to UTF-8, so "é" comes
// back as the single byte E9. An empty string in the registry still has its terminator and gives
// "", which keeps it apart from a value that is missing and gives "(absent)".
std::string Stored(const std::string& key, const char* name)
{
    StoredValue value = QueryStoredValue(key, name);
    if (value.Result != ERROR_SUCCESS || value.Bytes.empty())
        return "(absent)";
    // The last byte is dropped as the string's terminator: the four bytes of "KST" and its NUL
    // give "KST". The empty check above keeps size() - 1 from wrapping around.
    return value.Bytes.substr(0, value.Bytes.size() - 1);
}

// Builds the bytes of a UTF-16 file by hand, byte order mark first, so both byte orders can be
// made on a little-endian machine. wchar_t is 16 bits wide on Windows, so one loop step is one
// UTF-16 unit.
std::string Utf16(const std::string& utf8, bool bigEndian)
{
    std::wstring wide = Wide(utf8);
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t unit : wide) {
        // U+00E9 splits into high 00 and low E9, written as E9 00 in little-endian and 00 E9 in
        // big-endian order.
        char high = static_cast<char>((unit >> 8) & 0xFF);
        char low = static_cast<char>(unit & 0xFF);
        // The braces build a string of exactly two characters. A C string would end at the zero
        // high byte that every ASCII character has here.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Arguments for an add with just the server, port and call sign; login, password and channel are
// left out. Key and call sign go in as UTF-8, so a row can put foreign text in either.
std::vector<std::string> AddArguments(const std::string& key, const std::string& callSign)
{
    return {"add", key, "--server", "ts.example.org", "--port", "8767", "--callsign", callSign};
}

// Typed on the command line: stored in code page 1252 exactly, or refused naming the field and character.
void CommandLineText()
{
    // The rows share this key and nothing deletes it between them, so the later accepted rows also
    // show that add overwrites an existing entry.
    const std::string key = "125.05";
    struct Row {
        const char* Label;
        std::vector<std::string> Arguments;
        const char* Stored;   // the CallSign stored, or nullptr: refused
        const char* Refusal;  // part of the refusal
    } rows[] = {
        {"ASCII", AddArguments(key, "KST 1"), "KST 1", nullptr},
        {"é in the code page", AddArguments(key, "Ren\xC3\xA9"), "Ren\xE9", nullptr},
        {"Å and € in the code page", AddArguments(key, "\xC3\x85\xE2\x82\xAC"), "\xC5\x80", nullptr},
        {"Japanese outside it", AddArguments(key, "\xE6\x97\xA5\xE6\x9C\xAC"), nullptr,
         "CallSign: character 1 (\"\xE6\x97\xA5\", U+65E5) has no exact form in the ANSI code page 1252"},
        {"Ł outside it", AddArguments(key, "KST \xC5\x81ukasz"), nullptr, "CallSign: character 5 (\"\xC5\x81\", U+0141)"},
        {"fullwidth digits in the port",
         {"add", key, "--server", "ts", "--port", "\xEF\xBC\x98\xEF\xBC\x97\xEF\xBC\x96\xEF\xBC\x97", "--callsign", "K"},
         nullptr, "Port: character 1 (\"\xEF\xBC\x98\", U+FF18)"},
        {"fullwidth digits in the key", AddArguments("\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x95.05", "KST 2"), nullptr,
         "key \"\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x95.05\": character 1 (\"\xEF\xBC\x91\", U+FF11)"},
    };
    // The accepted rows come first and leave an entry behind. A refused row therefore has
    // something to damage, and comparing snapshots from before and after shows that the old entry
    // survived, not merely that no new one appeared.
    for (const Row& row : rows) {
        std::string before = SnapshotEntries({key});
        ToolRun run = RunTool(row.Arguments);
        if (row.Stored) {
            Ran(run, 0, row.Label);
            // Compared in code page bytes: the five UTF-8 bytes C3 85 E2 82 AC of "Å€" must arrive
            // as the two bytes C5 80.
            ok(Stored(key, "CallSign") == row.Stored, "%s: stored '%s'", row.Label, Stored(key, "CallSign").c_str());
        } else if (Ran(run, 1, row.Label)) {
            // Positions in a refusal count characters from 1, not bytes: in "KST Łukasz" the Ł is
            // character 5, after three letters and a space.
            ok(Contains(run.Err, row.Refusal) && Contains(run.Err, "nothing written"), "%s: wanted '%s' in '%s'",
               row.Label, row.Refusal, run.Err.c_str());
            ok(SnapshotEntries({key}) == before, "%s: the entry changed", row.Label);
        }
    }
}

// The same call sign in every encoding Notepad saves; outside the code page refused with its line.
void ImportedText()
{
    const std::string key = "125.10";
    const std::string head = "[125.10]\r\nIpAddress = ts.example.org\r\nPort = 8767\r\nCallSign = ";
    // UTF-8 source text for the rows. Whatever encoding the file is saved in, the stored result
    // must be the same four bytes, "Ren" and E9.
    const std::string rene = "Ren\xC3\xA9";
    // For plain ASCII this is the whole output. The rows with another encoding or a mark expect a
    // "Read {file} as ..." line before it.
    const std::string added = "Added the entry 125.10\n";
    struct Row {
        const char* Label;
        std::string Bytes;
        const char* Stored;  // nullptr: refused
        std::string Said;    // what the tool says: all of it when stored ({file} the file), else a part
    } rows[] = {
        {"ASCII", head + "KST\r\n", "KST", added},
        {"ANSI", head + "Ren\xE9\r\n", "Ren\xE9", "Read {file} as ANSI (code page 1252)\n" + added},
        {"ANSI whose only high byte is the euro sign", head + "KST \x80\r\n", "KST \x80",
         "Read {file} as ANSI (code page 1252)\n" + added},
        {"UTF-8", head + rene + "\r\n", "Ren\xE9", "Read {file} as UTF-8\n" + added},
        {"UTF-8 with mark", kUtf8Mark + head + rene + "\r\n", "Ren\xE9",
         "Read {file} as UTF-8 with byte order mark\n" + added},
        {"ASCII with mark", kUtf8Mark + head + "KST\r\n", "KST", "Read {file} as UTF-8 with byte order mark\n" + added},
        {"UTF-16 LE", Utf16(head + rene + "\r\n", false), "Ren\xE9", "Read {file} as UTF-16 LE\n" + added},
        {"UTF-16 BE", Utf16(head + rene + "\r\n", true), "Ren\xE9", "Read {file} as UTF-16 BE\n" + added},
        {"Japanese in UTF-16", Utf16(head + "\xE6\x97\xA5\xE6\x9C\xAC\r\n", false), nullptr,
         ":4: [125.10] CallSign: character 1 (\"\xE6\x97\xA5\", U+65E5) has no exact form"},
        {"fullwidth port in UTF-8", kUtf8Mark + std::string("[125.10]\r\nIpAddress = ts\r\nPort = \xEF\xBC\x98\r\n"),
         nullptr, ":3: [125.10] Port: character 1"},
        {"UTF-16 cut off", Utf16(head + "KST\r\n", false) + "A", nullptr, "odd number of bytes"},
    };
    std::string path = TempFilePath("encoded.txt");
    // The rows reuse one file, overwritten in full each time. The "cut off" row adds a lone byte
    // to valid UTF-16, which makes the length odd without harming the text before it.
    for (const Row& row : rows) {
        // Without this, an accepted row would find the entry of the row before it and a refused
        // row could not show by the missing key that nothing was written.
        DeleteEntry(key);
        WriteTextFile(path, row.Bytes);
        ToolRun run = RunTool({"import", path});
        if (row.Stored) {
            if (Ran(run, 0, row.Label)) {
                // Compares the complete output, with standard error expected empty, so an extra or
                // missing notice about the encoding fails too. {file} in the expected text stands
                // for the path given here.
                std::string difference = RunOutputDifference(run, row.Said, "", {NamedText("file", path)});
                ok(difference.empty(), "%s: %s", row.Label, difference.c_str());
            }
            ok(Stored(key, "CallSign") == row.Stored, "%s: stored '%s'", row.Label, Stored(key, "CallSign").c_str());
        } else if (Ran(run, 1, row.Label)) {
            ok(Contains(run.Err, row.Said), "%s: wanted '%s' in '%s'", row.Label, row.Said.c_str(), run.Err.c_str());
            // A count of -1 is how these tests recognise a key that is not there, as opposed to
            // one with no values.
            ok(StoredValueCount(key) == -1, "%s: an entry was written", row.Label);
        }
    }
    DeleteFileA(path.c_str());
}

// Export writes UTF-8 with its mark and CR LF; the export imports again byte for byte.
void ExportRoundTrip()
{
    const std::vector<std::string> keys = {"125.15"};
    DeleteEntry("125.15");
    // The login, password and call sign hold ö, é and €, characters that take one byte in code
    // page 1252 and two or three in UTF-8, so a missed conversion in either direction changes the
    // stored bytes.
    Ran(RunTool({"add", "125.15", "--server", "ts.example.org", "--port", "8767", "--login", "J\xC3\xB6rg",
                 "--password", "pw-\xC3\xA9t\xC3\xA9", "--callsign", "Ren\xC3\xA9 \xE2\x82\xAC"}),
        0, "add for the export");
    // Taken before the export and compared again after the entry has been deleted and imported:
    // this snapshot is the reference for the whole round trip.
    std::string original = SnapshotEntries(keys);
    ToolRun run = RunTool({"show", "125.15"});
    if (Ran(run, 0, "show"))
        ok(Contains(run.Out, "CallSign = Ren\xC3\xA9 \xE2\x82\xAC"), "show prints UTF-8: '%s'", run.Out.c_str());
    std::string path = TempFilePath("export.txt");
    // The real passwords have to be in the file. The entry is deleted before the import, so a
    // masked password would have no stored one to fall back on.
    Ran(RunTool({"export", path, "--show-passwords"}), 0, "export");
    std::string text = ReadTextFile(path);
    // The export covers the whole table, including entries that cases running alongside are
    // changing. Cutting out this entry's block keeps the checks and the later import away from
    // them.
    std::string blocks = BlocksOf(text, keys);
    ok(text.compare(0, 3, kUtf8Mark) == 0, "the export starts with the UTF-8 mark");
    ok(Contains(blocks, "[125.15]\r\n") && Contains(blocks, "LoginName = J\xC3\xB6rg\r\n") &&
           Contains(blocks, "CallSign = Ren\xC3\xA9 \xE2\x82\xAC\r\n"),
       "the export holds UTF-8 with CR LF: '%s'", blocks.c_str());
    // Deleting the entry first makes the comparison below prove that import wrote the values, not
    // that they were still there.
    DeleteEntry("125.15");
    WriteTextFile(path, kUtf8Mark + blocks);
    Ran(RunTool({"import", path}), 0, "import of the export");
    ok(SnapshotEntries(keys) == original, "the export imports byte for byte:\n%s\nwanted\n%s",
       SnapshotEntries(keys).c_str(), original.c_str());
    DeleteEntry("125.15");
    DeleteFileA(path.c_str());
}

// Runs the three text checks in turn. They use separate keys, so none depends on what another left
// behind.
void CaseText()
{
    // Expected bytes such as E9 for é and 80 for € hold for code page 1252. Under another one the
    // rows below would fail for that reason, and this message, printed first, says so.
    ok(GetACP() == 1252, "the cases are written for code page 1252; the prefix has %u", GetACP());
    CommandLineText();
    ImportedText();
    ExportRoundTrip();
    // 125.15 is not in the list because the round trip deletes it itself.
    for (const char* key : {"125.05", "125.10"})
        DeleteEntry(key);
}

std::wstring WideTempFolder(const std::wstring& name)
{
    return CaseFolder(L"channel-table", name);
}

// Folders named as users' folders are: the paths work and messages show them as typed.
void CasePaths()
{
    const std::string key = "126.05";
    DeleteEntry(key);
    // None of the three names can be written in code page 1252, so a path that passes through an
    // ANSI call on its way would no longer name the folder. The ä in the file name does fit, which
    // mixes both kinds of character in one path.
    for (const wchar_t* name : {L"\u0141ukasz", L"\u65E5\u672C", L"\u0418\u0432\u0430\u043D"}) {
        std::wstring folder = WideTempFolder(name);
        // The result is not checked: if the folder already exists the call fails and the folder
        // serves as well.
        CreateDirectoryW(folder.c_str(), nullptr);
        std::wstring path = folder + L"\\kan\u00E4le.txt";
        // One UTF-8 spelling is used both as the argument and as the text looked for in messages,
        // which is what ties the message to the path as typed.
        std::string shown = Utf8(path);
        WriteFileBytes(path, "[126.05]\nIpAddress = ts\nPort = 1\nCallSign = KST\n");
        // The file gives three values, yet seven are expected in the registry: import is to store
        // the whole set of kSevenNames, including those the file leaves out.
        ToolRun run = RunTool({"import", shown});
        if (Ran(run, 0, "import from " + shown))
            ok(StoredValueCount(key) == 7, "%s: the entry is written", shown.c_str());
        // Exports onto the file just imported, which is why the message must say "Replaced".
        run = RunTool({"export", shown});
        if (Ran(run, 0, "export to " + shown))
            ok(Contains(run.Out, "Replaced " + shown + "\r\n") && Contains(run.Out, "to " + shown + ", passwords"),
               "export names the path as typed: '%s'", run.Out.c_str());
        ok(Contains(ReadFileBytes(path), "[126.05]"), "%s: the export is there", shown.c_str());
        // The export holds the other cases' entries too, which they may remove
        // meanwhile (a masked password then has nothing to keep): the check
        // reads this case's block alone.
        WriteFileBytes(path, BlocksOf(ReadFileBytes(path), {key}));
        run = RunTool({"import", "--check", shown});
        if (Ran(run, 0, "import --check from " + shown))
            ok(Contains(run.Out, "Checked " + shown + ":"), "check names the path: '%s'", run.Out.c_str());
        // With the file gone but its folder still there, the import must report Windows error 2,
        // file not found. Error 3 would mean that the folder itself was not found.
        DeleteFileW(path.c_str());
        run = RunTool({"import", shown});
        if (Ran(run, 1, "import of a missing file in " + shown))
            ok(Contains(run.Err, "cannot read " + shown + ": ") && Contains(run.Err, "(error 2)"),
               "the reason is given: '%s'", run.Err.c_str());
        // Windows removes only empty folders, so this has to come after the file is deleted.
        RemoveDirectoryW(folder.c_str());
        DeleteEntry(key);
    }
}

// Another program holds the target open without letting it be replaced: the
// export fails with the reason, the old file stays, and nothing is left beside it.
void ExportOntoAFileHeldOpen()
{
    // A folder of its own, so that the listing further down can show a leftover file without
    // others getting in the way.
    std::string folder = CaseFolder(std::string("channel-table"), "held");
    std::string path = folder + "\\table.txt";
    WriteTextFile(path, "the old table");
    // FILE_SHARE_DELETE is left out of the share mode. Others may still read and write the file,
    // but Windows refuses to delete it or rename another file over it while this handle is open.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ok(held != INVALID_HANDLE_VALUE, "cannot hold %s open", path.c_str());
    ToolRun run = RunTool({"export", path});
    // Must come after the export, which has to meet the open handle, and before the deletion
    // below, which the same handle would block.
    CloseHandle(held);
    if (Ran(run, 1, "export onto a file held open"))
        ok(Contains(run.Err, "cannot write " + path + ": ") && Contains(run.Err, "(error "),
           "export onto a file held open says '%s'", run.Err.c_str());
    ok(ReadTextFile(path) == "the old table", "the file held open changed");
    // Exactly one name may remain. A second would be the new file that the export wrote and did
    // not remove when the replacement failed.
    std::vector<std::string> names = FolderNames(folder);
    ok(names.size() == 1 && names[0] == "table.txt", "%u files are left beside the one held open, the first %s",
       static_cast<unsigned>(names.size()), names.empty() ? "" : names[0].c_str());
    // Deletes whatever was found, not just table.txt, so that the folder can be removed even after
    // a failed check.
    for (const std::string& name : names)
        DeleteFileA((folder + "\\" + name).c_str());
    RemoveDirectoryA(folder.c_str());
}

// Oversize files, folders and missing files are refused with a reason; export replaces only whole.
void CaseFiles()
{
    const std::string key = "127.05";
    DeleteEntry(key);
    std::string path = TempFilePath("big.txt");
    // A valid entry stands at the front of the oversize file. If the tool read just the first part
    // instead of refusing, the entry would be written and the count check would show it.
    std::string big = "[127.05]\nIpAddress = ts\nPort = 1\nCallSign = KST\n";
    // Pads to 5242880 bytes with "#" on the last line, which is a comment to import, so size is
    // the one thing that can be objected to.
    big.append(5 * 1024 * 1024 - big.size(), '#');
    WriteTextFile(path, big);
    ToolRun run = RunTool({"import", path});
    if (Ran(run, 1, "oversize import"))
        ok(Contains(run.Err, "cannot read " + path + ": it is 5242880 bytes long; the limit is 4194304 bytes"),
           "oversize import says '%s'", run.Err.c_str());
    ok(StoredValueCount(key) == -1, "an oversize import writes nothing");
    // Exactly the limit is read; one byte more is not.
    big.resize(4 * 1024 * 1024);
    // 4 * 1024 * 1024 is 4194304, the limit itself. The shortening cut off padding alone, so the
    // entry at the front is still complete and must be imported.
    WriteTextFile(path, big);
    run = RunTool({"import", path});
    if (Ran(run, 0, "import of exactly 4 MiB"))
        ok(RunOutputDifference(run, "Added the entry 127.05\n").empty(), "4 MiB: %s",
           RunOutputDifference(run, "Added the entry 127.05\n").c_str());
    // The import at the limit wrote the entry. It has to go before the next file, or the check for
    // -1 could not tell a refusal from a leftover.
    DeleteEntry(key);
    WriteTextFile(path, big + "#");
    run = RunTool({"import", path});
    if (Ran(run, 1, "import of 4 MiB and a byte"))
        ok(Contains(run.Err, "it is 4194305 bytes long; the limit is 4194304 bytes"), "4 MiB and a byte: '%s'",
           run.Err.c_str());
    ok(StoredValueCount(key) == -1, "an import of 4 MiB and a byte writes nothing");

    std::string folderPath = CaseFolder(std::string("channel-table"), "folder");
    run = RunTool({"import", folderPath});
    if (Ran(run, 1, "import of a folder"))
        ok(Contains(run.Err, "cannot read " + folderPath + ": it is a folder"), "import of a folder: '%s'",
           run.Err.c_str());
    run = RunTool({"export", folderPath});
    if (Ran(run, 1, "export onto a folder"))
        ok(Contains(run.Err, "cannot write " + folderPath + ": it is a folder"), "export onto a folder: '%s'",
           run.Err.c_str());
    // The parent folder is what is missing here, so Windows reports error 3, path not found,
    // instead of error 2.
    run = RunTool({"export", folderPath + "\\missing\\table.txt"});
    if (Ran(run, 1, "export into a missing folder"))
        ok(Contains(run.Err, "cannot write") && Contains(run.Err, "(error 3)"), "missing folder: '%s'",
           run.Err.c_str());
    RemoveDirectoryA(folderPath.c_str());

    // The path still holds the file of 4 MiB and a byte. Overwriting it with a short known text
    // gives the export something to replace.
    WriteTextFile(path, "old");
    run = RunTool({"export", path});
    if (Ran(run, 0, "export over a file"))
        ok(Contains(run.Out, "Replaced " + path + "\r\n"), "export over a file says '%s'", run.Out.c_str());
    ok(ReadTextFile(path).compare(0, 3, kUtf8Mark) == 0, "the old file is replaced by the export");
    ok(GetFileAttributesA((path + ".kestrune-new").c_str()) == INVALID_FILE_ATTRIBUTES,
       "no new file is left beside the export");

    // A read-only target is refused, as Windows does (Wine would replace it) and stays as it was.
    WriteTextFile(path, "read-only");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    run = RunTool({"export", path});
    if (Ran(run, 1, "export onto a read-only file"))
        ok(Contains(run.Err, "cannot write " + path + ": it is marked read-only; "), "read-only is named: '%s'",
           run.Err.c_str());
    ok(ReadTextFile(path) == "read-only", "the read-only file is unchanged");
    ok(GetFileAttributesA((path + ".kestrune-new").c_str()) == INVALID_FILE_ATTRIBUTES,
       "the new file is removed after the failure");
    // Windows refuses to delete a file marked read-only, so the attribute is cleared before the
    // deletion.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
    ExportOntoAFileHeldOpen();
}

// The script linked PATH.kestrune-new to /dev/full: every write to it meets a full disk.
void CaseFullDisk(const std::string& path)
{
    // The old table is complete and valid, so comparing it byte for byte at the end shows that the
    // failed export left no trace in it.
    const std::string old = "# the old table\r\n[127.50]\r\nIpAddress = ts\r\nPort = 1\r\nCallSign = OLD\r\n";
    ok(WriteTextFile(path, old), "old file written at %s", path.c_str());
    // The export's new file is named for its process: the script links that name to /dev/full.
    PausedChild export_;
    PausedRunEnd end;
    // The export is started and held at its "file-create" pause, with up to 30 seconds to get
    // there. It must be running before the link can be made, because the link's name contains its
    // process number, and it must not yet have opened the new file.
    ok(export_.Start(Quoted(ToolPath) + " " + QuotedArguments({"export", path}), "file-create") &&
           export_.WaitForPause(30000, &end),
       "the export did not reach its new file");
    // PATH must contain a backslash: the folder is what stands before the last one and the file
    // name what follows it.
    std::string folder = path.substr(0, path.rfind('\\'));
    // For the file table.txt and process 4321 this gives table.txt.4321-1.kestrune-new, the name
    // the export will open once it is resumed.
    std::string name = path.substr(folder.size() + 1) + "." + std::to_string(export_.ProcessId()) + "-1.kestrune-new";
    // The content is the bare file name, without the folder; the script makes the link beside PATH
    // under that name.
    ok(WriteTextFile(folder + "\\link-wanted", name), "cannot ask for the link");
    // Waits at most 3000 times 10 ms, about 30 seconds, for the script's answer. If none comes the
    // test goes on, and the export then ends without the full disk that the checks below expect.
    for (int poll = 0; poll < 3000 && GetFileAttributesA((folder + "\\link-made").c_str()) == INVALID_FILE_ATTRIBUTES;
         ++poll)
        Sleep(10);
    // Resuming any earlier would let the export create an ordinary file under that name before the
    // link is in place.
    export_.Resume();
    PausedRun exported;
    export_.Finish(&exported);
    // A paused run yields a single Output text. It is put in the Err place so that Ran and the
    // checks below can treat it like any other tool run.
    ToolRun run = {exported.ExitCode, "", exported.Output};
    // 112 is the Windows error for a full disk. The message must also say that the old file is as
    // it was, which the byte comparison below then confirms.
    if (Ran(run, 1, "export onto a full disk"))
        ok(Contains(run.Err, "cannot write " + path + ": ") && Contains(run.Err, "(error 112)") &&
               Contains(run.Err, path + " is as it was"),
           "the full disk is named: '%s'", run.Err.c_str());
    ok(ReadTextFile(path) == old, "the old file is byte-identical: '%s'", ReadTextFile(path).c_str());
    DeleteFileA(path.c_str());
}

// The seven values that make up an entry, in the order in which Values prints them. The expected
// text for set relies on that order.
const char* const kSevenNames[7] = {"IpAddress", "Port", "LoginName", "Password", "CallSign", "ChannelName",
                                    "ChannelPassword"};

// Puts an entry into one line, as in "IpAddress=ts;Port=1;...", so that a single comparison covers
// all seven values. A missing one shows as "(absent)", which differs from an empty one.
std::string Values(const std::string& key)
{
    std::string text;
    for (const char* name : kSevenNames)
        text += std::string(name) + "=" + Stored(key, name) + ";";
    return text;
}

void SetChangesOnlyWhatIsGiven()
{
    const std::string key = "128.05";
    // Fills all seven values, so a value that set loses or resets shows up in the comparison. The
    // entry is left in place for the functions that run next.
    Ran(RunTool({"add", key, "--server", "ts.example.org", "--port", "8767", "--login", "pilot", "--password",
                 "pw-Keep-1", "--callsign", "KST", "--channel", "Ops", "--channel-password", "pw-Keep-2"}),
        0, "add for set");
    ToolRun run = RunTool({"set", key, "--port", "8768"});
    if (Ran(run, 0, "set --port"))
        ok(Contains(run.Out, "Changed Port of the entry 128.05"), "set says '%s'", run.Out.c_str());
    const std::string changed = "IpAddress=ts.example.org;Port=8768;LoginName=pilot;Password=pw-Keep-1;CallSign=KST;"
                                "ChannelName=Ops;ChannelPassword=pw-Keep-2;";
    ok(Values(key) == changed, "set keeps the rest, passwords included: %s", Values(key).c_str());
    // Five calls that must fail. Exit 1 stands for a request that was understood and refused, exit
    // 2 for arguments that do not form a request, as when set is given no value.
    struct Row {
        const char* Label;
        std::vector<std::string> Arguments;
        DWORD Exit;
        const char* Said;
    } rows[] = {
        {"set that breaks a rule of the whole entry", {"set", key, "--channel", ""}, 1,
         "ChannelPassword is given without ChannelName"},
        {"set outside the code page", {"set", key, "--callsign", "\xE6\x97\xA5"}, 1, "CallSign: character 1"},
        {"set of a missing entry", {"set", "128.10", "--port", "1"}, 1, "there is no entry 128.10"},
        {"set without a value", {"set", key}, 2, "needs at least one value"},
        {"set with an empty stdin password", {"set", key, "--password", "-"}, 1, "no password on standard input"},
    };
    for (const Row& row : rows) {
        // The assignment inside the call keeps the result in run, because the next check searches
        // its error text.
        Ran(run = RunTool(row.Arguments), row.Exit, row.Label);
        ok(Contains(run.Err, row.Said), "%s: wanted '%s' in '%s'", row.Label, row.Said, run.Err.c_str());
        // Compared with the state after the port change, so a set that fails halfway, with some
        // values already written, is caught.
        ok(Values(key) == changed, "%s: the entry changed: %s", row.Label, Values(key).c_str());
    }
    ok(StoredValueCount("128.10") == -1, "set writes no new entry");
}

// Needs the entry 128.05 as SetChangesOnlyWhatIsGiven leaves it: "pw-Keep-2" is the channel
// password from there and must survive the change of the other password.
void PasswordsFromStandardInput()
{
    const std::string key = "128.05";
    // The input ends in CR LF, and neither character may become part of the password. The é
    // arrives as C3 A9 and is stored as E9.
    ToolRun run = RunToolWithInput({"set", key, "--password", "-"}, "pw-Piped-\xC3\xA9\r\n");
    Ran(run, 0, "set --password - from standard input");
    ok(Stored(key, "Password") == "pw-Piped-\xE9" && Stored(key, "ChannelPassword") == "pw-Keep-2",
       "the piped password is stored in the code page: '%s'", Stored(key, "Password").c_str());
    // Both streams are joined and searched for the common prefix, so the new password and the kept
    // one are covered together.
    ok(!Contains(run.Out + run.Err, kPasswordMark), "no password is shown: '%s' '%s'", run.Out.c_str(),
       run.Err.c_str());
    // With "-" given twice, the first line goes to --password and the second to
    // --channel-password. The entry 128.10 stays behind and is part of the snapshots in
    // ImportCheck.
    run = RunToolWithInput({"add", "128.10", "--server", "ts", "--port", "1", "--login", "a", "--password", "-",
                            "--callsign", "K", "--channel", "c", "--channel-password", "-"},
                           "pw-First\npw-Second\n");
    Ran(run, 0, "add with both passwords from standard input");
    ok(Stored("128.10", "Password") == "pw-First" && Stored("128.10", "ChannelPassword") == "pw-Second",
       "each password takes its own line: '%s' '%s'", Stored("128.10", "Password").c_str(),
       Stored("128.10", "ChannelPassword").c_str());
}

// import --check: the same messages and exit status as import, nothing written.
void ImportCheck()
{
    std::string path = TempFilePath("check.txt");
    // Covers the two keys in the file and also 128.10, which it does not mention, so a change to
    // an entry outside the file would be noticed as well.
    const std::string before = SnapshotEntries({"128.05", "128.10", "128.15"});
    WriteTextFile(path, "[128.05]\nIpAddress = other\nPort = 1\nCallSign = K\n\n[128.15]\nIpAddress = ts\nPort = 1\n"
                        "CallSign = New\n");
    // 128.05 exists by now and 128.15 does not, hence two entries of which one replaces another.
    // The count depends on the functions that ran before this one.
    ToolRun run = RunTool({"import", "--check", path});
    if (Ran(run, 0, "import --check of a good file")) {
        std::string difference = RunOutputDifference(
            run, "Checked {file}: 2 entries would be imported (1 replacing an existing entry); nothing written\n", "",
            {NamedText("file", path)});
        ok(difference.empty(), "check: %s", difference.c_str());
    }
    ok(SnapshotEntries({"128.05", "128.10", "128.15"}) == before, "import --check writes nothing");

    WriteTextFile(path, "[128.05]\nPort = 0\nCallSign = K\n\n[128.15]\nIpAddress = ts\nPort = 1\nCallSign = \n");
    // The flag stands after the file here and before it above; both orders must be accepted.
    ToolRun checked = RunTool({"import", path, "--check"});
    ToolRun imported = RunTool({"import", path});
    Ran(checked, 1, "import --check of a bad file");
    // The error texts must match character for character. The check that they are not empty keeps
    // two silent failures from passing as equal.
    ok(checked.ExitCode == imported.ExitCode && checked.Err == imported.Err && !checked.Err.empty(),
       "check and import say the same: '%s' / '%s'", checked.Err.c_str(), imported.Err.c_str());
    ok(SnapshotEntries({"128.05", "128.10", "128.15"}) == before, "the refused import writes nothing");
    DeleteFileA(path.c_str());
}

// A password the code page cannot hold: the refusal names the field and the
// position, and no character of the password, nor its code point.
void PasswordRefusalsQuoteNothing()
{
    // This key has not been written by the steps before, so the final count of -1 shows that none
    // of the refused calls stored anything.
    const std::string key = "128.15";
    const std::string password = "Sekr\xE6\x97\xA5t";  // Sekr日t
    std::string table = TempFilePath("secret.txt");
    // Both passwords in the file are bad. One import must report them together, which is why two
    // rows run the same command and look for a different message each.
    WriteTextFile(table, "[128.15]\r\nIpAddress = ts\r\nPort = 1\r\nLoginName = pilot\r\nPassword = " + password +
                             "\r\nCallSign = KST\r\nChannelName = Ops\r\nChannelPassword = a\xE6\x97\xA5\r\n");
    struct Row {
        const char* Label;
        std::vector<std::string> Arguments;
        const char* Said;
    } rows[] = {
        {"add --password", {"add", key, "--server", "ts", "--port", "1", "--login", "pilot", "--password", password,
                            "--callsign", "KST"}, "Password: character 5 has no exact form in the ANSI code page 1252"},
        {"add --channel-password", {"add", key, "--server", "ts", "--port", "1", "--callsign", "KST", "--channel",
                                    "Ops", "--channel-password", "a\xE6\x97\xA5"},
         "ChannelPassword: character 2 has no exact form in the ANSI code page 1252"},
        {"import", {"import", table}, "[128.15] Password: character 5 has no exact form"},
        {"import, the channel password", {"import", table}, "[128.15] ChannelPassword: character 2 has no exact form"},
    };
    for (const Row& row : rows) {
        ToolRun run = RunTool(row.Arguments);
        Ran(run, 1, row.Label);
        std::string said = run.Out + run.Err;
        ok(Contains(said, row.Said), "%s: wanted '%s' in '%s'", row.Label, row.Said, said.c_str());
        // Looks for three kinds of trace: the character itself, its code point, and the start of
        // the password. The position 5 in "Sekr日t" is the one detail the message may give.
        ok(!Contains(said, "\xE6\x97\xA5") && !Contains(said, "U+65E5") && !Contains(said, "Sekr"),
           "%s: the refusal quotes the password: '%s'", row.Label, said.c_str());
    }
    ok(StoredValueCount(key) == -1, "nothing written");
    DeleteFileA(table.c_str());
}

// An entry that export leaves out is named in its warning, once.
void ExportWarningsNameTheirEntry()
{
    const std::string key = "128.10";
    // 128.10 may still hold the entry with the piped passwords. This add replaces it with a plain
    // valid one, so that the damaged port below is its single fault.
    ok(RunTool({"add", key, "--server", "ts", "--port", "1", "--callsign", "KST"}).ExitCode == 0, "add for export");
    HKEY handle = nullptr;
    std::string path = ".DEFAULT\\Software\\Oxbrindle\\Vintrask\\Channels\\" + key;
    RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, &handle);
    // Writes straight to the registry to get an entry with an empty port. The size of 1 counts the
    // terminator, which makes this an empty string and not a value without data.
    RegSetValueExA(handle, "Port", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegCloseKey(handle);
    std::string table = TempFilePath("left-out.txt");
    ToolRun run = RunTool({"export", table});
    std::string said = run.Out + run.Err;
    // The second search catches a warning that puts the entry's name in front of a text which
    // already begins with it.
    ok(Contains(said, "left out: entry 128.10: Port \"\" is not a port number") &&
           !Contains(said, "entry 128.10: entry 128.10"),
       "the warning names its entry once: '%s'", said.c_str());
    DeleteFileA(table.c_str());
    DeleteEntry(key);
}

// The order of the calls matters: the first creates 128.05, the second changes it and creates
// 128.10, and the import check counts on both being there and 128.15 being absent. The deletions
// in front remove what an interrupted run may have left.
void CaseSetPasswords()
{
    for (const char* key : {"128.05", "128.10", "128.15"})
        DeleteEntry(key);
    SetChangesOnlyWhatIsGiven();
    PasswordsFromStandardInput();
    ImportCheck();
    PasswordRefusalsQuoteNothing();
    ExportWarningsNameTheirEntry();
    for (const char* key : {"128.05", "128.10", "128.15"})
        DeleteEntry(key);
}

// Problems of one file in line order, capped, without command-line flags.
void ImportMessages()
{
    std::string path = TempFilePath("messages.txt");
    std::string many;
    for (int block = 10; block < 40; ++block)
        many += "[117." + std::to_string(block) + "]\n";
    WriteTextFile(path, many);
    ToolRun run = RunTool({"import", path});
    if (Ran(run, 1, "thirty problems"))
        ok(Contains(run.Err, path + ":20: ") && !Contains(run.Err, path + ":21: ") &&
               Contains(run.Err, "kestrune-channels: and 10 more\r\n") && Contains(run.Err, "30 problem(s)"),
           "the list stops at 20: '%s'", run.Err.c_str());

    // Exactly at the limit every problem is listed and no "and 0 more"; one more is "and 1 more".
    for (int count : {20, 21}) {
        std::string blocks, expected;
        for (int block = 0; block < count; ++block) {
            // Starting at 10 keeps two digits after the point, from 117.10 to 117.30, so the range
            // is what is wrong with the key and not its form.
            std::string key = "117." + std::to_string(10 + block);
            blocks += "[" + key + "]\n";
            expected += "kestrune-channels: {file}:" + std::to_string(block + 1) + ": [" + key + "] key \"" + key +
                        "\" is not a channel key the module can make: it must be three digits, a point and two "
                        "digits, from 118.00 to 136.97\n";
        }
        // For 21 problems this cuts the expected text from the start of the 21st line to its end;
        // the "and 1 more" line then takes its place.
        if (count > 20)
            expected.erase(expected.rfind("kestrune-channels: {file}:21:"));
        // The total counts the problems that were not listed too: 21 headers give 20 lines, "and 1
        // more" and "21 problem(s)".
        expected += std::string(count > 20 ? "kestrune-channels: and 1 more\n" : "") +
                    "kestrune-channels: refused, nothing imported: " + std::to_string(count) + " problem(s) in {file}\n";
        WriteTextFile(path, blocks);
        run = RunTool({"import", path});
        std::string label = std::to_string(count) + " problems";
        if (Ran(run, 1, label)) {
            // Compares the complete error text, so a stray "and 0 more" at exactly 20 would fail.
            std::string difference = RunOutputDifference(run, "", expected, {NamedText("file", path)});
            ok(difference.empty(), "%s: %s", label.c_str(), difference.c_str());
        }
    }

    WriteTextFile(path, "[129.10]  # Tower\nIpAddress = ts\nPort = 0\nCallSign = K\nPassword = pw-X\nno equals\n");
    run = RunTool({"import", path});
    // These are positions in the error text, not line numbers: comparing them shows which message
    // was printed first.
    size_t port = run.Err.find(path + ":3: ");
    size_t password = run.Err.find(path + ":5: ");
    size_t syntax = run.Err.find(path + ":6: ");
    if (Ran(run, 1, "problems out of order"))
        ok(port != std::string::npos && password == std::string::npos && syntax != std::string::npos &&
               port < syntax && !Contains(run.Err, "[129.10]  #"),
           "in line order, the header's comment accepted: '%s'", run.Err.c_str());
    WriteTextFile(path, "[129.10]  # Tower\nIpAddress = ts\nPort = 1\nCallSign = K\nPassword = pw-X\n");
    run = RunTool({"import", path});
    // The search for "--" covers the whole error text, including the path in it, so the temporary
    // folder's name must not contain two hyphens in a row.
    if (Ran(run, 1, "password without login"))
        ok(Contains(run.Err, ":5: [129.10] Password is given without LoginName") && !Contains(run.Err, "--"),
           "no command-line flag in an import message: '%s'", run.Err.c_str());
    DeleteFileA(path.c_str());
}

void RemoveOfForeignSubKeys()
{
    const std::string key = "129.05";
    Ran(RunTool(AddArguments(key, "KST")), 0, "add for remove");
    // Stands in for data that some other program keeps below the entry.
    ok(CreateEntrySubKey(key, "Extra"), "sub-key made");
    ToolRun run = RunTool({"remove", key});
    if (Ran(run, 1, "remove of an entry with a sub-key"))
        ok(Contains(run.Err, "the entry 129.05 holds sub-keys, which this tool did not write; nothing removed"),
           "remove says '%s'", run.Err.c_str());
    // All seven values must still be there, so the sub-key has to be noticed before the first
    // value is deleted.
    ok(StoredValueCount(key) == 7, "the entry is kept");
    // With the sub-key gone the same command must succeed, which ties the refusal to the sub-key.
    // It also leaves nothing behind for this key.
    DeleteEntrySubKey(key, "Extra");
    Ran(RunTool({"remove", key}), 0, "remove after the sub-key is gone");
}

void UsageAndExitStatuses()
{
    struct Row {
        std::vector<std::string> Arguments;
        DWORD Exit;
        const char* Out;  // part of standard output, or nullptr
        const char* Err;  // part of standard error, or nullptr
    } rows[] = {
        {{"--help"}, 0, "import [--check] FILE", nullptr},
        {{"-h"}, 0, "kestrune-channels set KEY", nullptr},
        {{"/?"}, 0, "Exit status: 0 success, 1 refused or failed, 2 bad arguments", nullptr},
        {{"help"}, 0, "usage:", nullptr},
        {{"--version"}, 0, "kestrune-channels ", nullptr},
        {{"add", "129.10", "--server", "--port", "1", "--callsign", "K"}, 2, nullptr,
         "--server needs a value; \"--port\" is an option"},
        {{"import", "--check"}, 2, nullptr, "import needs a FILE"},
        {{"frobnicate"}, 2, nullptr, "unknown command \"frobnicate\""},
        {{"show", "129.10"}, 1, nullptr, "there is no entry 129.10"},
    };
    // A null Out or Err means that the row makes no demand on that stream. In the row with
    // "--server --port", the option name must not be taken for the server's value. The show of a
    // missing entry exits with 1, because the command itself was well formed.
    for (const Row& row : rows) {
        ToolRun run = RunTool(row.Arguments);
        std::string label = QuotedArguments(row.Arguments);
        Ran(run, row.Exit, label);
        ok(!row.Out || Contains(run.Out, row.Out), "%s: wanted '%s' in '%s'", label.c_str(), row.Out,
           run.Out.c_str());
        ok(!row.Err || Contains(run.Err, row.Err), "%s: wanted '%s' in '%s'", label.c_str(), row.Err,
           run.Err.c_str());
    }
    // Relies on CaseMessages having deleted 129.10 and on the earlier imports into it being
    // refused.
    ok(StoredValueCount("129.10") == -1, "no usage error writes an entry");
}

// Nothing is deleted at the end: 129.05 goes with the last remove, and 129.10 is named just in
// calls that must fail.
void CaseMessages()
{
    for (const char* key : {"129.05", "129.10"})
        DeleteEntry(key);
    ImportMessages();
    RemoveOfForeignSubKeys();
    UsageAndExitStatuses();
}

}  // namespace

// Runs one case for each start of the program. Exit code 2 means that the arguments named no case;
// otherwise the exit code comes from the summary of the checks.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: kestrune-channel-foreign-text-test TOOL CASE [PATH]\n");
        return 2;
    }
    // Set before any case is chosen, because the cases start the tool by this path.
    ToolPath = argv[1];
    std::string name = argv[2];
    // Needs exactly one argument after the case name. With none or more than one, full_disk
    // matches no branch and is reported as an unknown case.
    if (name == "full_disk" && argc == 4)
        CaseFullDisk(argv[3]);
    else if (name == "text")
        CaseText();
    else if (name == "paths")
        CasePaths();
    else if (name == "files")
        CaseFiles();
    else if (name == "set_passwords")
        CaseSetPasswords();
    else if (name == "messages")
        CaseMessages();
    else {
        std::printf("unknown case %s\n", argv[2]);
        return 2;
    }
    return WineCheckSummary();
}
