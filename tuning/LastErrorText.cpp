#include "tuning/LastErrorText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

char LastErrorText[kLastErrorTextSize];

void WriteLastErrorText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(LastErrorText, sizeof LastErrorText, format, arguments);
    va_end(arguments);
}

// A plain copy: the status driver resets the text on every tooltip request.
void SetLastErrorText(const char* text)
{
    size_t length = strnlen(text, sizeof LastErrorText - 1);
    std::memcpy(LastErrorText, text, length);
    LastErrorText[length] = '\0';
}
