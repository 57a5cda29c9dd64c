/*
 * Sets up one tuning case, drives the tuner gauge through the panel host and checks the outcome.
 * StartTuningCase comes first, because the frames, tooltips and shared fields need the loaded
 * module and the call helpers need LogPath. A typical step is TunerFrame to set power and
 * frequency, HoverTuner to get the tooltip, then NewStandinCalls to see what reached the voice
 * client. TuningCase carries the state between steps: CallsSeen marks how far the log has been
 * read, and KeysWritten lists what FinishTuningCase must delete. Checks report through ok, whose
 * result also decides whether a step goes on.
 */
#include "tests/wine/tuning/TuningCase.h"

#include <windows.h>

#include "host/HostVariableTokens.h"
#include "module/GaugeNames.h"
#include "tests/wine/common/SharedBlock.h"
#include "tests/wine/common/WineCheck.h"
#include "tools/panel-host/PanelHost.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

namespace {

// Keeps the trailing backslash, so a file name can be appended directly: C:\t\a.exe gives C:\t\. A
// path without a backslash gives an empty string, since npos + 1 wraps to 0.
std::string ExeFolder()
{
    char path[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Makes the folder and any missing folders above it.
void MakeFolders(const std::string& folder)
{
    // Index 3 lies behind the drive root, so C:\a\b creates C:\a here and C:\a\b in the last call.
    // Failures are ignored, as the folders may already exist.
    for (size_t slash = folder.find('\\', 3); slash != std::string::npos; slash = folder.find('\\', slash + 1))
        CreateDirectoryA(folder.substr(0, slash).c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
}

}  // namespace

// Each call replaces the folder set by the one before, so only the latest choice is searched.
bool UseDllFolder(const std::string& folder)
{
    return ok(SetDllDirectoryA(folder.c_str()) != 0, "SetDllDirectoryA(%s): %lu", folder.c_str(), GetLastError());
}

// The work folder has to exist before the config and the module copy go into it, and the DLL
// folder is set before the module is loaded. Returns false at the first of these steps that fails.
bool StartTuningCase(TuningCase& tuning, const std::string& standinConfig, const std::string& dllFolder)
{
    MakeFolders(tuning.WorkDir);
    // A library beside the program or in the case folder would win over the one the case chose.
    if (!ok(!FileExists(ExeFolder() + "TSRemote.dll") && !FileExists(tuning.WorkDir + "\\TSRemote.dll"),
            "a TSRemote.dll lies beside the test program or in %s", tuning.WorkDir.c_str()))
        return false;
    tuning.LogPath = tuning.WorkDir + "\\voice.log";
    if (!ok(UseStandinFiles(tuning.WorkDir + "\\voice.ini", standinConfig, tuning.LogPath),
            "cannot write the stand-in config in %s", tuning.WorkDir.c_str()))
        return false;
    if (!UseDllFolder(dllFolder))
        return false;
    const std::string copy = tuning.WorkDir + "\\Kestrune.gau";
    // FALSE lets the copy replace one left by an earlier run.
    if (!ok(CopyFileA(tuning.ModuleFile.c_str(), copy.c_str(), FALSE) != 0, "cannot copy %s to %s: %lu",
            tuning.ModuleFile.c_str(), copy.c_str(), GetLastError()))
        return false;
    std::string error;
    if (!ok(LoadPanelModule(copy.c_str(), error), "%s", error.c_str()))
        return false;
    // A failure here is reported but does not stop the case.
    ok(!VoiceLibraryLoaded(), "TSRemote.dll is loaded before any retune");
    return true;
}

// Reports the host's collected errors before the module is unloaded, then deletes the keys. A key
// that was never created, or is listed twice, is no error, because DeleteChannelEntry accepts a
// missing key.
void FinishTuningCase(TuningCase& tuning)
{
    for (const std::string& error : PanelServiceErrors())
        ok(false, "panel services: %s", error.c_str());
    UnloadPanelModule();
    for (const std::string& key : tuning.KeysWritten) {
        std::string error;
        ok(DeleteChannelEntry(key, error), "%s", error.c_str());
    }
}

bool AddChannelEntry(TuningCase& tuning, const PlantedEntry& entry)
{
    std::string error;
    // Remembered before the write, because a write that fails halfway can leave a key behind that
    // still needs deleting.
    tuning.KeysWritten.push_back(entry.Key);
    return ok(WriteChannelEntry(entry, error), "%s", error.c_str());
}

// The -1 returned on failure equals none of kGrey, kRed and kGreen, so a later CheckImage against
// one of them fails too.
double TunerFrame(bool powered, uint32_t comFrequencyBcd)
{
    SetPanelVariable(kFirstPowerToken, powered ? 1.0 : 0.0);
    SetPanelVariable(kSecondPowerToken, powered ? 1.0 : 0.0);
    SetPanelIntegerVariable(kNotTunedToken, 0);
    SetPanelIntegerVariable(kComFrequencyToken, static_cast<int32_t>(comFrequencyBcd));
    double image = -1;
    std::string error;
    if (!ok(RunIconUpdate(TunerGaugeName, image, error), "tuner update: %s", error.c_str()))
        return -1;
    return image;
}

// The clock stops before any check runs, so only the ReadTooltip call is timed. The time is stored
// even when the read fails; the text is then empty.
std::string HoverTuner(double* milliseconds)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    PanelTooltip tooltip;
    std::string error;
    bool read = ReadTooltip(TunerGaugeName, tooltip, error);
    QueryPerformanceCounter(&end);
    if (milliseconds)
        *milliseconds = 1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    if (!ok(read, "tuner tooltip: %s", error.c_str()))
        return "";
    ok(tooltip.Format == "Status: %1!s!", "tuner tooltip format '%s'", tooltip.Format.c_str());
    return tooltip.Text;
}

// Moves CallsSeen to the end of the log, so each line is looked at once. With 3 lines seen and 5
// in the log, it examines the fourth and fifth. A "config:" line fails a check, and lines that do
// not begin with "tsr" are dropped from the result but still count as seen.
std::vector<std::string> NewStandinCalls(TuningCase& tuning)
{
    std::vector<std::string> lines = StandinLogCalls(tuning.LogPath);
    std::vector<std::string> calls;
    for (size_t i = tuning.CallsSeen; i < lines.size(); ++i) {
        ok(lines[i].compare(0, 7, "config:") != 0, "stand-in: %s", lines[i].c_str());
        if (lines[i].compare(0, 3, "tsr") == 0)
            calls.push_back(lines[i]);
    }
    tuning.CallsSeen = lines.size();
    return calls;
}

// Cuts each line at its first parenthesis; a line without one is taken whole. No calls give an
// empty string, so CheckSequence with "" checks that nothing was called.
std::string EntrySequence(const std::vector<std::string>& calls)
{
    std::string sequence;
    for (const std::string& call : calls)
        sequence += (sequence.empty() ? "" : " ") + call.substr(0, call.find('('));
    return sequence;
}

bool HasCallStarting(const std::vector<std::string>& calls, const std::string& start)
{
    for (const std::string& call : calls)
        if (call.compare(0, start.size(), start) == 0)
            return true;
    return false;
}

bool VoiceLibraryLoaded()
{
    return GetModuleHandleA("TSRemote.dll") != nullptr;
}

void CheckSequence(const std::vector<std::string>& calls, const char* expected, const char* when)
{
    ok(EntrySequence(calls) == expected, "%s: the stand-in got [%s], wanted [%s]:%s", when,
       EntrySequence(calls).c_str(), expected, JoinedCalls(calls).c_str());
}

void CheckCall(const std::vector<std::string>& calls, const std::string& start, const char* when)
{
    ok(HasCallStarting(calls, start), "%s: no call '%s':%s", when, start.c_str(), JoinedCalls(calls).c_str());
}

// Exact comparison works because the image constants are small whole numbers, which a double holds
// exactly.
void CheckImage(double image, double expected, const char* when)
{
    ok(image == expected, "%s: tuner image %g, wanted %g", when, image, expected);
}

void CheckHover(const std::string& text, const std::string& expected, double milliseconds, const char* when)
{
    ok(text == expected, "%s: tooltip '%s', wanted '%s'", when, text.c_str(), expected.c_str());
    ok(milliseconds < kWithoutPause, "%s: the tooltip took %.0f ms, as if the module paused", when, milliseconds);
}

// The result can be null, so callers test it before reading a field. Volatile makes each access
// read memory again, since the module changes these fields on its own.
volatile int32_t* TuningFields()
{
    return SharedFieldsOf(PanelModuleHandle());
}

void CheckSettledAfterRetune(int32_t nextState, const char* when)
{
    volatile int32_t* fields = TuningFields();
    if (!ok(fields != nullptr, "%s: no shared block", when))
        return;
    ok(fields[FieldPanelState] == kPanelSettled && fields[FieldRetunePending] == 0 && fields[FieldNextState] == nextState,
       "%s: PanelState %d, RetunePending %d, NextState %d, wanted %d, 0, %d", when, fields[FieldPanelState],
       fields[FieldRetunePending], fields[FieldNextState], kPanelSettled, nextState);
}

// Counts the steady frames and makes one check of the total, so a long run does not print a line
// per frame. Only the first deviation is kept, as later ones often follow from it.
void CheckSteadyFrames(uint32_t comFrequencyBcd, double image, const std::string& tunerText, int frames,
                       const char* when)
{
    int steady = 0;
    std::string firstOff;
    for (int i = 0; i < frames; ++i) {
        const double seen = TunerFrame(true, comFrequencyBcd);
        const std::string text = HoverTuner();
        PanelTooltip lamp;
        std::string error;
        const bool lampRead = ReadTooltip(LampGaugeName, lamp, error);
        // rfind with position 0 matches only at the start, so the lamp's text may go on after
        // "Power On".
        if (seen == image && text == tunerText && lampRead && lamp.Argument.rfind("Power On", 0) == 0)
            ++steady;
        else if (firstOff.empty())
            firstOff = "image " + std::to_string(seen) + ", '" + text + "', lamp '" + lamp.Argument + "' " + error;
    }
    ok(steady == frames, "%s: %d of %d later frames steady; first not: %s", when, steady, frames, firstOff.c_str());
    ok(PanelServiceErrors().empty(), "%s: the panel host saw %u errors", when,
       static_cast<unsigned>(PanelServiceErrors().size()));
}
