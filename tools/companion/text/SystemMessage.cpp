#include "tools/companion/text/SystemMessage.h"

#include <windows.h>

#include "tools/companion/text/TextEncoding.h"

std::string SystemMessage(unsigned long code)
{
    wchar_t text[512] = L"";
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  static_cast<DWORD>(code), 0, text, sizeof text / sizeof text[0], nullptr);
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' || text[length - 1] == L' ' ||
                          text[length - 1] == L'.'))
        --length;
    std::string number = "error " + std::to_string(code);
    if (length == 0)
        return number;
    return WideToUtf8(std::wstring(text, length)) + " (" + number + ")";
}
