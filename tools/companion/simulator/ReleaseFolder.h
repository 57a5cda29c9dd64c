// Where Kestrune Setup was started from: the release is meant to be unzipped
// whole into a folder of its own, not run from the temporary folder an
// archive program extracts one file to, nor without its files beside it.
#pragma once

#include <string>

// The files of the release that Setup needs beside it.
extern const wchar_t* const ReleaseCompanionFiles[4];

// What is wrong with the folder of programPath, and what to do (UTF-8);
// empty when it is a folder of its own with the release's files.
std::string UnpackedReleaseProblem(const std::wstring& programPath);
