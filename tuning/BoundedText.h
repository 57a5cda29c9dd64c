#pragma once

#include <cstdarg>
#include <cstddef>

// Bounded formatting for LastErrorText, the status text and the channel
// entry's fields: what does not fit is cut, and the text is always
// terminated. The other buffers are filled with std::snprintf directly,
// which does the same; FormatTextList is for SetLastErrorText's own arguments.
void FormatText(char* text, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void FormatTextList(char* text, size_t size, const char* format, va_list arguments);
