// The native side of the code page seam: there is no process code page off
// Windows, so the native tests and the fuzzers convert with code page 1252,
// the one the Wine prefixes have, as Windows does (the five bytes 1252 leaves
// unassigned stand for U+0081, U+008D, U+008F, U+0090 and U+009D).
#include "tools/companion/text/AnsiCodePageSeam.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

const unsigned kCodePage = 1252;

// 0x80 to 0x9F; every other byte is the code point of its value.
const unsigned kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned CodePointOf(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

}  // namespace

bool ExactAnsiForm(const std::wstring& character, std::string* bytes)
{
    size_t at = 0;
    unsigned codePoint = NextWideCharacter(character, &at);
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (CodePointOf(static_cast<unsigned char>(byte)) == codePoint) {
            bytes->assign(1, static_cast<char>(byte));
            return true;
        }
    }
    return false;
}

unsigned AnsiCodePage()
{
    return kCodePage;
}

std::wstring AnsiToWide(const AnsiText& ansi)
{
    std::wstring wide;
    for (unsigned char byte : ansi.Bytes())
        wide += static_cast<wchar_t>(CodePointOf(byte));
    return wide;
}
