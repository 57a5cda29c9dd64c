// The world a Windows test or benchmark flies the real module in: channel
// table entries written with the real registry API, the stand-in voice client
// configured through its file, frames and tooltips through the panel host,
// and the module's shared fields read straight from its loaded image.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/HostVariableTokens.h"
#include "tests/wine/common/CaseFolder.h"
#include "module/GaugeNames.h"
#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/SharedBlock.h"
#include "tools/panel-host/PanelHost.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

// A folder of this process's own under the temporary folder, with a trailing backslash.
inline std::string OwnTemporaryFolder(const char* purpose)
{
    return Utf8(ProcessFolder(Wide(purpose))) + "\\";
}

// How often `needle` occurs in `text`.
inline int CountOccurrences(const std::string& text, const std::string& needle)
{
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

// One frame of a panel with both gauges: the lamp first and the tuner last,
// so PanelState holds the tuner's value as the tooltips act on it.
struct FrameResult {
    bool Ran = false;
    double Lamp = -1.0;
    double Tuner = -1.0;
    std::string Error;
};

inline FrameResult RunFrame(bool powered, int32_t comFrequency)
{
    FrameResult frame;
    SetPanelVariable(kFirstPowerToken, powered ? 1.0 : 0.0);
    SetPanelVariable(kSecondPowerToken, powered ? 1.0 : 0.0);
    SetPanelIntegerVariable(kComFrequencyToken, comFrequency);
    frame.Ran = RunIconUpdate(LampGaugeName, frame.Lamp, frame.Error) &&
                RunIconUpdate(TunerGaugeName, frame.Tuner, frame.Error);
    return frame;
}

// The tuner tooltip's argument; "(error: ...)" when the host could not ask for it.
inline std::string TunerStatus()
{
    PanelTooltip tooltip;
    std::string error;
    if (!ReadTooltip(TunerGaugeName, tooltip, error))
        return "(error: " + error + ")";
    return tooltip.Argument;
}

inline std::string LampStatus()
{
    PanelTooltip tooltip;
    std::string error;
    if (!ReadTooltip(LampGaugeName, tooltip, error))
        return "(error: " + error + ")";
    return tooltip.Argument;
}

// A powered frame at `comFrequency` that surely requests a retune: a frame at
// another frequency comes first when the block already holds this one.
inline FrameResult RequestRetune(volatile int32_t* fields, int32_t comFrequency)
{
    if (fields[FieldLastFrequency] == comFrequency)
        RunFrame(true, comFrequency ^ 0x1);
    return RunFrame(true, comFrequency);
}

inline double SecondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline LARGE_INTEGER Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}
