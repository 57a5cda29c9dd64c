// Wide text to standard output or error, so that a path or name shows as the
// user typed it: a console gets it through WriteConsoleW; a pipe or file
// gets it as UTF-8, which holds every character.
#pragma once

#include <string>

enum ConsoleStream { ConsoleOutput, ConsoleError };

void WriteConsoleText(ConsoleStream stream, const std::wstring& text);


// UTF-8, the form in which the programs carry a path inside their messages.
// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(const std::wstring& text);
std::wstring WideFromUtf8(const std::string& text);

// A message in UTF-8, written as WriteConsoleText writes wide text.
void WriteConsoleUtf8(ConsoleStream stream, const std::string& text);
