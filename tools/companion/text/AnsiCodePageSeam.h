// What the conversions need of the code page: one file has it from Windows
// (AnsiCodePage.cpp), another has code page 1252 for the native build
// (FixedAnsiCodePage.cpp). Only the text room includes this.
#pragma once

#include <string>

// The character's bytes (one character, a surrogate pair as one) when they
// read back as the same character; false when the code page has no such form.
bool ExactAnsiForm(const std::wstring& character, std::string* bytes);
