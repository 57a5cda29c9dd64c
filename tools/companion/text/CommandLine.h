// One argument of a command line that another program is started with.
#pragma once

#include <string>

// An argument as CommandLineToArgvW and the C runtime give it back: quoted when
// it is empty or holds a blank or a quote, backslashes before a quote doubled.
std::wstring QuotedArgument(const std::wstring& argument);
