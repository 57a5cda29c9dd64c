// The conversions to and from the ANSI code page, above the seam that knows it.
#include <cstdio>

#include "tools/companion/text/AnsiCodePageSeam.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

std::string CodePointName(unsigned codePoint)
{
    char name[16];
    // Pads to at least four digits: 0xE9 gives U+00E9, while 0x1F600 keeps its five.
    std::snprintf(name, sizeof name, "U+%04X", codePoint);
    return name;
}

}  // namespace

namespace {

// The first character (counted from 1) the code page cannot hold exactly, 0 when none.
size_t ConvertExactly(const std::wstring& text, AnsiText* ansi, std::wstring* refused, unsigned* refusedCode)
{
    std::string out;
    size_t position = 1;
    // NextWideCharacter moves `at` past a whole character, while position rises by one, so a
    // surrogate pair counts once. If two letters precede the refused character, `at` is 2 and
    // position is 3.
    for (size_t at = 0; at < text.size(); ++position) {
        size_t start = at;
        unsigned codePoint = NextWideCharacter(text, &at);
        std::wstring character = text.substr(start, at - start);
        std::string bytes;
        if (!ExactAnsiForm(character, &bytes)) {
            *refused = character;
            *refusedCode = codePoint;
            // Leaves before *ansi is assigned, so the caller never receives half a text.
            return position;
        }
        out += bytes;
    }
    *ansi = AnsiText(out);
    // Free to mean success, because positions start at 1.
    return 0;
}

// Names the position only, so that no character of a secret appears in a message.
std::string NoExactForm(size_t position)
{
    return "character " + std::to_string(position) + " has no exact form in the ANSI code page " +
           std::to_string(AnsiCodePage());
}

}  // namespace

// An empty return means success; otherwise it is the message, with the refused character quoted.
std::string WideToAnsi(const std::wstring& text, AnsiText* ansi)
{
    std::wstring refused;
    unsigned codePoint = 0;
    size_t position = ConvertExactly(text, ansi, &refused, &codePoint);
    if (position == 0)
        return "";
    return "character " + std::to_string(position) + " (\"" + WideToUtf8(refused) + "\", " +
           CodePointName(codePoint) + ") has no exact form in the ANSI code page " + std::to_string(AnsiCodePage());
}

// Converts just as WideToAnsi does, but drops the refused character and its code instead of
// showing them.
std::string WideSecretToAnsi(const std::wstring& text, AnsiText* ansi)
{
    std::wstring refused;
    unsigned codePoint = 0;
    size_t position = ConvertExactly(text, ansi, &refused, &codePoint);
    return position == 0 ? "" : NoExactForm(position);
}

std::string Utf8ToAnsi(const std::string& utf8, AnsiText* ansi)
{
    std::wstring wide;
    if (!Utf8ToWide(utf8, &wide))
        return "the text is not valid UTF-8";
    return WideToAnsi(wide, ansi);
}

// Must end in WideSecretToAnsi: going through Utf8ToAnsi would quote a character of the secret.
std::string Utf8SecretToAnsi(const std::string& utf8, AnsiText* ansi)
{
    std::wstring wide;
    if (!Utf8ToWide(utf8, &wide))
        return "the text is not valid UTF-8";
    return WideSecretToAnsi(wide, ansi);
}

std::string AnsiToUtf8(const AnsiText& ansi)
{
    return WideToUtf8(AnsiToWide(ansi));
}

DecodedText DecodeTextFile(const std::string& bytes)
{
    DecodedText decoded = {L"", DetectTextFileEncoding(bytes), ""};
    // Checked before decoding, so a file with a problem returns with its encoding set and its text
    // empty.
    decoded.Problem = TextFileProblem(bytes, decoded.Encoding);
    if (!decoded.Problem.empty())
        return decoded;
    // The ANSI branch cannot report a problem; the Unicode decoder's return value becomes Problem.
    if (decoded.Encoding == EncodingAnsi)
        decoded.Text = AnsiToWide(AnsiText(bytes));
    else
        decoded.Problem = DecodeUnicodeText(bytes, decoded.Encoding, &decoded.Text);
    return decoded;
}
