// Text between the windows (wide) and the channel table (bytes in the Windows
// ANSI code page, as the module reads them).
#pragma once

#include <string>

// False when the code page cannot hold the text exactly; *badPosition is then
// the 1-based position of the first character it cannot hold.
bool WideToTableText(const std::wstring& wide, std::string* text, size_t* badPosition);

std::wstring TableTextToWide(const std::string& text);
