// The import file's road up to the registry: the encoding of the bytes, their
// decoding and the table text parser. Whatever the bytes, nothing crashes, a
// file is ASCII exactly when no byte is above 0x7F and ANSI whenever its
// bytes are no UTF-8 and have no mark, and every entry the rules accept reads
// back unchanged from its formatted block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/FuzzCheck.h"
#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/companion/channels/TableTextFormat.h"

namespace {

// The block's texts in the code page (1252 in this build), as an import converts
// them; false when one has no form there.
bool EntryOf(const TableBlock& block, ChannelEntry* entry)
{
    if (!Utf8ToAnsi(block.Key, &entry->Key).empty())
        return false;
    for (int field = 0; field < ChannelFieldCount; ++field)
        if (!Utf8ToAnsi(block.Values[field], &entry->Values[field]).empty())
            return false;
    return true;
}

void CheckRoundTrip(const TableBlock& block)
{
    ChannelEntry entry;
    if (!EntryOf(block, &entry) || !CheckChannelEntry(entry).Succeeded())
        return;
    TableText again = ParseTableText(FormatTableBlock(entry, true));
    Require(again.Errors.empty() && again.Blocks.size() == 1);
    ChannelEntry back;
    Require(EntryOf(again.Blocks[0], &back) && back.Key == entry.Key);
    for (int field = 0; field < ChannelFieldCount; ++field)
        Require(back.Values[field] == entry.Values[field]);
}

bool HasMark(const std::string& bytes)
{
    return bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 || bytes.compare(0, 2, "\xFF\xFE") == 0 ||
           bytes.compare(0, 2, "\xFE\xFF") == 0;
}

void CheckEncoding(const std::string& bytes, TextFileEncoding encoding)
{
    bool highByte = false;
    for (unsigned char c : bytes)
        highByte = highByte || c > 0x7F;
    Require((encoding == EncodingAscii) == !highByte);
    std::wstring wide;
    if (highByte && !HasMark(bytes))
        Require(encoding == (Utf8ToWide(bytes, &wide) ? EncodingUtf8 : EncodingAnsi));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    TextFileEncoding encoding = DetectTextFileEncoding(bytes);
    CheckEncoding(bytes, encoding);
    // The import's own road: decoded to wide text, whatever the encoding, then UTF-8 for the parser.
    DecodedText decoded = DecodeTextFile(bytes);
    Require(decoded.Encoding == encoding);
    if (!decoded.Problem.empty())
        return 0;
    std::string text = WideToUtf8(decoded.Text);
    std::wstring back;
    Require(Utf8ToWide(text, &back));
    TableText table = ParseTableText(text);
    int lastLine = 0;
    for (const TableProblem& problem : table.Errors) {
        Require(problem.Line >= lastLine && problem.Line > 0 && !problem.Message.empty());
        lastLine = problem.Line;
    }
    for (const TableBlock& block : table.Blocks)
        if (!block.Broken)
            CheckRoundTrip(block);
    return 0;
}
