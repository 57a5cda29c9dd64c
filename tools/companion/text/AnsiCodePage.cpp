// The Windows half of the text conversions: the ANSI code page, exactly.
#include <windows.h>

#include <cstdio>

#include "tools/companion/text/TextEncoding.h"

namespace {

// Long enough for one character in any code page Windows has.
const int kCharacterBytes = 8;

std::string CodePointName(unsigned codePoint)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", codePoint);
    return name;
}

// The character's bytes when they read back as the same character.
bool ExactAnsiForm(const std::wstring& character, std::string* bytes)
{
    char buffer[kCharacterBytes];
    BOOL usedDefault = FALSE;
    int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, character.data(),
                                    static_cast<int>(character.size()), buffer, sizeof buffer, nullptr,
                                    &usedDefault);
    if (count <= 0 || usedDefault)
        return false;
    wchar_t back[kCharacterBytes];
    int backCount = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, buffer, count, back, kCharacterBytes);
    if (backCount != static_cast<int>(character.size()) || std::wstring(back, backCount) != character)
        return false;
    bytes->assign(buffer, count);
    return true;
}

}  // namespace

unsigned AnsiCodePage()
{
    return GetACP();
}

namespace {

// The first character (counted from 1) the code page cannot hold exactly, 0 when none.
size_t ConvertExactly(const std::wstring& text, std::string* ansi, std::wstring* refused, unsigned* refusedCode)
{
    std::string out;
    size_t position = 1;
    for (size_t at = 0; at < text.size(); ++position) {
        size_t start = at;
        unsigned codePoint = NextWideCharacter(text, &at);
        std::wstring character = text.substr(start, at - start);
        std::string bytes;
        if (!ExactAnsiForm(character, &bytes)) {
            *refused = character;
            *refusedCode = codePoint;
            return position;
        }
        out += bytes;
    }
    *ansi = out;
    return 0;
}

std::string NoExactForm(size_t position)
{
    return "character " + std::to_string(position) + " has no exact form in the ANSI code page " +
           std::to_string(AnsiCodePage());
}

}  // namespace

std::string WideToAnsi(const std::wstring& text, std::string* ansi)
{
    std::wstring refused;
    unsigned codePoint = 0;
    size_t position = ConvertExactly(text, ansi, &refused, &codePoint);
    if (position == 0)
        return "";
    return "character " + std::to_string(position) + " (\"" + WideToUtf8(refused) + "\", " +
           CodePointName(codePoint) + ") has no exact form in the ANSI code page " + std::to_string(AnsiCodePage());
}

std::string WideSecretToAnsi(const std::wstring& text, std::string* ansi)
{
    std::wstring refused;
    unsigned codePoint = 0;
    size_t position = ConvertExactly(text, ansi, &refused, &codePoint);
    return position == 0 ? "" : NoExactForm(position);
}

std::string Utf8ToAnsi(const std::string& utf8, std::string* ansi)
{
    std::wstring wide;
    if (!Utf8ToWide(utf8, &wide))
        return "the text is not valid UTF-8";
    return WideToAnsi(wide, ansi);
}

std::string Utf8SecretToAnsi(const std::string& utf8, std::string* ansi)
{
    std::wstring wide;
    if (!Utf8ToWide(utf8, &wide))
        return "the text is not valid UTF-8";
    return WideSecretToAnsi(wide, ansi);
}

std::wstring AnsiToWide(const std::string& ansi)
{
    if (ansi.empty())
        return L"";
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
    decoded.Problem = TextFileProblem(bytes, decoded.Encoding);
    if (!decoded.Problem.empty())
        return decoded;
    if (decoded.Encoding == EncodingAnsi)
        decoded.Text = AnsiToWide(bytes);
    else
        decoded.Problem = DecodeUnicodeText(bytes, decoded.Encoding, &decoded.Text);
    return decoded;
}
