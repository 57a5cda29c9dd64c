#include "tuning/LastErrorText.h"

#include <cstdarg>
#include <cstdio>

char LastErrorText[kLastErrorTextSize];

void WriteLastErrorText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(LastErrorText, sizeof LastErrorText, format, arguments);
    va_end(arguments);
}
