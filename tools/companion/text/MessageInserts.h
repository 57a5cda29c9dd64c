// A system message's inserts (%1, %2!s!, ...) and escapes (%%, %n, %.),
// filled the way FormatMessage would, so that no message reaches a user with
// a hole in it.
#pragma once

#include <string>
#include <vector>

// Fills `text`'s inserts from `inserts` (%1 is inserts[0]) and undoes its
// escapes; a %0 ends the text. False, with *filled untouched, when the text
// asks for an insert that is not given: such a message is not to be shown.
bool FillMessageInserts(const std::string& text, const std::vector<std::string>& inserts, std::string* filled);
