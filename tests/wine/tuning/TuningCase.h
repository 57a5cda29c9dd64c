// One Wine case of the tuning road: its own folder with a copy of the module
// and the stand-in's config and log, the tuner driven through the panel host
// the way the simulator drives it, and what the stand-in was asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/wine/common/ChannelEntries.h"

const double kGrey = 0, kRed = 1, kGreen = 2;
// Longer than any call of the stand-in, shorter than one of the module's 500 ms pauses.
const double kWithoutPause = 400;

struct TuningCase {
    std::string Name;
    std::string ModuleFile;  // the built Kestrune.gau
    std::string StandinDir;  // folder of the full stand-in; variants in without-<entry>
    std::string WorkDir;     // this case's own folder; holds no TSRemote.dll
    std::string LogPath;
    std::vector<std::string> KeysWritten;
    size_t CallsSeen = 0;
};

// Makes the folder, writes the stand-in config, puts `dllFolder` on the DLL
// search and loads a copy of the module: each case has a shared block of its
// own, fresh from the module file.
bool StartTuningCase(TuningCase& tuning, const std::string& standinConfig, const std::string& dllFolder);

// Removes the channel entries the case wrote and unloads the module.
void FinishTuningCase(TuningCase& tuning);

// Writes one channel entry and remembers its key for the clean-up.
bool AddChannelEntry(TuningCase& tuning, const PlantedEntry& entry);

// Puts the tuner's DLL search on another folder before the module binds.
bool UseDllFolder(const std::string& folder);

// One tuner frame: power on or off, the COM frequency in BCD (0x2345 for
// 123.45). Returns the image index, or -1 when the callback was not reached.
double TunerFrame(bool powered, uint32_t comFrequencyBcd);

// Rests the mouse on the tuner: the whole tooltip text ("Status: ..."), and
// how long the callback took.
std::string HoverTuner(double* milliseconds = nullptr);

// The stand-in's calls since the last look, without its "started" line.
std::vector<std::string> NewStandinCalls(TuningCase& tuning);

// The entry names of those calls, joined by blanks: "tsrConnect tsrGetServerInfo".
std::string EntrySequence(const std::vector<std::string>& calls);

// Whether some call begins with `start`.
bool HasCallStarting(const std::vector<std::string>& calls, const std::string& start);

// Whether the process has a TSRemote.dll loaded.
bool VoiceLibraryLoaded();

// Checks that print what was seen, labelled by `when`.
void CheckSequence(const std::vector<std::string>& calls, const char* expected, const char* when);
void CheckCall(const std::vector<std::string>& calls, const std::string& start, const char* when);
void CheckImage(double image, double expected, const char* when);
// The text, and that the callback returned without one of the module's pauses.
void CheckHover(const std::string& text, const std::string& expected, double milliseconds, const char* when);

// The shared block of the module copy the case loaded.
volatile int32_t* TuningFields();
// What every retune that did work leaves: PanelState settled, RetunePending 0,
// and NextState as the result decided.
void CheckSettledAfterRetune(int32_t nextState, const char* when);
// The panel goes on: `frames` frames, each with both tooltips, the tuner's
// image and text steady, the lamp's powered, and no error in the host.
void CheckSteadyFrames(uint32_t comFrequencyBcd, double image, const std::string& tunerText, int frames,
                       const char* when);
