// The pure half of the text conversions; AnsiCodePage.cpp has the Windows half.
#include "tools/companion/text/TextEncoding.h"

namespace {

const char kUtf8Mark[] = "\xEF\xBB\xBF";

bool IsHighSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(unsigned unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Gives one to four bytes: U+20AC becomes E2 82 AC. Surrogates are not checked here; WideToUtf8
// replaces them before calling.
void AppendUtf8(unsigned codePoint, std::string* out)
{
    if (codePoint < 0x80) {
        *out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        *out += static_cast<char>(0xC0 | (codePoint >> 6));
        *out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out += static_cast<char>(0xE0 | (codePoint >> 12));
        *out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (codePoint >> 18));
        *out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void AppendUtf16(unsigned codePoint, std::wstring* out)
{
    if (codePoint < 0x10000) {
        *out += static_cast<wchar_t>(codePoint);
        return;
    }
    // U+1F600 leaves 0xF600: its upper ten bits (0x3D) give D83D, its lower ten (0x200) give DE00.
    codePoint -= 0x10000;
    *out += static_cast<wchar_t>(0xD800 + (codePoint >> 10));
    *out += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
}

// One UTF-8 sequence from text[*at]; false when it is not well-formed.
bool NextUtf8(const std::string& text, size_t* at, unsigned* codePoint)
{
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    unsigned lead = static_cast<unsigned char>(text[*at]);
    // C0 and C1 could only begin overlong forms, F5 and above would pass U+10FFFF, and 80 to BF
    // only continue a sequence; all of these give -1.
    int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                              : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
    if (extra < 0 || *at + extra >= text.size())
        return false;
    // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes.
    unsigned value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned next = static_cast<unsigned char>(text[*at + i]);
        if ((next & 0xC0) != 0x80)
            return false;
        // Each further byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    const unsigned smallest[] = {0, 0x80, 0x800, 0x10000};
    // The smallest value for each length catches overlong forms: E0 80 80 decodes to 0, below
    // 0x800. *at moves only after this last test, so a caller can go on from the bad byte.
    if (value < smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    *at += extra + 1;
    *codePoint = value;
    return true;
}

bool IsValidUtf8(const std::string& text)
{
    // Using the real decoder keeps detection and decoding in agreement: what is detected as UTF-8
    // will also decode.
    std::wstring ignored;
    return Utf8ToWide(text, &ignored);
}

bool IsAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

std::string DecodeUtf16(const std::string& bytes, bool bigEndian, std::wstring* text)
{
    // The bytes must begin with the two-byte mark, which is left out of the count; with fewer than
    // two bytes the subtraction would wrap.
    size_t length = bytes.size() - 2;
    if (length % 2 != 0)
        return "the UTF-16 text has an odd number of bytes; the file is cut off";
    std::wstring decoded;
    decoded.reserve(length / 2);
    for (size_t at = 2; at < bytes.size(); at += 2) {
        unsigned first = static_cast<unsigned char>(bytes[at]);
        unsigned second = static_cast<unsigned char>(bytes[at + 1]);
        // The bytes 41 00 are "A" in little endian, 00 41 in big endian. Surrogates are copied
        // without checking their pairing.
        decoded += static_cast<wchar_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    *text = decoded;
    return "";
}

}  // namespace

unsigned NextWideCharacter(const std::wstring& text, size_t* at)
{
    // *at must be inside the text. The mask keeps 16 bits where wchar_t is wider.
    unsigned unit = static_cast<unsigned>(text[(*at)++]) & 0xFFFF;
    if (!IsHighSurrogate(unit) || *at >= text.size())
        return unit;
    unsigned low = static_cast<unsigned>(text[*at]) & 0xFFFF;
    // The unit after a lone high surrogate is not consumed; the next call reads it as a character
    // of its own.
    if (!IsLowSurrogate(low))
        return unit;
    ++*at;
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}

std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        unsigned codePoint = NextWideCharacter(text, &at);
        // A lone surrogate has no UTF-8 form: U+FFFD shows where it was.
        AppendUtf8(IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint) ? 0xFFFD : codePoint, &out);
    }
    return out;
}

bool Utf8ToWide(const std::string& utf8, std::wstring* wide)
{
    std::wstring out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        unsigned codePoint = 0;
        if (!NextUtf8(utf8, &at, &codePoint))
            return false;
        AppendUtf16(codePoint, &out);
    }
    *wide = out;
    return true;
}

std::wstring Utf8ToWideForDisplay(const std::string& utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        unsigned codePoint = 0;
        if (NextUtf8(utf8, &at, &codePoint)) {
            AppendUtf16(codePoint, &out);
        } else {
            out += static_cast<wchar_t>(0xFFFD);
            // Moving one byte at a time finds the next good character again: E2 82 41 shows as two
            // U+FFFD and then "A".
            ++at;
        }
    }
    return out;
}

const char* TextFileEncodingName(TextFileEncoding encoding)
{
    switch (encoding) {
    case EncodingAscii: return "ASCII";
    case EncodingUtf8: return "UTF-8";
    case EncodingUtf8Bom: return "UTF-8 with byte order mark";
    case EncodingUtf16Le: return "UTF-16 LE";
    case EncodingUtf16Be: return "UTF-16 BE";
    case EncodingAnsi: return "ANSI";
    }
    return "ANSI";
}

TextFileEncoding DetectTextFileEncoding(const std::string& bytes)
{
    // The marks are tested first, since bytes that begin with FF FE or FE FF are not valid UTF-8
    // and would end up as ANSI. Bytes shorter than a mark simply do not match it.
    if (bytes.compare(0, 3, kUtf8Mark) == 0)
        return EncodingUtf8Bom;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0)
        return EncodingUtf16Le;
    if (bytes.compare(0, 2, "\xFE\xFF") == 0)
        return EncodingUtf16Be;
    // ASCII is also valid UTF-8, so it must be tested before UTF-8. An empty file counts as ASCII.
    if (IsAscii(bytes))
        return EncodingAscii;
    return IsValidUtf8(bytes) ? EncodingUtf8 : EncodingAnsi;
}

std::string DecodeUnicodeText(const std::string& bytes, TextFileEncoding encoding, std::wstring* text)
{
    switch (encoding) {
    case EncodingAscii:
    case EncodingUtf8:
        return Utf8ToWide(bytes, text) ? "" : "the text is not valid UTF-8";
    case EncodingUtf8Bom:
        // The encoding must fit the bytes: the three bytes of the mark are cut off without looking
        // at them again.
        return Utf8ToWide(bytes.substr(3), text) ? "" : "the text after the UTF-8 byte order mark is not valid UTF-8";
    case EncodingUtf16Le:
        return DecodeUtf16(bytes, false, text);
    case EncodingUtf16Be:
        return DecodeUtf16(bytes, true, text);
    case EncodingAnsi:
        break;
    }
    return "ANSI text needs the code page to be decoded";
}

std::string TextFileProblem(const std::string& bytes, TextFileEncoding encoding)
{
    const bool utf16 = encoding == EncodingUtf16Le || encoding == EncodingUtf16Be;
    const size_t unit = utf16 ? 2 : 1;
    // UTF-16 is walked in pairs from behind its mark. An odd last byte is passed over here;
    // DecodeUtf16 reports it.
    for (size_t at = utf16 ? 2 : 0; at + unit <= bytes.size(); at += unit) {
        // In UTF-16 one zero byte is normal, as in 41 00 for "A"; only a pair of zeros is a NUL
        // character.
        if (bytes[at] != '\0' || (utf16 && bytes[at + 1] != '\0'))
            continue;
        // ASCII text in UTF-16 has a NUL in every other byte.
        const bool looksUtf16 = !utf16 && bytes.size() >= 4 && (bytes[0] == '\0') != (bytes[1] == '\0') &&
                                (bytes[2] == '\0') != (bytes[3] == '\0');
        // 41 00 42 00 has exactly one zero in each of its first two pairs and gets the UTF-16
        // advice; 00 00 41 42 does not.
        return looksUtf16 ? "it is not a text file as read: it looks like UTF-16 without its byte order mark; save it "
                            "again as Unicode or UTF-8"
                          : "it is not a text file: it holds NUL bytes";
    }
    return "";
}
