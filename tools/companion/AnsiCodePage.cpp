// The Windows half of the text conversions: the ANSI code page, exactly.
#include <windows.h>

#include <cstdio>

#include "tools/companion/TextEncoding.h"

namespace {

// Long enough for one character in any code page Windows has.
const int kCharacterBytes = 8;

// Expects one UTF-16 unit or a whole surrogate pair. The pair D83D DE00 gives 10000 + (3D << 10) +
// 200 = 1F600 in hexadecimal, shown as U+1F600; shorter values are padded to four digits, as in
// U+00E9.
std::string CodePointName(const std::wstring& character)
{
    unsigned codePoint = static_cast<unsigned>(character[0]) & 0xFFFF;
    if (character.size() == 2)
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + ((static_cast<unsigned>(character[1]) & 0xFFFF) - 0xDC00);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", codePoint);
    return name;
}

// The character's bytes when they read back as the same character.
bool ExactAnsiForm(const std::wstring& character, std::string* bytes)
{
    char buffer[kCharacterBytes];
    BOOL usedDefault = FALSE;
    // Without best fit Windows does not swap in a similar-looking character, and usedDefault tells
    // when it had to put in the default character instead.
    int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, character.data(),
                                    static_cast<int>(character.size()), buffer, sizeof buffer, nullptr,
                                    &usedDefault);
    if (count <= 0 || usedDefault)
        return false;
    wchar_t back[kCharacterBytes];
    int backCount = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, buffer, count, back, kCharacterBytes);
    // A failed conversion gives 0, which never equals the length of a character, so back is
    // compared only when it was filled.
    if (backCount != static_cast<int>(character.size()) || std::wstring(back, backCount) != character)
        return false;
    bytes->assign(buffer, count);
    return true;
}

// The index must lie inside the text. A high surrogate without a low one after it, also at the
// very end, counts as one character of its own.
size_t CharacterLength(const std::wstring& text, size_t at)
{
    unsigned unit = static_cast<unsigned>(text[at]) & 0xFFFF;
    bool pair = unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() &&
                (static_cast<unsigned>(text[at + 1]) & 0xFFFF) >= 0xDC00 &&
                (static_cast<unsigned>(text[at + 1]) & 0xFFFF) <= 0xDFFF;
    return pair ? 2 : 1;
}

}  // namespace

unsigned AnsiCodePage()
{
    return GetACP();
}

// Converts one character at a time so that a refusal can name the one at fault. On refusal *ansi
// keeps its old value.
std::string WideToAnsi(const std::wstring& text, std::string* ansi)
{
    std::string out;
    // Counts characters from 1, not UTF-16 units: after one surrogate pair the next character is
    // number 2, although at is then 2 counted from 0.
    size_t position = 1;
    for (size_t at = 0; at < text.size(); ++position) {
        std::wstring character = text.substr(at, CharacterLength(text, at));
        std::string bytes;
        if (!ExactAnsiForm(character, &bytes))
            return "character " + std::to_string(position) + " (\"" + WideToUtf8(character) + "\", " +
                   CodePointName(character) + ") has no exact form in the ANSI code page " +
                   std::to_string(AnsiCodePage());
        out += bytes;
        at += character.size();
    }
    *ansi = out;
    return "";
}

std::string Utf8ToAnsi(const std::string& utf8, std::string* ansi)
{
    std::wstring wide;
    if (!Utf8ToWide(utf8, &wide))
        return "the text is not valid UTF-8";
    return WideToAnsi(wide, ansi);
}

std::wstring AnsiToWide(const std::string& ansi)
{
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (ansi.empty())
        return L"";
    // The first call only measures; the second fills the string. If measuring fails the result is
    // empty, with no error for the caller.
    int count = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(count > 0 ? count : 0, L'\0');
    if (count > 0)
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], count);
    return wide;
}

std::string AnsiToUtf8(const std::string& ansi)
{
    return WideToUtf8(AnsiToWide(ansi));
}

DecodedText DecodeTextFile(const std::string& bytes)
{
    DecodedText decoded = {L"", DetectTextFileEncoding(bytes), ""};
    // Only the Unicode branch can set Problem; text taken as ANSI leaves it empty.
    if (decoded.Encoding == EncodingAnsi)
        decoded.Text = AnsiToWide(bytes);
    else
        decoded.Problem = DecodeUnicodeText(bytes, decoded.Encoding, &decoded.Text);
    return decoded;
}
