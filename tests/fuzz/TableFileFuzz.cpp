// The import file's road up to the registry: the encoding of the bytes, their
// decoding and the table text parser. Whatever the bytes, nothing crashes, a
// file is ASCII exactly when no byte is above 0x7F and ANSI whenever its
// bytes are no UTF-8 and have no mark, and every entry the rules accept reads
// back unchanged from its formatted block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/companion/channels/ChannelEntry.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/companion/channels/TableTextFormat.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRoundTrip(const ChannelEntry& entry)
{
    if (!CheckChannelEntry(entry).Message.empty())
        return;
    TableText again = ParseTableText(FormatTableBlock(entry, true));
    Require(again.Errors.empty() && again.Blocks.size() == 1);
    Require(again.Blocks[0].Entry.Key == entry.Key);
    for (int field = 0; field < ChannelFieldCount; ++field)
        Require(again.Blocks[0].Entry.Values[field] == entry.Values[field]);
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
    std::string text = bytes;  // ANSI: the parser sees the bytes as they are
    if (encoding != EncodingAnsi) {
        std::wstring wide;
        if (!DecodeUnicodeText(bytes, encoding, &wide).empty())
            return 0;
        text = WideToUtf8(wide);
        std::wstring back;
        Require(Utf8ToWide(text, &back));
    }
    TableText table = ParseTableText(text);
    int lastLine = 0;
    for (const TableProblem& problem : table.Errors) {
        Require(problem.Line >= lastLine && problem.Line > 0 && !problem.Message.empty());
        lastLine = problem.Line;
    }
    for (const TableBlock& block : table.Blocks)
        if (!block.Broken)
            CheckRoundTrip(block.Entry);
    return 0;
}
