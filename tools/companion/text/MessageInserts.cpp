/*
 * One pass over the text copies plain characters, turns escapes into what they stand for and puts
 * the given inserts in place of their numbers. The result grows in a local string and is handed
 * over only at the end, so a refusal leaves the caller's string alone. Inserted text is not
 * scanned again, so a % inside an insert stays.
 */
#include "tools/companion/text/MessageInserts.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The escapes that stand for one character; %n is a line break.
bool EscapedCharacter(char c, std::string* out)
{
    switch (c) {
    case 'n':
        *out += "\r\n";
        return true;
    case 'r':
        *out += '\r';
        return true;
    case 't':
        *out += '\t';
        return true;
    case 'b':
        *out += ' ';
        return true;
    default:
        break;
    }
    if (IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return false;
    *out += c;  // %%, %., %! and the like: the character itself
    return true;
}

// After "%N": skips a "!format!" of the insert; the insert is given as text.
size_t PastInsertFormat(const std::string& text, size_t at)
{
    if (at >= text.size() || text[at] != '!')
        return at;
    size_t close = text.find('!', at + 1);
    return close == std::string::npos ? text.size() : close + 1;
}

}  // namespace

bool FillMessageInserts(const std::string& text, const std::vector<std::string>& inserts, std::string* filled)
{
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%' || at + 1 == text.size()) {
            out += text[at];
            continue;
        }
        char next = text[++at];
        if (next == '0')
            break;
        if (!IsDigit(next)) {
            if (!EscapedCharacter(next, &out))
                out += std::string("%") + next;
            continue;
        }
        size_t number = static_cast<size_t>(next - '0');
        // %12 is insert 12, and %123 is insert 12 followed by a plain 3.
        if (at + 1 < text.size() && IsDigit(text[at + 1]))
            number = number * 10 + static_cast<size_t>(text[++at] - '0');
        if (number == 0 || number > inserts.size())
            return false;
        out += inserts[number - 1];
        // Stepping back one makes up for the loop's ++at: in "%1!s!x" the format closes at index
        // 4, so the loop goes on at 5, the x.
        at = PastInsertFormat(text, at + 1) - 1;
    }
    *filled = out;
    return true;
}
