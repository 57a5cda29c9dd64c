// An entry written by kestrune-channels is what the real module tunes by: the
// tool writes it, the module reads it in a retune, and the stand-in voice
// client is connected with the entry's account and switched into its channel.
// The stand-in checks both passwords itself, so a right one shows as success.
//
// Usage: kestrune-tool-entry-tuning-test MODULE STANDIN_DIR CHANNEL_TOOL

#include <windows.h>

#include <string>

#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/PanelWorld.h"
#include "tests/wine/common/WineCheck.h"

namespace {

const char* const kChannelKey = "127.40";
const int32_t kChannelFrequency = 0x2740;

DWORD RunChannelTool(const char* tool, const std::string& arguments)
{
    return RunAndWait(Quoted(tool) + " " + arguments);
}

bool LogHas(const std::vector<std::string>& calls, const std::string& wanted)
{
    for (const std::string& call : calls)
        if (call == wanted)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::printf("usage: %s MODULE STANDIN_DIR CHANNEL_TOOL\n", argv[0]);
        return 2;
    }
    const char* tool = argv[3];
    DWORD added = RunChannelTool(tool, std::string("add ") + kChannelKey +
        " --server 127.0.0.1 --port 8768 --login pilot --password secret --callsign KES77"
        " --channel Approach --channel-password apr");
    ok(added == 0, "kestrune-channels add exited %lu", added);

    std::string folder = OwnTemporaryFolder("tool-entry");
    std::string logPath = folder + "TSRemote.log";
    ok(UseStandinFiles(folder + "TSRemote.ini",
                       "server 127.0.0.1:8768 pilot secret\n"
                       "channel 1 Lobby\nchannel 2 Tower\nchannel 3 Approach apr\n",
                       logPath),
       "cannot configure the stand-in in %s", folder.c_str());
    ok(SetDllDirectoryA(argv[2]), "SetDllDirectoryA(%s) failed", argv[2]);

    std::string error;
    if (ok(LoadPanelModule(argv[1], error), "cannot load the module: %s", error.c_str())) {
        volatile int32_t* fields = SharedFieldsOf(PanelModuleHandle());
        RequestRetune(fields, kChannelFrequency);
        std::string status = TunerStatus();
        ok(status == "Power-Connected", "tuner status \"%s\"", status.c_str());
        FrameResult frame = RunFrame(true, kChannelFrequency);
        ok(frame.Ran && frame.Tuner == 2.0, "next frame %s, image %g", frame.Error.c_str(), frame.Tuner);

        std::vector<std::string> calls = StandinLogCalls(logPath);
        const char* wanted[] = {
            "tsrConnect(\"teamspeak://127.0.0.1:8768?Loginname=pilot?Password=********?Nickname=KES77\") = 0 "
            "connected to 127.0.0.1:8768 as KES77, in channel 1",
            "tsrSwitchChannelID(3, \"********\") = 0 now in 3 Approach",
        };
        for (const char* call : wanted)
            ok(LogHas(calls, call), "the stand-in was not asked '%s'; it was asked:%s", call,
               JoinedCalls(calls).c_str());
    }

    DWORD removed = RunChannelTool(tool, std::string("remove ") + kChannelKey);
    ok(removed == 0, "kestrune-channels remove exited %lu", removed);
    return WineCheckSummary();
}
