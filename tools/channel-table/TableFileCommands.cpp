// import and export: the whole table to and from an editable text file.
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/companion/ChannelEntry.h"
#include "tools/channel-table/Commands.h"
#include "tools/channel-table/Console.h"
#include "tools/companion/RegistryStore.h"
#include "tools/companion/TextFormat.h"

namespace {

// Binary mode hands over the bytes as they stand in the file, line ends included. An empty file is
// not a failure: it gives true and empty text.
bool ReadWholeFile(const std::string& fileName, std::string* text)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    *text = content.str();
    return !file.bad();
}

// Gives the form file:line: message, for example table.txt:12: and then the problem.
std::string BlockError(const std::string& fileName, int line, const std::string& message)
{
    return fileName + ":" + std::to_string(line) + ": " + message;
}

// A masked password takes the one stored for the same key; there must be one.
void ResolveMasks(TableBlock* block, const std::string& fileName, std::vector<std::string>* errors)
{
    // The registry is read at the first masked field and at most once per block. haveStored is set
    // even when that read fails, so a second masked field reports the same readError without
    // reading again.
    ChannelEntry stored;
    bool haveStored = false;
    std::string readError;
    for (int field = 0; field < ChannelFieldCount; ++field) {
        if (!block->Masked[field])
            continue;
        if (!haveStored) {
            readError = ReadChannelEntry(block->Entry.Key, &stored);
            haveStored = true;
        }
        std::string name = ChannelFieldName(field);
        // A stored password that is empty does not count as one to keep, so a mask over it is an
        // error as well.
        if (readError.empty() && !stored.Values[field].empty()) {
            block->Entry.Values[field] = stored.Values[field];
            continue;
        }
        std::string why = readError.empty() ? "the stored entry has no " + name : readError;
        errors->push_back(BlockError(fileName, block->FieldLines[field],
                                     name + " is masked (" + PasswordMask + "), which keeps the stored " +
                                         name + ", but " + why +
                                         "; give the password, or use an export made with --show-passwords"));
    }
}

void CheckBlock(const TableBlock& block, const std::string& fileName, std::vector<std::string>* errors)
{
    EntryProblem problem = CheckChannelEntry(block.Entry);
    if (problem.Message.empty())
        return;
    bool onFieldLine = problem.Field >= 0 && block.FieldLines[problem.Field] != 0;
    int line = onFieldLine ? block.FieldLines[problem.Field] : block.KeyLine;
    errors->push_back(BlockError(fileName, line, "[" + block.Entry.Key + "] " + problem.Message));
}

// Writes in file order and stops at the first failure. Nothing is rolled back, so the entries
// already written stay, as the message says.
int WriteBlocks(const std::vector<TableBlock>& blocks)
{
    for (const TableBlock& block : blocks) {
        Warn(ChannelEntryWarning(block.Entry));
        bool replaced = false;
        std::string error = WriteChannelEntry(block.Entry, &replaced);
        if (!error.empty())
            return Refuse(error + "; the entries before it in the file were written");
        Report((replaced ? "Replaced the values of the existing entry " : "Added the entry ") + block.Entry.Key);
    }
    return ExitSuccess;
}

// The blocks of all readable entries; the others are reported and left out.
std::string ExportText(bool showPasswords, int* exported, bool* skipped)
{
    // The caller must start *exported at 0 and *skipped at false: this function only counts up the
    // one and sets the other.
    std::vector<std::string> keys;
    std::string error = ListChannelKeys(&keys);
    if (!error.empty()) {
        *skipped = true;
        Warn(error);
    }
    std::string text = TableTextHeading();
    for (const std::string& key : keys) {
        ChannelEntry entry;
        error = ReadChannelEntry(key, &entry);
        // An entry that can be read must also pass the check that import applies, otherwise it is
        // left out.
        if (error.empty())
            error = CheckChannelEntry(entry).Message;
        if (!error.empty()) {
            *skipped = true;
            Warn("left out: " + error);
            continue;
        }
        text += "\n" + FormatTableBlock(entry, showPasswords);
        ++*exported;
    }
    return text;
}

}  // namespace

int ImportCommand(const CommandLine& line)
{
    const std::string& fileName = line.Operand;
    std::string text;
    if (!ReadWholeFile(fileName, &text))
        return Refuse("cannot read " + fileName);
    TableText table = ParseTableText(text, fileName);
    std::vector<std::string> errors = table.Errors;
    // Every block is resolved and checked before anything is written, so one run reports the
    // problems of the whole file. Masks come first because CheckBlock has to judge the stored
    // password, not the mask.
    for (TableBlock& block : table.Blocks) {
        ResolveMasks(&block, fileName, &errors);
        CheckBlock(block, fileName, &errors);
    }
    // One error from parsing, masks or checks is enough to stop the whole import before the first
    // write.
    if (!errors.empty()) {
        for (const std::string& error : errors)
            Refuse(error);
        return Refuse("refused, nothing imported: " + std::to_string(errors.size()) + " problem(s) in " +
                      fileName);
    }
    // This only reports; WriteBlocks then has nothing to loop over and returns ExitSuccess.
    if (table.Blocks.empty())
        Report(fileName + " holds no entries; nothing imported");
    return WriteBlocks(table.Blocks);
}

int ExportCommand(const CommandLine& line)
{
    int exported = 0;
    bool skipped = false;
    // The text is complete before the file is opened, because opening it empties a file that was
    // there.
    std::string text = ExportText(line.ShowPasswords, &exported, &skipped);
    // Text mode: the file gets the line ends that Windows editors expect.
    std::ofstream file(line.Operand);
    file << text;
    // Closing flushes what is still buffered, so the test after it catches a failed open, a failed
    // write and a full disk alike.
    file.close();
    if (!file)
        return Refuse("cannot write " + line.Operand);
    Report("Exported " + std::to_string(exported) + (exported == 1 ? " entry to " : " entries to ") + line.Operand +
           (line.ShowPasswords ? ", passwords shown" : ", passwords masked"));
    // The file has been written even when entries were left out; the exit status alone tells a
    // script that it is not the whole table.
    return skipped ? ExitRefused : ExitSuccess;
}
