// Another program writes the shared block while a retune waits on the voice
// client: the everyday case is a SetKestrune from the lamp setter during a
// slow connect. The stand-in plays that program from inside tsrConnect. A
// finished retune, successful or not, leaves PanelState 2 and RetunePending 0
// whatever was written meanwhile, so pointing again starts no second run.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/SharedBlock.h"
#include "tests/wine/common/WineCheck.h"
#include "tests/wine/tuning/TuningRoadCases.h"
#include "tools/panel-host/PanelHost.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

namespace {

// SetKestrune(1) puts the panel back into the state that retunes; the store
// raises the request again.
const char* const kConfig =
    "server 127.0.0.1:8767\n"
    "channel 1 Lobby\n"
    "during tsrConnect SetKestrune 1\n"
    "during tsrConnect store RetunePending 1\n";

void CheckWrittenDuringConnect(const TuningCase& tuning, size_t linesBefore, const char* when)
{
    std::vector<std::string> lines = StandinLogCalls(tuning.LogPath);
    lines.erase(lines.begin(), lines.begin() + std::min(linesBefore, lines.size()));
    bool calledSetKestrune = false, stored = false;
    for (const std::string& line : lines) {
        calledSetKestrune = calledSetKestrune || line == "during tsrConnect: SetKestrune(1) = 1";
        stored = stored || line.compare(0, 36, "during tsrConnect: RetunePending = 1") == 0;
    }
    ok(calledSetKestrune && stored, "%s: the stand-in did not write the block during tsrConnect:%s", when,
       JoinedCalls(lines).c_str());
}

void CheckSettled(volatile int32_t* fields, const char* when)
{
    ok(fields[FieldPanelState] == kPanelSettled && fields[FieldRetunePending] == 0,
       "%s: PanelState %d, RetunePending %d, wanted %d and 0", when, fields[FieldPanelState],
       fields[FieldRetunePending], kPanelSettled);
}

// One retune with the block written during its connect, then a second look
// before the next frame: no second run, the same text.
void RetuneWhileWritten(TuningCase& tuning, volatile int32_t* fields, uint32_t bcd, const std::string& tooltip,
                        double imageAfter, const char* when)
{
    CheckImage(TunerFrame(true, bcd), kRed, when);
    const size_t linesBefore = StandinLogCalls(tuning.LogPath).size();
    std::string text = HoverTuner();
    ok(text == tooltip, "%s: tooltip '%s', wanted '%s'", when, text.c_str(), tooltip.c_str());
    CheckWrittenDuringConnect(tuning, linesBefore, when);
    ok(HasCallStarting(NewStandinCalls(tuning), "tsrConnect("), "%s: no connect", when);
    CheckSettled(fields, when);

    text = HoverTuner();
    ok(text == tooltip, "%s, pointing again: tooltip '%s'", when, text.c_str());
    CheckSequence(NewStandinCalls(tuning), "", when);
    CheckImage(TunerFrame(true, bcd), imageAfter, when);
}

}  // namespace

void RunSharedBlockDuringConnect(TuningCase& tuning)
{
    PlantedEntry refused = ChannelEntryAt("131.10");
    refused.Port = "9999";  // not a server the stand-in accepts: the check fails
    if (!StartTuningCase(tuning, kConfig, tuning.StandinDir) || !AddChannelEntry(tuning, ChannelEntryAt("131.05")) ||
        !AddChannelEntry(tuning, refused))
        return;
    volatile int32_t* fields = SharedFieldsOf(PanelModuleHandle());
    if (!ok(fields != nullptr, "no shared block in the loaded module"))
        return;
    RetuneWhileWritten(tuning, fields, 0x3105, "Status: Power-Connected", kGreen, "tuning 131.05");
    RetuneWhileWritten(tuning, fields, 0x3110, "Status: Power-D:(-5)Msg:Check", kRed, "the failing 131.10");
}
