// A password given as "-": asked for on the console without echo, or read as
// one line from standard input when that is not a console (a pipe, a file).
#pragma once

#include <string>

// Returns what went wrong, empty when *password holds the line (without its end).
std::string ReadPassword(const std::string& prompt, std::wstring* password);
