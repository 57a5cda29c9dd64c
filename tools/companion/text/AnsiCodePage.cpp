// The Windows side of the code page seam: the process's ANSI code page, exactly.
#include <windows.h>

#include "tools/companion/text/AnsiCodePageSeam.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// Long enough for one character in any code page Windows has.
const int kCharacterBytes = 8;

}  // namespace

bool ExactAnsiForm(const std::wstring& character, std::string* bytes)
{
    char buffer[kCharacterBytes];
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS Windows may put a similar-looking character in place of one the
    // code page lacks; usedDefault reports the replacement character.
    int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, character.data(),
                                    static_cast<int>(character.size()), buffer, sizeof buffer, nullptr,
                                    &usedDefault);
    if (count <= 0 || usedDefault)
        return false;
    wchar_t back[kCharacterBytes];
    int backCount = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, buffer, count, back, kCharacterBytes);
    // Only a round trip that returns the very same character counts as exact. The caller's bytes
    // are left alone on failure.
    if (backCount != static_cast<int>(character.size()) || std::wstring(back, backCount) != character)
        return false;
    bytes->assign(buffer, count);
    return true;
}

unsigned AnsiCodePage()
{
    return GetACP();
}

std::wstring AnsiToWide(const AnsiText& text)
{
    const std::string& ansi = text.Bytes();
    if (ansi.empty())
        return L"";
    // The first call only measures. With the length passed explicitly, no terminator is counted
    // and zero bytes inside the text are converted too.
    int count = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    // A failed measurement gives an empty text, with no error reported.
    std::wstring wide(count > 0 ? count : 0, L'\0');
    if (count > 0)
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], count);
    return wide;
}
