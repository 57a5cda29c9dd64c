/*
 * Both functions pass the caller's buffer size to std::vsnprintf, FormatText by first collecting
 * its arguments in a va_list.
 */
#include "tuning/BoundedText.h"

#include <cstdio>

void FormatTextList(char* text, size_t size, const char* format, va_list arguments)
{
    std::vsnprintf(text, size, format, arguments);
}

void FormatText(char* text, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatTextList(text, size, format, arguments);
    va_end(arguments);
}
