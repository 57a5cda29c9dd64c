// The stand-in itself, loaded the way the module loads it: its URL parsing,
// servers and channels, scripting, record bounds, the notes and actions for
// the module's tests, and log.
// Usage: voice-client-standin-test STANDIN_DIR WORK_DIR
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "StandinRecords.h"
#include "StandinTestSupport.h"
#include "tests/wine/common/WineCheck.h"

namespace {

// GetProcAddress checks no types, so these signatures must be kept equal to the exports by hand.
// On 32-bit x86 WINAPI means the callee pops its arguments, and a wrong parameter list would
// unbalance the stack.
typedef int32_t(WINAPI* ConnectEntry)(const char*);
typedef int32_t(WINAPI* SwitchNameEntry)(const char*, const char*);
typedef int32_t(WINAPI* SwitchIdEntry)(int32_t, const char*);
typedef int32_t(WINAPI* ChannelInfoEntry)(int32_t, void*, void*, void*);
// The second parameter works both ways: the room in records goes in, the number of records comes
// back.
typedef int32_t(WINAPI* ChannelsEntry)(void*, int32_t*);
typedef int32_t(WINAPI* TextEntry)(const char*);
typedef int32_t(WINAPI* LastErrorEntry)(char*, int32_t);
typedef int32_t(WINAPI* NoArgumentEntry)();
typedef int32_t(WINAPI* ServerInfoEntry)(void*);

// The entry points lead into Library, so none may be called after Unload, which leaves them set.
// The next Load replaces them all.
struct Standin {
    HMODULE Library = nullptr;
    ConnectEntry Connect = nullptr;
    SwitchNameEntry SwitchChannelName = nullptr;
    SwitchIdEntry SwitchChannelId = nullptr;
    ChannelInfoEntry GetChannelInfoById = nullptr;
    ChannelsEntry GetChannels = nullptr;
    TextEntry SendTextMessage = nullptr;
    LastErrorEntry GetLastError = nullptr;
    NoArgumentEntry Disconnect = nullptr;
    ServerInfoEntry GetServerInfo = nullptr;
};

template <typename Entry>
void Bind(HMODULE library, const char* name, Entry& entry)
{
    // The cast goes through void* because GCC warns about a direct cast between unlike function
    // pointer types.
    entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    ok(entry != nullptr, "%s not exported", name);
}

// A fresh load: the stand-in reads its config at the first call after it.
bool Load(const std::string& dllPath, Standin& standin)
{
    // RunDelaySession loads twice into one Standin, so pointers from the library it has already
    // freed are dropped first.
    standin = Standin();
    standin.Library = LoadLibraryA(dllPath.c_str());
    // This GetLastError is the Win32 one. The member of the same name is the library's
    // tsrGetLastError.
    if (!ok(standin.Library != nullptr, "cannot load %s: %lu", dllPath.c_str(), GetLastError()))
        return false;
    Bind(standin.Library, "tsrConnect", standin.Connect);
    Bind(standin.Library, "tsrSwitchChannelName", standin.SwitchChannelName);
    Bind(standin.Library, "tsrSwitchChannelID", standin.SwitchChannelId);
    Bind(standin.Library, "tsrGetChannelInfoByID", standin.GetChannelInfoById);
    Bind(standin.Library, "tsrGetChannels", standin.GetChannels);
    Bind(standin.Library, "tsrSendTextMessage", standin.SendTextMessage);
    Bind(standin.Library, "tsrGetLastError", standin.GetLastError);
    Bind(standin.Library, "tsrDisconnect", standin.Disconnect);
    Bind(standin.Library, "tsrGetServerInfo", standin.GetServerInfo);
    return standin.Disconnect && standin.GetServerInfo && standin.Connect;
}

// The next session needs a library that is really gone: if a reference were left, LoadLibraryA
// would return the same module with the old config and connection, so the module handle is looked
// up as well.
void Unload(Standin& standin)
{
    ok(FreeLibrary(standin.Library) != 0, "FreeLibrary failed");
    ok(GetModuleHandleA("TSRemote.dll") == nullptr, "the stand-in stayed loaded");
}

// A record with 16 guard bytes on each side, to see a write past its end.
template <typename Record>
struct Guarded {
    BYTE Before[16];
    Record Inside;
    // A byte array needs no alignment, so After begins right behind Inside and even an overrun of
    // one byte lands in it.
    BYTE After[16];
};

// Inside is filled too, not only the guards. A field the call forgot to write then holds neither
// zero nor a terminator, and cannot pass for a valid empty value.
template <typename Record>
void ClearGuarded(Guarded<Record>& guarded)
{
    std::memset(&guarded, 0xBD, sizeof guarded);
}

template <typename Record>
bool GuardsIntact(const Guarded<Record>& guarded)
{
    for (BYTE b : guarded.Before)
        if (b != 0xBD)
            return false;
    for (BYTE b : guarded.After)
        if (b != 0xBD)
            return false;
    return true;
}

// Needs the two servers of the main config and leaves a connection open: the last case connects as
// KES3, which CheckServerInfo then expects.
void CheckConnectUrls(Standin& standin)
{
    struct UrlCase {
        const char* Url;
        int32_t Expected;
    };
    // Parts are separated by "?", not "&", and Nickname must be there once, last in the accepted
    // URLs and not empty. An address without a port parses but matches no server. A server
    // configured with an account compares the login name by case, while one without an account
    // takes any login. The last two cases connect while already connected, which gives the "(left
    // ...)" text CheckLog looks for.
    const UrlCase cases[] = {
        {"http://127.0.0.1:8767?Nickname=KES1", StandinBadUrl},
        {"teamspeak://127.0.0.1:8767", StandinBadUrl},
        {"teamspeak://127.0.0.1:8767?Nickname=", StandinBadUrl},
        {"teamspeak://?Nickname=KES1", StandinBadUrl},
        {"teamspeak://127.0.0.1:8767&Nickname=KES1", StandinBadUrl},
        {"teamspeak://127.0.0.1:8767?Password=x?Nickname=KES1", StandinBadUrl},
        {"teamspeak://127.0.0.1:8767?Nickname=KES1?Nickname=KES2", StandinBadUrl},
        {"teamspeak://127.0.0.1:8769?Nickname=KES1", StandinUnknownServer},
        {"teamspeak://127.0.0.1?Nickname=KES1", StandinUnknownServer},
        {"teamspeak://10.0.0.5:9000?Nickname=KES1", StandinLoginRefused},
        {"teamspeak://10.0.0.5:9000?Loginname=pilot?Password=wrong?Nickname=KES1", StandinLoginRefused},
        {"teamspeak://10.0.0.5:9000?Loginname=Pilot?Password=secret?Nickname=KES1", StandinLoginRefused},
        {"teamspeak://10.0.0.5:9000?Loginname=pilot?Password=secret?Nickname=KES1", StandinOk},
        {"teamspeak://127.0.0.1:8767?Loginname=anyone?Password=any?Nickname=KES2", StandinOk},
        {"teamspeak://127.0.0.1:8767?Nickname=KES3", StandinOk},
    };
    for (const UrlCase& c : cases) {
        int32_t result = standin.Connect(c.Url);
        ok(result == c.Expected, "tsrConnect(%s) = %d, wanted %d", c.Url, result, c.Expected);
    }
}

void CheckServerInfo(Standin& standin)
{
    Guarded<StandinServerInfo> info;
    ClearGuarded(info);
    int32_t result = standin.GetServerInfo(&info.Inside);
    ok(result == StandinOk, "tsrGetServerInfo connected = %d", result);
    // The precision in "%.64s" bounds the failure message, as a field left at the fill pattern has
    // no terminator.
    ok(std::strcmp(info.Inside.ServerAddress, "127.0.0.1:8767") == 0, "server address '%.64s'",
       info.Inside.ServerAddress);
    ok(std::strcmp(info.Inside.Nickname, "KES3") == 0, "nickname '%.64s'", info.Inside.Nickname);
    ok(info.Inside.CurrentChannelId == 1, "after a connect the client is in channel %d, wanted 1",
       info.Inside.CurrentChannelId);
    ok(GuardsIntact(info), "tsrGetServerInfo wrote outside its 484 bytes");
}

void CheckChannels(Standin& standin)
{
    struct InfoCase {
        int32_t Id;
        int32_t Expected;
        const char* Name;
    };
    // The third name has 31 characters and so fills 32 bytes with its terminator; the config gives
    // a longer one. The ids 4, 0 and -1 are just outside the configured 1 to 3.
    const InfoCase cases[] = {
        {1, StandinOk, "Lobby"},
        {2, StandinOk, "Tower"},
        {3, StandinOk, "ThirtyOneCharactersAreTheLimit_"},  // cut from a longer name
        {4, StandinNoSuchChannel, nullptr},
        {0, StandinNoSuchChannel, nullptr},
        {-1, StandinNoSuchChannel, nullptr},
    };
    for (const InfoCase& c : cases) {
        Guarded<StandinChannelInfo> info;
        ClearGuarded(info);
        int32_t result = standin.GetChannelInfoById(c.Id, &info.Inside, nullptr, nullptr);
        ok(result == c.Expected, "tsrGetChannelInfoByID(%d) = %d, wanted %d", c.Id, result, c.Expected);
        ok(GuardsIntact(info), "tsrGetChannelInfoByID(%d) wrote outside its 52 bytes", c.Id);
        // The comparison takes in the terminator, so for "Lobby" six bytes must match, and a name
        // that was cut but not terminated fails. Refused ids have no name to compare.
        if (c.Name)
            ok(std::memcmp(info.Inside.ChannelName, c.Name, std::strlen(c.Name) + 1) == 0,
               "channel %d name '%.32s', wanted '%s'", c.Id, info.Inside.ChannelName, c.Name);
    }

    Guarded<StandinChannelInfo[2]> two;
    ClearGuarded(two);
    // Three channels are configured but there is room for two. A call that ignored the room would
    // write its third record over the guard.
    int32_t count = 2;
    int32_t result = standin.GetChannels(two.Inside, &count);
    ok(result == StandinOk && count == 2, "tsrGetChannels room 2 = %d, count %d", result, count);
    ok(GuardsIntact(two), "tsrGetChannels wrote past the room it was given");
    ok(std::strcmp(two.Inside[1].ChannelName, "Tower") == 0 && two.Inside[1].Flags == 1,
       "second record '%.32s' flags %d", two.Inside[1].ChannelName, two.Inside[1].Flags);
}

// Follows the client through the channels: it starts in 1, is refused three times, goes to 2 and
// back to 1, stays there for the unknown id 9, then goes to Tower by name. The refused "tower"
// must not move it, so it ends in 2.
void CheckSwitches(Standin& standin)
{
    struct SwitchCase {
        int32_t Id;
        const char* Password;
        int32_t Expected;
    };
    // Channel 2 has a password, and a wrong, an empty and a null one are all refused alike.
    // Channel 1 has none, so what is passed for it does not matter.
    const SwitchCase cases[] = {
        {2, "wrong", StandinWrongPassword}, {2, "", StandinWrongPassword}, {2, nullptr, StandinWrongPassword},
        {2, "tw", StandinOk},               {1, "ignored", StandinOk},     {9, "", StandinNoSuchChannel},
    };
    for (const SwitchCase& c : cases) {
        int32_t result = standin.SwitchChannelId(c.Id, c.Password);
        ok(result == c.Expected, "tsrSwitchChannelID(%d, %s) = %d, wanted %d", c.Id,
           c.Password ? c.Password : "null", result, c.Expected);
    }
    int32_t result = standin.SwitchChannelName("Tower", "tw");
    ok(result == StandinOk, "tsrSwitchChannelName(Tower) = %d", result);
    result = standin.SwitchChannelName("tower", "tw");
    ok(result == StandinNoSuchChannel, "tsrSwitchChannelName(tower) = %d: names are case-sensitive", result);
    StandinServerInfo info;
    standin.GetServerInfo(&info);
    ok(info.CurrentChannelId == 2, "after the switches the client is in %d, wanted 2", info.CurrentChannelId);
}

void CheckScriptsAndLastError(Standin& standin)
{
    // A "result" line holds for every call, unlike "fail", which runs out after its count. Two
    // calls are needed to tell them apart.
    int32_t result = standin.SendTextMessage("hello");
    ok(result == 42, "scripted tsrSendTextMessage = %d, wanted 42 every time", result);
    result = standin.SendTextMessage("again");
    ok(result == 42, "second scripted tsrSendTextMessage = %d", result);

    // Makes a known last error just before it is read.
    standin.SwitchChannelId(2, "wrong");
    Guarded<char[12]> text;
    ClearGuarded(text);
    // Twelve bytes hold eleven characters and the terminator: the error number 7, a space and the
    // start of the message, "wrong cha". Cutting the text still counts as success.
    result = standin.GetLastError(text.Inside, 12);
    ok(result == StandinOk && std::strcmp(text.Inside, "7 wrong cha") == 0, "tsrGetLastError = %d '%.12s'",
       result, text.Inside);
    ok(GuardsIntact(text), "tsrGetLastError wrote past its size");
}

// Has to come last among the checks on a connection, since the others need one. Disconnecting
// twice gives StandinOk both times; only the log tells the two apart.
void CheckDisconnect(Standin& standin)
{
    int32_t result = standin.Disconnect();
    ok(result == StandinOk, "tsrDisconnect connected = %d", result);
    StandinServerInfo info;
    result = standin.GetServerInfo(&info);
    ok(result == StandinNotConnected, "tsrGetServerInfo after the disconnect = %d", result);
    // The server record serves as the buffer here. It is larger than a channel record, so even a
    // call that wrongly succeeded would stay inside it.
    result = standin.GetChannelInfoById(1, &info, nullptr, nullptr);
    ok(result == StandinNotConnected, "tsrGetChannelInfoByID after the disconnect = %d", result);
    result = standin.SwitchChannelId(1, "");
    ok(result == StandinNotConnected, "tsrSwitchChannelID after the disconnect = %d", result);
    result = standin.Disconnect();
    ok(result == StandinOk, "tsrDisconnect while not connected = %d", result);
}

// The 44 calls are 3 before any connect, 15 connects, then 1, 7, 9, 4 and 5 from the checks that
// follow, in their order. Adding or removing a call in any of them changes the total.
void CheckLog(const std::string& logPath)
{
    std::vector<std::string> calls = StandinLogCalls(logPath);
    // Each entry must equal a whole log line without its time stamp, but may stand anywhere in the
    // log. The KES3 connect is one entry made of two joined literals. The mask has eight asterisks
    // for passwords of different lengths, so it does not give the length away.
    const char* expected[] = {
        "tsrGetServerInfo(non-null) = 9 (scripted)",
        "tsrGetServerInfo(non-null) = 5",
        "tsrConnect(\"teamspeak://127.0.0.1:8769?Nickname=KES1\") = 3 127.0.0.1:8769 not accepted",
        "tsrConnect(\"teamspeak://127.0.0.1:8767?Nickname=KES3\") = 0 (left 127.0.0.1:8767) "
        "connected to 127.0.0.1:8767 as KES3, in channel 1",
        "tsrGetChannelInfoByID(1, non-null, null, null) = 0 \"Lobby\"",
        "tsrSwitchChannelID(2, \"********\") = 7",
        "tsrSwitchChannelID(2, \"********\") = 0 now in 2 Tower",
        "tsrSendTextMessage(\"hello\") = 42 (scripted)",
        "tsrDisconnect() = 0 left 127.0.0.1:8767",
        "tsrDisconnect() = 0 was not connected",
    };
    for (const char* line : expected) {
        bool found = false;
        for (const std::string& call : calls)
            found = found || call == line;
        ok(found, "log has no line '%s'; it has:%s", line, JoinedCalls(calls).c_str());
    }
    // The switch passwords are searched for with their quotes, because "wrong" is also a word of
    // the library's own error text.
    for (const std::string& call : calls)
        ok(call.find("secret") == std::string::npos && call.find("\"tw\"") == std::string::npos &&
               call.find("\"wrong\"") == std::string::npos,
           "a password in the log: %s", call.c_str());
    // The start line, then one line for each of the 44 calls above.
    ok(calls.size() == 1 + 44, "log has %u lines, wanted 45:%s", unsigned(calls.size()), JoinedCalls(calls).c_str());
    ok(!calls.empty() && calls[0].compare(0, 8, "started:") == 0, "first line '%s'",
       calls.empty() ? "" : calls[0].c_str());
}

void RunMainSession(const std::string& dllPath, const std::string& work)
{
    const std::string log = work + "\\main.log";
    // Mixes both line endings, a comment line and a comment after a value, so the parser has to
    // cope with each of them. CheckConnectUrls, CheckChannels and CheckSwitches depend on these
    // servers and channels.
    const std::string config =
        "# self-test\n"
        "server 127.0.0.1:8767\r\n"
        "server 10.0.0.5:9000 pilot secret   # an account\n"
        "channel 1 Lobby\n"
        "channel 2 Tower tw\n"
        "channel 3 ThirtyOneCharactersAreTheLimit_AndThisIsCut\n"
        "fail tsrGetServerInfo 2 9\n"
        "result tsrSendTextMessage 42\n";
    ok(UseStandinFiles(work + "\\main.ini", config, log), "cannot write the config");
    Standin standin;
    if (!Load(dllPath, standin))
        return;
    StandinServerInfo info;
    // "fail tsrGetServerInfo 2 9" answers the first two calls with 9. The third reaches the real
    // code, which reports that there is no connection.
    for (int call = 0; call < 3; ++call) {
        int32_t result = standin.GetServerInfo(&info);
        int32_t expected = call < 2 ? 9 : StandinNotConnected;
        ok(result == expected, "tsrGetServerInfo call %d before any connect = %d, wanted %d", call + 1, result,
           expected);
    }
    CheckConnectUrls(standin);
    CheckServerInfo(standin);
    CheckChannels(standin);
    CheckSwitches(standin);
    CheckScriptsAndLastError(standin);
    CheckDisconnect(standin);
    // CheckLog counts lines, so it must run after the last call.
    Unload(standin);
    CheckLog(log);
}

// A slow library, and a config it cannot read.
void RunDelaySession(const std::string& dllPath, const std::string& work)
{
    const std::string log = work + "\\delay.log";
    ok(UseStandinFiles(work + "\\delay.ini", "delay 150\nresult tsrDisconnect 3\nbogus line\nfail tsrNothing 1\n",
                       log),
       "cannot write the config");
    Standin standin;
    if (!Load(dllPath, standin))
        return;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    // As the first call after the load, this one also reads the config. That only adds time, and
    // only a lower bound is checked.
    int32_t result = standin.Disconnect();
    QueryPerformanceCounter(&end);
    // Ticks to milliseconds: 1,500,000 ticks at 10,000,000 per second are 150 ms. The check below
    // leaves 10 ms for timer granularity.
    double elapsed = 1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    ok(result == 3, "scripted tsrDisconnect = %d, wanted 3", result);
    ok(elapsed >= 140, "a call with delay 150 took %.1f ms", elapsed);
    Unload(standin);
    std::vector<std::string> calls = StandinLogCalls(log);
    ok(calls.size() == 4, "delay log:%s", JoinedCalls(calls).c_str());
    ok(calls.size() == 4 && calls[1].find("line 3 ignored: unknown keyword") != std::string::npos &&
           calls[2].find("line 4 ignored: fail ENTRY COUNT [RESULT]") != std::string::npos,
       "the bad lines are not reported:%s", JoinedCalls(calls).c_str());

    // Set directly because UseStandinFiles would create the file. The log variable still holds the
    // path from above, and the old log is deleted so that only this load is counted.
    ok(SetEnvironmentVariableA("KESTRUNE_VOICE_CONFIG", (work + "\\absent.ini").c_str()), "setenv");
    DeleteFileA(log.c_str());
    if (!Load(dllPath, standin))
        return;
    result = standin.Connect("teamspeak://127.0.0.1:8767?Nickname=KES1");
    ok(result == StandinUnknownServer, "connect without a config = %d", result);
    Unload(standin);
    calls = StandinLogCalls(log);
    ok(calls.size() == 3 && calls[1].find("cannot open") != std::string::npos, "absent config log:%s",
       JoinedCalls(calls).c_str());
}

// "note records" and "during" lines, in a process without the gauge module:
// the handed bytes are logged before any are written; each action says it
// found no module; a line it cannot read is reported.
void RunNoteAndDuringSession(const std::string& dllPath, const std::string& work)
{
    const std::string log = work + "\\note.log";
    const std::string config =
        "server 127.0.0.1:8767\n"
        "channel 1 Lobby\n"
        "note records\n"
        "during tsrConnect SetKestrune 2\n"
        "during tsrConnect store RetunePending 1\n"
        "during tsrConnect store Nothing 1\n";
    ok(UseStandinFiles(work + "\\note.ini", config, log), "cannot write the config");
    Standin standin;
    if (!Load(dllPath, standin))
        return;
    ok(standin.Connect("teamspeak://127.0.0.1:8767?Nickname=KES1") == StandinOk, "connect refused");
    StandinChannelInfo info;
    // The pattern must show up in the log unchanged although the call then fills in ChannelId 1,
    // which proves that the bytes were logged before the write.
    std::memset(&info, 0xA5, sizeof info);
    ok(standin.GetChannelInfoById(1, &info, nullptr, nullptr) == StandinOk && info.ChannelId == 1,
       "channel 1 not reported");
    ok(standin.GetChannelInfoById(1, nullptr, nullptr, nullptr) == StandinBadArgument, "a null record accepted");
    Unload(standin);

    std::string handed;
    for (size_t i = 0; i < sizeof info; ++i)
        handed += i == 0 ? "A5" : " A5";
    const std::string expected[] = {
        "during tsrConnect: no Kestrune.gau loaded in this process",
        "record handed to tsrGetChannelInfoByID(1): " + handed,
        "record handed to tsrGetChannelInfoByID(1): null",
    };
    std::vector<std::string> calls = StandinLogCalls(log);
    for (const std::string& line : expected) {
        bool found = false;
        for (const std::string& call : calls)
            found = found || call == line;
        ok(found, "log has no line '%s':%s", line.c_str(), JoinedCalls(calls).c_str());
    }
    // One connect runs both valid "during" lines, so the message is expected twice. The sixth
    // config line names an unknown target and is reported once.
    size_t noModule = 0, problems = 0;
    for (const std::string& call : calls) {
        noModule += call == expected[0];
        problems += call.find("line 6 ignored: during ENTRY SetKestrune VALUE") != std::string::npos;
    }
    ok(noModule == 2 && problems == 1, "%u actions without a module, %u problems, wanted 2 and 1:%s",
       unsigned(noModule), unsigned(problems), JoinedCalls(calls).c_str());
}

// Without the variables: the shipped TSRemote.ini and TSRemote.log beside the DLL.
void RunDefaultSession(const std::string& dllPath, const std::string& standinDir)
{
    // A null value removes the variable, so paths set by earlier sessions cannot leak in.
    // RunSecretMaskSession sets both again.
    SetEnvironmentVariableA("KESTRUNE_VOICE_CONFIG", nullptr);
    SetEnvironmentVariableA("KESTRUNE_VOICE_LOG", nullptr);
    const std::string log = standinDir + "\\TSRemote.log";
    DeleteFileA(log.c_str());
    Standin standin;
    if (!Load(dllPath, standin))
        return;
    int32_t result = standin.Connect("teamspeak://127.0.0.1:8767?Nickname=KES1");
    ok(result == StandinOk, "connect with the shipped config = %d", result);
    StandinChannelInfo info;
    result = standin.GetChannelInfoById(2, &info, nullptr, nullptr);
    ok(result == StandinOk && std::strcmp(info.ChannelName, "Tower") == 0, "shipped channel 2 = %d '%.32s'", result,
       info.ChannelName);
    standin.Disconnect();
    Unload(standin);
    std::vector<std::string> calls = StandinLogCalls(log);
    // The start line, which names the config used, then the connect, the channel query and the
    // disconnect.
    ok(calls.size() == 4 && calls[0].find("TSRemote.ini") != std::string::npos, "default log %s:%s", log.c_str(),
       JoinedCalls(calls).c_str());
}

// Passwords that hold "?" (even "?Nickname="), a character outside ASCII
// (日, as its UTF-8 bytes) or nothing else: the log shows none of their bytes.
void RunSecretMaskSession(const std::string& dllPath, const std::string& work)
{
    const std::string log = work + "\\masks.log";
    ok(UseStandinFiles(work + "\\masks.ini", "server 10.0.0.7:9100 pilot any\n", log), "cannot write the config");
    Standin standin;
    if (!Load(dllPath, standin))
        return;
    const char* passwords[] = {"Sekr\xE6\x97\xA5t", "Zs?ecret", "?Zsecret?", "ab?Nickname=cd", "?", "\xE6\x97\xA5"};
    for (const char* password : passwords) {
        std::string url = std::string("teamspeak://10.0.0.7:9100?Loginname=pilot?Password=") + password +
                          "?Nickname=KES1";
        // The result is not checked: a password with "?Nickname=" in it gives the URL two
        // nicknames, and a refused URL must be masked just the same.
        standin.Connect(url.c_str());
        standin.Disconnect();
    }
    Unload(standin);
    std::vector<std::string> calls = StandinLogCalls(log);
    int masked = 0;
    for (const std::string& call : calls) {
        if (call.find("tsrConnect(") != 0)
            continue;
        // The mask must be followed at once by the real nickname. If masking stopped at the first
        // "?" of "Zs?ecret", "?ecret" would stand between them and the line would not count.
        masked += call.find("?Password=********?Nickname=KES1\")") != std::string::npos;
        ok(call.find("ecret") == std::string::npos && call.find("\xE6\x97\xA5") == std::string::npos &&
               call.find("kr") == std::string::npos && call.find("cd") == std::string::npos,
           "a password's bytes in the log: %s", call.c_str());
    }
    ok(masked == 6, "%d of 6 connects logged with the password masked whole:%s", masked, JoinedCalls(calls).c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: %s STANDIN_DIR WORK_DIR\n", argv[0]);
        return 2;
    }
    const std::string standinDir = WindowsPath(argv[1]);
    const std::string work = WindowsPath(argv[2]);
    // The result is ignored because the directory may exist already. If it cannot be made, writing
    // the first config fails and is reported.
    CreateDirectoryA(work.c_str(), nullptr);
    const std::string dllPath = standinDir + "\\TSRemote.dll";
    // The sessions share this process's environment and a single module name, so they run one
    // after another, each with its own log.
    RunMainSession(dllPath, work);
    RunDelaySession(dllPath, work);
    RunNoteAndDuringSession(dllPath, work);
    RunDefaultSession(dllPath, standinDir);
    RunSecretMaskSession(dllPath, work);
    return WineCheckSummary();
}
