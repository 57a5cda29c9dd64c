/*
 * Answers the voice client's entry points from a script in FakeVoiceClient and logs the calls into
 * FakeWin32.Calls, so client and Windows calls share one ordered log. InstallFakeVoiceClient
 * registers the entry points in FakeWin32.Libraries, where the fake LoadLibraryA and
 * GetProcAddress look them up. It also clears the script, so results and channel names are set
 * after it, and ResetFakeWin32 has to come before it because that drops the registration.
 */
#include "tests/native/fakes/FakeVoiceClient.h"

#include <cstring>

#include "tests/common/VoiceClientEntries.h"
#include "tests/native/fakes/FakeWin32.h"
#include "tuning/VoiceClient.h"

FakeVoiceClientState FakeVoiceClient;

namespace {

int32_t NextResult(const std::string& entryName)
{
    // Indexing creates an empty queue for a name that has no script, so such a call returns 0.
    std::deque<int32_t>& queue = FakeVoiceClient.Results[entryName];
    if (queue.empty())
        return 0;
    int32_t result = queue.front();
    queue.pop_front();
    return result;
}

int32_t Logged(const std::string& call, const std::string& entryName)
{
    FakeWin32.Calls.push_back(call);
    return NextResult(entryName);
}

int32_t WINAPI FakeConnect(const char* url)
{
    return Logged(std::string("tsrConnect ") + url, "tsrConnect");
}

int32_t WINAPI FakeSwitchChannelId(int32_t channelId, const char* channelPassword)
{
    return Logged("tsrSwitchChannelID " + std::to_string(channelId) + " " + channelPassword,
                  "tsrSwitchChannelID");
}

int32_t WINAPI FakeGetChannelInfoById(int32_t channelId, ChannelInfoRecord* record, void* unused1,
                                      void* unused2)
{
    std::string call = "tsrGetChannelInfoByID " + std::to_string(channelId);
    if (unused1 || unused2)
        call += " (non-null extra argument)";
    int32_t result = Logged(call, "tsrGetChannelInfoByID");
    if (result != 0)
        return result;
    auto unterminated = FakeVoiceClient.UnterminatedNames.find(channelId);
    if (unterminated != FakeVoiceClient.UnterminatedNames.end()) {
        std::string name = unterminated->second;
        // Pads a short name with X and cuts a long one, so the field is filled to its last byte
        // and no terminator is added.
        name.resize(sizeof record->ChannelName, 'X');
        std::memcpy(record->ChannelName, name.data(), sizeof record->ChannelName);
        return 0;
    }
    std::string name = FakeVoiceClient.ChannelNames[channelId];
    // Keeps one byte free for the terminator that the copy below includes; an id without a name
    // gives an empty string.
    name.resize(std::min(name.size(), sizeof record->ChannelName - 1));
    std::memcpy(record->ChannelName, name.c_str(), name.size() + 1);
    return 0;
}

int32_t WINAPI FakeDisconnect()
{
    return Logged("tsrDisconnect", "tsrDisconnect");
}

int32_t WINAPI FakeGetServerInfo(ServerInfoRecord* record)
{
    // Filled before the result is taken, so the record is written even when the scripted result is
    // a failure.
    std::memset(record->Opaque, 0x5A, sizeof record->Opaque);  // the whole 484 bytes
    return Logged("tsrGetServerInfo", "tsrGetServerInfo");
}

int32_t WINAPI FakeNeverCalled()
{
    return Logged("unexpected call", "never");
}

}  // namespace

void InstallFakeVoiceClient(const std::string& missing)
{
    FakeVoiceClient = FakeVoiceClientState();
    // In the order of kVoiceClientEntries.
    const FARPROC entries[VoiceClientEntryCount] = {
        AsFarProc(&FakeConnect),       AsFarProc(&FakeNeverCalled),        AsFarProc(&FakeSwitchChannelId),
        AsFarProc(&FakeGetChannelInfoById), AsFarProc(&FakeNeverCalled),   AsFarProc(&FakeNeverCalled),
        AsFarProc(&FakeNeverCalled),   AsFarProc(&FakeDisconnect),         AsFarProc(&FakeGetServerInfo),
    };
    FakeLibrary library;
    for (int i = 0; i < VoiceClientEntryCount; ++i) {
        const std::string name = kVoiceClientEntries[i].Name;
        // The commas on both sides make this a match of whole names. The list must hold no blanks:
        // in "tsrConnect, tsrDisconnect" the second name would not be found and would stay
        // registered.
        if (("," + missing + ",").find("," + name + ",") == std::string::npos)
            library.EntryPoints[name] = entries[i];
    }
    FakeWin32.Libraries["TSRemote.dll"] = library;
}

void QueueVoiceClientResults(const std::string& entryName, int32_t result, int count)
{
    for (int i = 0; i < count; ++i)
        FakeVoiceClient.Results[entryName].push_back(result);
}
