#include "tools/companion/text/SystemMessage.h"

#include <windows.h>

#include "tools/companion/text/MessageInserts.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

bool IsTrailing(char c)
{
    return c == '\n' || c == '\r' || c == ' ' || c == '.';
}

}  // namespace

std::string SystemMessage(unsigned long code, const std::vector<std::string>& inserts)
{
    // The inserts are filled here, not by the system: it would read past an array too short for the text.
    wchar_t text[512] = L"";
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  static_cast<DWORD>(code), 0, text, sizeof text / sizeof text[0], nullptr);
    std::string number = "error " + std::to_string(code);
    std::string filled;
    if (length == 0 || !FillMessageInserts(WideToUtf8(std::wstring(text, length)), inserts, &filled))
        return number;
    while (!filled.empty() && IsTrailing(filled.back()))
        filled.pop_back();
    return filled.empty() ? number : filled + " (" + number + ")";
}
