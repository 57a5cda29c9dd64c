/*
 * Converts text both ways between UTF-16 and the ANSI code page. Towards the code page, each
 * character must survive a round trip before its bytes are kept, and the caller's text is set only
 * once all of them have passed. The way back makes no such check and reports no failure.
 */
#include "tools/setup/WideText.h"

#include <windows.h>

namespace {

// Converts one character (a surrogate pair counts as one) and says whether it comes back the same.
bool CodePageHolds(const std::wstring& character)
{
    BOOL usedDefault = FALSE;
    char bytes[8];
    int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, character.data(), static_cast<int>(character.size()),
                                    bytes, sizeof bytes, nullptr, &usedDefault);
    if (count <= 0 || usedDefault)
        return false;
    wchar_t back[4];
    int backCount = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, count, back, 4);
    return backCount == static_cast<int>(character.size()) && std::wstring(back, backCount) == character;
}

}  // namespace

bool WideToTableText(const std::wstring& wide, std::string* text, size_t* badPosition)
{
    std::string converted;
    // Counts characters while i counts UTF-16 units, so a surrogate pair moves position by one and
    // i by two. For "AB" followed by a pair that does not fit, the reported position is 3.
    size_t position = 0;
    for (size_t i = 0; i < wide.size(); ++i) {
        ++position;
        size_t length = IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() ? 2 : 1;
        std::wstring character = wide.substr(i, length);
        i += length - 1;
        if (!CodePageHolds(character)) {
            *badPosition = position;
            return false;
        }
        char bytes[8];
        int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, character.data(),
                                        static_cast<int>(character.size()), bytes, sizeof bytes, nullptr, nullptr);
        converted.append(bytes, count);
    }
    *text = converted;
    return true;
}

std::wstring TableTextToWide(const std::string& text)
{
    if (text.empty())
        return L"";
    // The first call only measures. The empty case has already returned because the API refuses a
    // length of zero.
    int count = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(count, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], count);
    return wide;
}
