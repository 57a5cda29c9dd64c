// Whether a file can be written whole (SafeFile's way: a new file beside it,
// then replacing it) before anything is written, so that an operation that
// writes several files can refuse before its first write.
#pragma once

#include <string>

// Why the file at path (there or not) cannot be written, empty when it can:
// read-only, held open or loaded by a program (the simulator, while it runs,
// holds its Gauges\Kestrune.gau so), or a folder that takes no new file.
// Writes nothing that stays: the folder is tried with a file deleted on close.
std::string WhyNotWritable(const std::wstring& path);
