/*
 * Turns one reading of the shared block into English text and keeps nothing between calls. The
 * several lines and the one-line summary draw on the same helpers, so both judge the lamp, the
 * frequency and the last retune alike. Before the first frame they tell little more than the lamp.
 * How a retune ended is not a field of its own: it is inferred from the power, the pending flag,
 * the last frequency and two panel states.
 */
#include "tools/companion/live/LiveWords.h"

#include <algorithm>

#include "state/PanelStates.h"
#include "tools/companion/channels/DialledFrequency.h"

namespace {

// Wording only: no frequency is compared with it, and an empty LiveChannelKey is what counts as
// outside.
const char* const kBandText = "118.00 to 136.97";

bool RetuneWaits(const LiveFields& fields)
{
    return fields.Values[LiveRetunePending] != 0;
}

// Zero stands for no frequency yet. This is tested before the key, so that an empty key can be
// read as a frequency outside the band.
bool FrequencySeen(const LiveFields& fields)
{
    return fields.Values[LiveLastFrequency] != 0;
}

// Only a finished retune leaves the tuner green with nothing pending. A retune
// settles PanelState first and sets NextState last, so settled with a red
// NextState is one under way, or one that failed and that no frame has
// published yet; red once a frame has, it is one that failed.
enum RetuneOutcome { RetuneUnknown, RetuneRunning, RetuneWorked, RetuneFailed };

// The fields tell nothing about the last retune while the power is off, another one waits or no
// frequency was seen. Example: with NextState at kPanelNotConnected, a PanelState of kPanelSettled
// gives RetuneRunning, and any other PanelState gives RetuneFailed.
RetuneOutcome LastRetune(const LiveFields& fields)
{
    if (!LivePowered(fields) || RetuneWaits(fields) || !FrequencySeen(fields))
        return RetuneUnknown;
    if (fields.Values[LiveNextState] == kPanelSettled)
        return RetuneWorked;
    // A state that is neither of the two stays unknown instead of being told as a failure.
    if (fields.Values[LiveNextState] != kPanelNotConnected)
        return RetuneUnknown;
    return fields.Values[LivePanelState] == kPanelSettled ? RetuneRunning : RetuneFailed;
}

// The faces show the wording without its markdown.
std::string Plain(std::string text)
{
    // std::remove only moves the kept characters forward and returns their new end; erase then
    // cuts the leftover tail.
    text.erase(std::remove(text.begin(), text.end(), '`'), text.end());
    return text;
}

std::string Joined(const std::vector<std::string>& parts, const char* between)
{
    std::string text;
    // The separator goes in only once there is text before it: 123.450 and 123.455 with " or "
    // give "123.450 or 123.455", and an empty list gives an empty text.
    for (const std::string& part : parts)
        text += (text.empty() ? "" : between) + part;
    return text;
}

std::vector<std::string> DialledAs(const std::string& key)
{
    std::vector<std::string> dialled = Dialled25kHzChannels(key);
    for (const std::string& name : Dialled833ChannelNames(key))
        dialled.push_back(name);
    return dialled;
}

std::string LampText(const LiveFields& fields)
{
    return std::string(LampColourName(LiveLampColour(fields))) + " (" +
           std::to_string(fields.Values[LiveExternalLamp]) + ")";
}

std::string RetuneLine(const LiveFields& fields, CompanionFace face)
{
    // Asked before LastRetune, which answers RetuneUnknown for a waiting retune and would lead to
    // "none waits".
    if (RetuneWaits(fields))
        return LivePowered(fields)
                   ? "Retune: waits; it runs when the pointer rests on the red tuner lamp, and its tooltip "
                     "then shows how it went (a click on the red lamp first makes that pointing start nothing)"
                   : "Retune: waits for the power; then it runs when the pointer rests on the red tuner lamp";
    switch (LastRetune(fields)) {
    case RetuneRunning:
        return "Retune: under way, or just ended; the next frame shows whether it worked";
    case RetuneWorked:
        return "Last retune: worked; the voice client joined the entry's server and channel";
    case RetuneFailed:
        return "Last retune: did not work; the tuner lamp's tooltip in the simulator says why, and " +
               Plain(FaceActionText(ActionTryLiveKey, face, LiveChannelKey(fields))) +
               "; dial the frequency again, or cycle the power, to retune";
    // With no retune pending, this also covers the power being off and no frequency seen.
    case RetuneUnknown:
        break;
    }
    return "Retune: none waits";
}

}  // namespace

std::string LiveFrequencyText(const LiveFields& fields)
{
    if (!FrequencySeen(fields))
        return "none seen yet (the gauge has had no powered frame)";
    std::string key = LiveChannelKey(fields);
    if (!key.empty())
        return key + ", dialled as " + Joined(DialledAs(key), " or ");
    std::string shown = ComBcdText(static_cast<uint32_t>(fields.Values[LiveLastFrequency]));
    return (shown.empty() ? "a value that is no frequency" : shown) + ", outside " + kBandText +
           ": the module has no key for it";
}

std::vector<std::string> LiveStateLines(const LiveFields& fields, CompanionFace face)
{
    // The lamp value is set from outside, not by a frame, so it can be told even now.
    if (!LiveFramesSeen(fields))
        return {"Power: not known yet: the gauges have had no frame since the module was loaded",
                "Lamp: " + LampText(fields) + ", the value last set from outside through SetKestrune (1 until a "
                "program sets it)"};
    return {
        std::string("Power: ") + (LivePowered(fields) ? "on" : "off (the battery or the avionics are off)"),
        "COM frequency: " + LiveFrequencyText(fields),
        std::string("Tuner lamp: ") + LampColourName(LiveTunerColour(fields)),
        RetuneLine(fields, face),
        "Lamp: " + LampText(fields) + ", the value last set from outside through SetKestrune (1 until a program "
        "sets it)",
    };
}

std::string LiveSummary(const LiveFields& fields)
{
    if (!LiveFramesSeen(fields))
        return "no frame yet | lamp " + LampText(fields);
    std::string key = LiveChannelKey(fields);
    std::string com = !FrequencySeen(fields) ? "no COM frequency yet"
                      : key.empty()          ? "COM outside " + std::string(kBandText)
                                             : "COM " + key + " (" + Joined(DialledAs(key), ", ") + ")";
    std::string tuner = std::string("tuner ") + LampColourName(LiveTunerColour(fields));
    // RetuneUnknown adds nothing, so the tuner part then ends with the colour.
    if (RetuneWaits(fields))
        tuner += ", retune waiting";
    else if (LastRetune(fields) == RetuneRunning)
        tuner += ", retune under way or just ended";
    else if (LastRetune(fields) == RetuneWorked)
        tuner += ", last retune worked";
    else if (LastRetune(fields) == RetuneFailed)
        tuner += ", last retune did not work";
    return std::string("power ") + (LivePowered(fields) ? "on" : "off") + " | " + com + " | " + tuner +
           " | lamp " + LampText(fields);
}

std::string LiveEntryText(const LiveEntry& entry, CompanionFace face)
{
    if (entry.Key.empty())
        return "";
    // A problem is tested before Found, or an entry that could not be read would be told as
    // missing, with the advice to add it.
    if (!entry.Problem.empty())
        return "entry " + entry.Key + " cannot be read: " + entry.Problem;
    if (entry.Found)
        return "entry " + entry.Key + ": " + entry.Summary;
    return "no entry for " + entry.Key + ": " + FaceActionText(ActionAddLiveKey, face, entry.Key);
}
