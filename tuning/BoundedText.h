#pragma once

#include <cstdarg>
#include <cstddef>

// The one way the module fills a text buffer: what does not fit is cut, and
// the text is always terminated.
void FormatText(char* text, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void FormatTextList(char* text, size_t size, const char* format, va_list arguments);
