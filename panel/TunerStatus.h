#pragma once

// The tuner tooltip's argument, per process; the only text TunerStatusText returns.
constexpr int kStatusTextSize = 128;
extern char StatusText[kStatusTextSize];
