#pragma once

// The last diagnostic of the tuning steps, per process. The status driver
// sets it to "None" before each attempt; the failing step overwrites it.
constexpr int kLastErrorTextSize = 256;
extern char LastErrorText[kLastErrorTextSize];

// Bounded: a text that does not fit is cut and still terminated.
void SetLastErrorText(const char* format, ...) __attribute__((format(printf, 1, 2)));
