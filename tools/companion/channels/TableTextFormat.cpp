/*
 * Turns channel entries into editable text and reads such text back into blocks, collecting every
 * problem with its line number instead of stopping at the first. One Parser goes through the lines
 * in order: a header opens a block, and a NAME = VALUE line fills the block opened last. The
 * writing side quotes and masks values by the same rules that the reading side undoes, so a change
 * to one needs the same change in the other.
 */
#include "tools/companion/channels/TableTextFormat.h"

#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/text/TextEncoding.h"

const char* const PasswordMask = "********";

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& text)
{
    // A text of blanks only leaves begin equal to end, which gives an empty string.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool IsQuoted(const std::string& text)
{
    // A lone quote mark is both front and back of its text; without the size test it would be read
    // as an empty quoted value.
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// Quotes exactly the values that reading back would otherwise change.
std::string QuoteIfNeeded(const std::string& value, bool isShownPassword)
{
    // Quotes inside are not escaped, as reading takes off one outer pair only: a value "a" with
    // its own quotes is written ""a"" and comes back whole.
    bool needed = (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()))) ||
                  IsQuoted(value) || (isShownPassword && value == PasswordMask);
    return needed ? "\"" + value + "\"" : value;
}

std::string FormatValue(int field, const std::string& value, bool showPasswords)
{
    if (!IsPasswordField(field))
        return QuoteIfNeeded(value, false);
    // An empty password stays empty, so the text tells "none" from "hidden".
    if (!showPasswords)
        return value.empty() ? "" : PasswordMask;
    return QuoteIfNeeded(value, true);
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        // Steps over the line end, so "a\n\nb" gives three lines and the numbers agree with an
        // editor's; a last line without a line end also stops the loop here.
        start = end + 1;
    }
    // Editors may put a byte order mark before the first line.
    if (!lines.empty() && lines[0].compare(0, 3, "\xEF\xBB\xBF") == 0)
        lines[0].erase(0, 3);
    return lines;
}

struct Parser {
    int Line;
    TableText Result;
};

void AddError(Parser* parser, const std::string& message)
{
    parser->Result.Errors.push_back(TableProblem{parser->Line, message});
}

// The header's key; a comment may follow the bracket, nothing else may.
bool ReadHeader(Parser* parser, const std::string& line, std::string* key)
{
    // The first bracket closes the header: [123.45] # tower gives the key 123.45 and leaves "#
    // tower" as the comment.
    size_t close = line.find(']');
    if (close == std::string::npos) {
        AddError(parser, "the header " + line + " has no closing \"]\"; write it as [123.45]");
        return false;
    }
    std::string after = Trim(line.substr(close + 1));
    if (!after.empty() && after[0] != '#') {
        AddError(parser, "text after the header's \"]\": \"" + after + "\"; a comment starts with #");
        return false;
    }
    *key = Trim(line.substr(1, close - 1));
    return true;
}

// A header with three decimals is a frequency as dialled: its block is the key it reaches.
bool ReadDialledHeader(Parser* parser, TableBlock* block)
{
    const std::string& typed = block->Key;
    size_t point = typed.find('.');
    // Counts the characters after the first point: 123.45 has two and stays a key, 123.455 has
    // three and is looked up.
    if (point == std::string::npos || typed.size() - point - 1 < 3)
        return true;
    FrequencyReading reading = ReadFrequencyOrKey(typed);
    if (!reading.Problem.empty()) {
        AddError(parser, reading.Problem);
        return false;
    }
    // typed refers to block->Key itself, so it no longer holds the typed text once the key is set
    // below.
    block->Dialled = reading.Dialled;
    block->Key = reading.Key;
    return true;
}

void StartBlock(Parser* parser, const std::string& line)
{
    // The braces zero the arrays; ReadField takes a FieldLines of 0 as "not given yet".
    TableBlock block = {};
    // A refused header still opens a block, so that its lines are not blamed on the block before.
    if (!ReadHeader(parser, line, &block.Key) || !ReadDialledHeader(parser, &block))
        block.Broken = true;
    block.KeyLine = parser->Line;
    // Keys are compared after conversion, so [123.455] collides with [123.45]. A third use of a
    // key is reported once against each earlier one.
    for (const TableBlock& earlier : parser->Result.Blocks)
        if (!block.Broken && !earlier.Broken && earlier.Key == block.Key)
            AddError(parser, "the key " + block.Key + " is given twice; first at line " +
                                 std::to_string(earlier.KeyLine) +
                                 (block.Dialled.empty() && earlier.Dialled.empty()
                                      ? ""
                                      : " (a dialled frequency in the header reaches Kestrune as its key)"));
    parser->Result.Blocks.push_back(block);
}

void ReadField(Parser* parser, const std::string& line)
{
    // Only the first "=" divides the line, so a value may contain more of them.
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
        AddError(parser, "expected NAME = VALUE, a [KEY] header, a # comment or an empty line");
        return;
    }
    std::string name = Trim(line.substr(0, equals));
    int field = ChannelFieldByName(name);
    if (field < 0) {
        AddError(parser, "unknown value name \"" + name + "\"; the names are IpAddress, Port, "
                         "LoginName, Password, CallSign, ChannelName, ChannelPassword");
        return;
    }
    if (parser->Result.Blocks.empty()) {
        AddError(parser, name + " comes before the first [KEY] header");
        return;
    }
    TableBlock& block = parser->Result.Blocks.back();
    // The first value stands; a repeated one is reported and dropped.
    if (block.FieldLines[field] != 0) {
        AddError(parser, name + " is given twice in this block; first at line " +
                             std::to_string(block.FieldLines[field]));
        return;
    }
    // A # here belongs to the value, unlike after a header.
    std::string value = Trim(line.substr(equals + 1));
    bool quoted = IsQuoted(value);
    // Tested before the quotes come off, so a quoted ******** is a real password of eight
    // asterisks. Values receives the asterisks in both cases; only Masked tells them apart.
    block.Masked[field] = IsPasswordField(field) && !quoted && value == PasswordMask;
    block.Values[field] = quoted ? value.substr(1, value.size() - 2) : value;
    block.FieldLines[field] = parser->Line;
}

}  // namespace

std::string FormatTableBlock(const ChannelEntry& entry, bool showPasswords)
{
    std::string block = "[" + AnsiToUtf8(entry.Key) + "]\n";
    for (int field = 0; field < ChannelFieldCount; ++field) {
        std::string value = FormatValue(field, AnsiToUtf8(entry.Values[field]), showPasswords);
        // An empty value is written as "Port =", with no blank after the sign.
        block += std::string(ChannelFieldName(field)) + " =" + (value.empty() ? "" : " ") + value + "\n";
    }
    return block;
}

std::string TableTextHeading()
{
    // Each line starts with #, so ParseTableText skips the heading.
    return "# Kestrune channel table. One block per channel: [KEY], then NAME = VALUE lines.\n"
           "# Quotes around a value keep blanks at its ends. A password shown as ********\n"
           "# keeps the password already stored for that key when imported.\n";
}

TableText ParseTableText(const std::string& text)
{
    Parser parser = {0, {}};
    for (const std::string& rawLine : SplitLines(text)) {
        // Raised before any line is skipped, so comments and empty lines count too and the first
        // line is 1.
        ++parser.Line;
        std::string line = Trim(rawLine);
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[')
            StartBlock(&parser, line);
        else
            ReadField(&parser, line);
    }
    return parser.Result;
}
