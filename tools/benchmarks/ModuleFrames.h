// Frames of the built Kestrune.gau under Wine: TunerUpdate and LampUpdate,
// reached through the module's records as the simulator reaches them, each
// beside the baseline's reads through the same idle services table, in the
// same process. The figures are of the shipped 32-bit code.
#pragma once

#include <string>

// Nanoseconds per call, medians over the samples.
struct ModuleFrameTimes {
    double Tuner = 0;
    double TunerBaseline = 0;
    double Lamp = 0;
    double LampBaseline = 0;
};

bool MeasureModuleFrames(const std::string& module, int samples, ModuleFrameTimes& times, std::string& error);
