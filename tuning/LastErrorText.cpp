/*
 * Passes printf-style arguments on to a bounded formatter that fills one process-wide buffer.
 */
#include "tuning/LastErrorText.h"

#include <cstdarg>

#include "tuning/BoundedText.h"

// Static storage starts zeroed, so this reads as empty before the first call.
char LastErrorText[kLastErrorTextSize];

void SetLastErrorText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatTextList(LastErrorText, sizeof LastErrorText, format, arguments);
    va_end(arguments);
}
