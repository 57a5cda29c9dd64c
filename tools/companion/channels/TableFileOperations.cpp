// import and export: the whole table to and from an editable text file.
#include <algorithm>
#include <vector>

#include "tools/companion/channels/EntryOperations.h"
#include "tools/companion/channels/TableFileOperations.h"
#include "tools/companion/channels/RegistryStore.h"
#include "tools/companion/channels/SharedChannelList.h"
#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/companion/channels/TableTextFormat.h"

namespace {

// The UTF-8 byte order mark, put at the start of an export so that an editor does not take the
// file for ANSI text.
const char kUtf8Mark[] = "\xEF\xBB\xBF";

// What one import carries from step to step. Problems collects the faults of the whole file, and
// ReportProblems moves them to Result at the end, so the user sees them together and not one per
// attempt.
struct ImportState {
    std::string FileName;  // the path as typed, UTF-8
    std::vector<TableProblem> Problems;
    Outcome Result;
    ImportOptions Options;  // as given: UTF-8
    AnsiText CallSign;      // the options' names in the code page, as the module reads them
    AnsiText LoginName;
};

void AddProblem(ImportState* state, int line, const std::string& message)
{
    state->Problems.push_back(TableProblem{line, message});
}

// The parsed text is UTF-8; the entry must hold what the module reads.
bool ConvertBlock(const TableBlock& block, ChannelEntry* entry, ImportState* state)
{
    std::string problem = Utf8ToAnsi(block.Key, &entry->Key);
    // Without a usable key the block's fields are not looked at; the fault is reported on the
    // header line.
    if (!problem.empty()) {
        AddProblem(state, block.KeyLine, "key \"" + block.Key + "\": " + problem);
        return false;
    }
    bool converted = true;
    for (int field = 0; field < ChannelFieldCount; ++field) {
        problem = IsPasswordField(field) ? Utf8SecretToAnsi(block.Values[field], &entry->Values[field])
                                         : Utf8ToAnsi(block.Values[field], &entry->Values[field]);
        if (problem.empty())
            continue;
        AddProblem(state, block.FieldLines[field], "[" + block.Key + "] " + ChannelFieldName(field) + ": " + problem);
        // The loop goes on after a bad value, so the block's other bad values are reported in the
        // same run.
        converted = false;
    }
    return converted;
}

// A masked password takes the one stored for the same key; there must be one.
void ResolveMasks(const TableBlock& block, ChannelEntry* entry, ImportState* state)
{
    ChannelEntry stored;
    bool haveStored = false;
    std::string readError;
    for (int field = 0; field < ChannelFieldCount; ++field) {
        if (!block.Masked[field])
            continue;
        // The stored entry is read at the first masked field and at most once. haveStored means
        // that the read was tried, not that it succeeded; readError keeps its outcome for the
        // fields that follow.
        if (!haveStored) {
            readError = ReadChannelEntry(entry->Key, &stored);
            haveStored = true;
        }
        std::string name = ChannelFieldName(field);
        // An empty stored password cannot stand in for a mask: the mask says there was one, so
        // this becomes a problem on the field's line.
        if (readError.empty() && !stored.Values[field].Empty()) {
            entry->Values[field] = stored.Values[field];
            continue;
        }
        std::string why = readError.empty() ? "the stored entry has no " + name : readError;
        AddProblem(state, block.FieldLines[field],
                   name + " is masked (" + PasswordMask + "), which keeps the stored " + name + ", but " + why +
                       "; give the password, or use an export made with passwords shown");
    }
}

// The names given for new entries, as the module reads them.
bool ConvertIdentity(ImportState* state)
{
    // Given refers into state's options and Stored points at state's own members, so the converted
    // names land directly in state.
    const struct {
        const std::string& Given;
        AnsiText* Stored;
        FaceAction GivenAt;
    } names[] = {{state->Options.CallSign, &state->CallSign, ActionGiveCallSign},
                 {state->Options.LoginName, &state->LoginName, ActionGiveLoginName}};
    for (const auto& name : names) {
        std::string problem = Utf8ToAnsi(name.Given, name.Stored);
        if (!problem.empty()) {
            // A bad name comes from the options and has no line in the file, so it goes straight
            // to Result and not to Problems.
            state->Result.Refuse(FaceActionText(name.GivenAt, state->Options.Face) + ": " + problem);
            return false;
        }
    }
    return true;
}

// Server, port and channel from the file; the rest the stored entry's, or the names given.
void ApplyKeptIdentity(TableBlock* block, ChannelEntry* entry, ImportState* state)
{
    ChannelEntry stored;
    bool exists = ChannelEntryExists(entry->Key);
    std::string error = exists ? ReadChannelEntry(entry->Key, &stored) : "";
    // Going on would replace an identity that could not be read. The recorded problem stops the
    // whole import before anything is written.
    if (!error.empty()) {
        AddProblem(state, block->KeyLine, error + "; its call sign, login name and passwords cannot be kept");
        return;
    }
    // Without a stored entry KeepIdentity gets null and uses the given names, or else what the
    // file holds.
    KeepIdentity(entry, exists ? &stored : nullptr, state->CallSign, state->LoginName);
    for (int field = 0; field < ChannelFieldCount; ++field)
        if (exists && IsIdentityField(field))
            block->Masked[field] = false;
}

// A refusal is reported on the line of the field at fault, where the block has one.
void CheckBlock(const TableBlock& block, const ChannelEntry& entry, ImportState* state)
{
    Outcome checked = CheckChannelEntry(entry);
    for (const OutcomeMessage& problem : checked.Messages) {
        // Field can lie outside the value fields, so the range is tested before it is used as an
        // index. A line of 0 means the block has no line for that field; the header's line is used
        // then.
        bool onFieldLine = problem.Field >= 0 && problem.Field < ChannelFieldCount &&
                           block.FieldLines[problem.Field] != 0;
        int line = onFieldLine ? block.FieldLines[problem.Field] : block.KeyLine;
        AddProblem(state, line, "[" + block.Key + "] " + problem.Text);
    }
}

void ReportProblems(ImportState* state)
{
    // Parser faults were collected before those of the blocks, so the list is not in file order
    // yet. The stable sort keeps faults on the same line in the order they were found.
    std::stable_sort(state->Problems.begin(), state->Problems.end(),
                     [](const TableProblem& a, const TableProblem& b) { return a.Line < b.Line; });
    size_t shown = std::min(state->Problems.size(), ProblemListLimit);
    for (size_t index = 0; index < shown; ++index)
        state->Result.Add(MessageRefusal,
                   state->FileName + ":" + std::to_string(state->Problems[index].Line) + ": " +
                       state->Problems[index].Message);
    // With three problems beyond the limit the list ends in "and 3 more", while the closing
    // message counts them all.
    if (state->Problems.size() > shown)
        state->Result.Add(MessageRefusal, "and " + std::to_string(state->Problems.size() - shown) + " more");
    state->Result.Add(MessageRefusal,
               "refused, nothing imported: " + std::to_string(state->Problems.size()) + " problem(s) in " +
                   state->FileName);
    state->Result.Status = OutcomeRefused;
}

std::string EntryCount(size_t count)
{
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

// An entry to import, and the dialled frequency its header gave (empty for a key).
struct ImportedEntry {
    // Entry has its final values here: converted, masks resolved and identity applied.
    ChannelEntry Entry;
    std::string Dialled;
};

void WriteEntries(const std::vector<ImportedEntry>& imported, ImportState* state)
{
    for (const ImportedEntry& one : imported) {
        const ChannelEntry& entry = one.Entry;
        const std::string key = AnsiToUtf8(entry.Key);
        bool replaced = false;
        std::string error = WriteChannelEntry(entry, &replaced);
        // Entries are written one after another without a way back. A failure ends the loop, what
        // was written before stays, and the messages already in Result tell which entries those
        // are.
        if (!error.empty()) {
            state->Result.Add(MessageRefusal,
                       error + "; the entries before it in the file were written");
            state->Result.Status = OutcomeRefused;
            return;
        }
        if (!one.Dialled.empty())
            state->Result.Add(MessageResult, one.Dialled + " reaches Kestrune as " + key);
        // The wording about a kept identity applies to an existing entry only; a new one is
        // "Added" even under KeepIdentity.
        state->Result.Add(MessageResult,
                   (!replaced                     ? "Added the entry " + key
                    : state->Options.KeepIdentity ? "Changed server, port and channel of the entry " + key +
                                                        "; its call sign, login name and passwords are kept"
                                                  : "Replaced the values of the existing entry " + key));
    }
}

void ReportCheck(const std::vector<ImportedEntry>& entries, ImportState* state)
{
    size_t replacing = 0;
    // Counts entries whose key is in the table at this moment: three entries with one of them
    // present give "3 entries would be imported (1 replacing an existing entry)".
    for (const ImportedEntry& entry : entries)
        replacing += ChannelEntryExists(entry.Entry.Key) ? 1 : 0;
    state->Result.Add(MessageResult,
               "Checked " + state->FileName + ": " + EntryCount(entries.size()) + " would be imported (" +
                   std::to_string(replacing) + " replacing an existing entry); nothing written");
}

// The whole file as UTF-8 text, or the refusal.
bool ReadTableText(const std::wstring& path, ImportState* state, std::string* text)
{
    std::string bytes;
    std::string reason = ReadWholeFile(path, TableFileLimit, &bytes);
    // Each step runs only while reason is empty, so the first failure, in reading or in decoding,
    // is the one reported.
    if (reason.empty()) {
        DecodedText decoded = DecodeTextFile(bytes);
        reason = decoded.Problem;
        if (reason.empty())
            *text = WideToUtf8(decoded.Text);
        // The encoding is named so that the user can trace garbled names to a wrong reading. Pure
        // ASCII leaves no such doubt and gets no message.
        if (reason.empty() && decoded.Encoding != EncodingAscii)
            state->Result.Add(MessageResult,
                       "Read " + state->FileName + " as " + TextFileEncodingName(decoded.Encoding) +
                           (decoded.Encoding == EncodingAnsi ? " (code page " + std::to_string(AnsiCodePage()) + ")"
                                                             : ""));
    }
    if (reason.empty())
        return true;
    state->Result.Add(MessageRefusal, "cannot read " + state->FileName + ": " + reason);
    state->Result.Status = OutcomeRefused;
    return false;
}

// The blocks of all readable entries; the others are reported and left out.
std::string ExportText(bool showPasswords, bool shared, CompanionFace readers, size_t* exported, Outcome* result)
{
    std::vector<AnsiText> keys;
    std::string error = ListChannelKeys(&keys);
    // A failed listing does not end the export: the keys found before the error are still written,
    // and the warning and the status show that the list may be incomplete.
    if (!error.empty()) {
        result->Status = OutcomeRefused;
        result->Add(MessageWarning, error);
    }
    std::string text = shared ? SharedTableTextHeading(readers) : TableTextHeading();
    for (const AnsiText& key : keys) {
        ChannelEntry entry;
        error = ReadChannelEntry(key, &entry);
        if (!error.empty() && !ChannelEntryExists(key))
            continue;  // removed since the listing: nothing is left out
        // The store's reason names the entry already; a rule's does not.
        const std::string rule = error.empty() ? FirstRefusal(CheckChannelEntry(entry)) : "";
        if (!rule.empty())
            error = "entry " + AnsiToUtf8(key) + ": " + rule;
        if (!error.empty()) {
            result->Status = OutcomeRefused;
            result->Add(MessageWarning, "left out: " + error);
            continue;
        }
        text += "\n" + (shared ? FormatSharedTableBlock(entry) : FormatTableBlock(entry, showPasswords));
        // Counts the blocks really written, not the keys listed, for the closing message.
        ++*exported;
    }
    return text;
}

// Notepad and the other Windows editors expect CR LF.
std::string WithWindowsLineEnds(const std::string& text)
{
    std::string out;
    // Room for one added CR per 16 characters, so 1600 characters reserve 1700; with shorter lines
    // the string simply grows.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // Expects bare LF in the input; a CR already there would be doubled.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The whole file is written, or nothing: the same for a shared list.
Outcome Export(const std::wstring& path, bool showPasswords, bool shared, CompanionFace readers)
{
    Outcome result = {};
    size_t exported = 0;
    // The text is complete before the file is touched. ExportText may already have put warnings
    // and a refused status into result.
    std::string text = kUtf8Mark + WithWindowsLineEnds(ExportText(showPasswords, shared, readers, &exported, &result));
    std::string fileName = WideToUtf8(path);
    bool replaced = false;
    FileWriteOptions options;
    // Plain-text passwords: nobody else may open the file, not even while it is written.
    options.OwnerOnly = showPasswords;
    std::string reason = WriteWholeFile(path, text, &replaced, options);
    if (!reason.empty()) {
        result.Add(MessageRefusal, "cannot write " + fileName + ": " + reason + "; " + fileName +
                                                " is as it was");
        result.Status = OutcomeRefused;
        return result;
    }
    if (replaced)
        result.Add(MessageResult, "Replaced " + fileName);
    // The status is not reset: when entries were left out the outcome stays refused although the
    // file was written, so the caller can tell the export is not complete.
    result.Add(MessageResult, "Exported " + EntryCount(exported) + " to " + fileName +
                                  (shared          ? ", without call signs, login names and passwords"
                                   : showPasswords ? ", passwords shown"
                                                   : ", passwords masked"));
    return result;
}

}  // namespace

Outcome ImportTableFile(const std::wstring& path, bool checkOnly)
{
    ImportOptions options;
    options.CheckOnly = checkOnly;
    return ImportTableFile(path, options);
}

Outcome ImportTableFile(const std::wstring& path, const ImportOptions& options)
{
    const bool checkOnly = options.CheckOnly;
    ImportState state = {WideToUtf8(path), {}, {}, options, AnsiText(), AnsiText()};
    std::string text;
    // The names come first, so a bad one refuses the import before the file is opened.
    if (!ConvertIdentity(&state) || !ReadTableText(path, &state, &text))
        return state.Result;
    TableText table = ParseTableText(text);
    // Starts with the parser's faults; the checks below add to the same list.
    state.Problems = table.Errors;
    std::vector<ImportedEntry> entries;
    for (TableBlock& block : table.Blocks) {
        ChannelEntry entry;
        // Skips this block but not the rest, so that later blocks are still checked and their
        // faults reported.
        if (block.Broken || !ConvertBlock(block, &entry, &state))
            continue;
        // The order matters: keeping the identity clears masks that ResolveMasks would otherwise
        // handle, and CheckBlock must judge the values as they would be written.
        if (state.Options.KeepIdentity)
            ApplyKeptIdentity(&block, &entry, &state);
        ResolveMasks(block, &entry, &state);
        CheckBlock(block, entry, &state);
        entries.push_back(ImportedEntry{entry, block.Dialled});
    }
    // One problem anywhere refuses the whole file. Nothing has been written up to here, which is
    // what makes "nothing imported" true.
    if (!state.Problems.empty()) {
        ReportProblems(&state);
        return state.Result;
    }
    // Warnings do not stop the import, and a check-only run gives them too.
    for (const ImportedEntry& entry : entries)
        state.Result.Add(MessageWarning, ChannelEntryWarning(entry.Entry));
    if (entries.empty())
        state.Result.Add(MessageResult, state.FileName + " holds no entries; nothing imported");
    else if (checkOnly)
        ReportCheck(entries, &state);
    else
        WriteEntries(entries, &state);
    return state.Result;
}

Outcome ExportTableFile(const std::wstring& path, bool showPasswords)
{
    // No readers are needed: their words appear only in the heading of a shared list.
    return Export(path, showPasswords, false, nullptr);
}

Outcome ExportSharedTableFile(const std::wstring& path, CompanionFace readers)
{
    // Passing false for showPasswords also leaves OwnerOnly off, as fits a file meant for others;
    // the identity lines are dropped by the shared format itself.
    return Export(path, false, true, readers);
}
