// Lines typed at the prompt, as UTF-8 like the rest of the program's text.
#pragma once

#include <string>

// True when standard input is a console (then a prompt is shown).
bool InputIsConsole();

// The next line without its line end; false at the end of the input. A
// console is read as wide text; piped input as UTF-8, or ANSI when the bytes
// are not UTF-8, the rule for script files.
bool ReadPromptLine(std::string& line);
