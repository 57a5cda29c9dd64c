/*
 * Small helpers over the window text calls, each working on one control or one string and keeping
 * no state.
 */
#include "tools/setup/DialogText.h"

#include "tools/companion/text/TextEncoding.h"

std::wstring ControlText(HWND dialog, int control)
{
    HWND window = GetDlgItem(dialog, control);
    // One place more than the length, for the NUL that GetWindowTextW writes; the resize then cuts
    // the text to the characters copied.
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, &text[0], static_cast<int>(text.size())));
    return text;
}

void SetControlUtf8(HWND dialog, int control, const std::string& utf8)
{
    SetDlgItemTextW(dialog, control, Utf8ToWideForDisplay(utf8).c_str());
}

std::string WithWindowsLineEnds(const std::string& text)
{
    std::string lines;
    for (char c : text) {
        // A pair already there is kept: "a\r\nb\nc" becomes "a\r\nb\r\nc".
        if (c == '\n' && (lines.empty() || lines.back() != '\r'))
            lines += '\r';
        lines += c;
    }
    return lines;
}
