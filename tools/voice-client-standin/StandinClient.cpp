/*
 * Holds the client state shared by the entry points and the steps that frame each call.
 * BeginStandinCall starts the client on first use, then applies the delay, the "during" actions
 * and the script; FinishStandinCall records and logs the result. The remaining helpers find
 * channels and turn arguments into log text with passwords masked.
 */
#include "StandinClient.h"

#include <windows.h>

#include <cstdlib>

#include "StandinDuring.h"
#include "StandinLog.h"

StandinClientState StandinClient;

namespace {

bool Started = false;

// The folder this library was loaded from, with its trailing backslash.
std::string OwnFolder()
{
    // The address of a function in this library identifies its module, whatever the file is
    // called. The reference count is left unchanged, so nothing has to be released.
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&OwnFolder), &self);
    char path[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(self, path, sizeof path);
    // A length equal to the buffer size means the path was cut. The empty folder returned then
    // makes the file names relative to the current directory.
    if (length == 0 || length >= sizeof path)
        return "";
    std::string folder(path, length);
    std::string::size_type slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? "" : folder.substr(0, slash + 1);
}

// An unset, empty or overlong variable falls back to the file beside the library. For an overlong
// value the API returns the size it needs, which fails the second test.
std::string PathFromEnvironment(const char* variable, const char* fileBesideLibrary)
{
    char value[MAX_PATH] = "";
    DWORD length = GetEnvironmentVariableA(variable, value, sizeof value);
    if (length > 0 && length < sizeof value)
        return value;
    return OwnFolder() + fileBesideLibrary;
}

// The log is opened before the configuration is read, so that the problems found there can be
// written to it.
void StartStandinClient()
{
    Started = true;
    std::string configPath = PathFromEnvironment("KESTRUNE_VOICE_CONFIG", "TSRemote.ini");
    OpenStandinLog(PathFromEnvironment("KESTRUNE_VOICE_LOG", "TSRemote.log"));
    StandinClient.Config = LoadStandinConfig(configPath);
    StandinLogLine("started: config %s, %u servers, %u channels, delay %u ms", configPath.c_str(),
                   static_cast<unsigned>(StandinClient.Config.Servers.size()),
                   static_cast<unsigned>(StandinClient.Config.Channels.size()),
                   StandinClient.Config.DelayMilliseconds);
    for (const std::string& problem : StandinClient.Config.Problems)
        StandinLogLine("config: %s", problem.c_str());
}

}  // namespace

// Closing the log at unload lets a test delete it and load the library afresh.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_DETACH)
        CloseStandinLog();
    return TRUE;
}

bool BeginStandinCall(StandinEntry entry, int32_t& result)
{
    if (!Started)
        StartStandinClient();
    if (StandinClient.Config.DelayMilliseconds > 0)
        Sleep(StandinClient.Config.DelayMilliseconds);
    // These run even when the script answers the call below.
    RunDuringActions(entry);
    StandinScript& script = StandinClient.Config.Scripts[entry];
    // Failures are used up before a fixed result applies. After "fail tsrConnect 2 5", two calls
    // return 5 and the third goes on to the fixed result, if there is one, or to the entry's own
    // work.
    if (script.FailuresLeft > 0) {
        --script.FailuresLeft;
        result = script.FailureResult;
        return true;
    }
    if (script.HasFixedResult) {
        result = script.FixedResult;
        return true;
    }
    return false;
}

// The arguments are logged as given, so secrets must already be masked by the caller.
int32_t FinishStandinCall(StandinEntry entry, const std::string& arguments, int32_t result,
                          const std::string& detail)
{
    StandinClient.LastResult = result;
    StandinLogLine("%s(%s) = %ld%s%s", StandinEntryNames[entry], arguments.c_str(), static_cast<long>(result),
                   detail.empty() ? "" : " ", detail.c_str());
    return result;
}

std::string QuotedText(const char* text)
{
    return text ? "\"" + std::string(text) + "\"" : "null";
}

// The first channel wins when an id is repeated. The pointer leads into Config.Channels and holds
// only while that vector is unchanged.
const StandinChannel* FindStandinChannel(int32_t channelId)
{
    for (const StandinChannel& channel : StandinClient.Config.Channels)
        if (channel.Id == channelId)
            return &channel;
    return nullptr;
}

// Null and empty stay distinguishable in the log. The mask has a fixed width, so it does not show
// the length.
std::string MaskedSecret(const char* secret)
{
    return secret && *secret ? "\"********\"" : QuotedText(secret);
}

std::string MaskedUrl(const char* url)
{
    if (!url)
        return QuotedText(url);
    std::string text = url;
    const std::string marker = "?Password=";
    // The nickname always follows the password, which may itself hold "?" (even
    // "?Nickname="): the password ends at the last "?Nickname=", so all of it is masked.
    const std::string after = "?Nickname=";
    size_t start = text.find(marker);
    if (start != std::string::npos) {
        // In "?Password=b?Nickname=x?Nickname=N" the last marker ends the password, so
        // "b?Nickname=x" is masked and "?Nickname=N" stays. Without a nickname after the password,
        // everything to the end is masked.
        start += marker.size();
        size_t end = text.rfind(after);
        text.replace(start, (end == std::string::npos || end < start ? text.size() : end) - start, "********");
    }
    return QuotedText(text.c_str());
}
