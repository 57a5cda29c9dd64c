// No password leaves the real module: across its failure roads, with
// distinctive passwords in the channel table, neither the tuner's nor the
// lamp's tooltip ever shows one, and nor does the stand-in's log of what the
// module asked.
//
// Usage: kestrune-secrets-test MODULE STANDIN_DIR

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/common/PanelWorld.h"
#include "tests/wine/common/WineCheck.h"

namespace {

// The frequency's hexadecimal digits, 2860, are the key's digits without the leading 1 and the
// point. Change both together, or the retune will not ask for the entry written here.
const char* const kChannelKey = "128.60";
const int32_t kChannelFrequency = 0x2860;
const char* const kPassword = "Sesame4711";
const char* const kChannelPassword = "Kanal0815pw";
const char* const kWrongChannelPassword = "Wrong0815pw";
const char* const kLongPassword = "Sesame4711Sesame4711Sesame4711Sesame4711Sesame4711Sesame4711Sesam";  // 65

// The last two are fragments, so a shortened password is noticed as well: "Sesame" also begins the
// long password, and "0815pw" ends both channel passwords.
const char* const kSecrets[] = {kPassword, kChannelPassword, kWrongChannelPassword, "Sesame", "0815pw"};

// Set by main once the module is loaded, and needed by Retune; null until then.
volatile int32_t* Fields = nullptr;

PlantedEntry EntryWithPasswords()
{
    PlantedEntry texts = ChannelEntryAt(kChannelKey);
    texts.Port = "8768";
    texts.LoginName = "pilot";
    texts.Password = kPassword;
    texts.ChannelName = "Tower";
    texts.ChannelPassword = kChannelPassword;
    return texts;
}

void CheckNoSecret(const char* road, const char* what, const std::string& text)
{
    for (const char* secret : kSecrets)
        ok(text.find(secret) == std::string::npos, "%s: %s shows a password: \"%s\"", road, what, text.c_str());
}

// One retune, its tooltips checked; returns the tuner's.
std::string Retune(const char* road)
{
    // The status returned is the one read right after the request. One more frame then runs, so
    // that a text which changes later is checked too.
    RequestRetune(Fields, kChannelFrequency);
    std::string status = TunerStatus();
    CheckNoSecret(road, "the tuner tooltip", status);
    CheckNoSecret(road, "the lamp tooltip", LampStatus());
    RunFrame(true, kChannelFrequency);
    CheckNoSecret(road, "the later tuner tooltip", TunerStatus());
    return status;
}

void ExpectStatus(const char* road, const std::string& status, const std::string& wantStart)
{
    // Compares only the start. A status shorter than wantStart compares unequal and fails.
    ok(status.compare(0, wantStart.size(), wantStart) == 0, "%s: status \"%s\", want \"%s...\"", road,
       status.c_str(), wantStart.c_str());
}

void Write(const PlantedEntry& entry)
{
    std::string error;
    ok(WriteChannelEntry(entry, error), "cannot write the entry: %s", error.c_str());
}

void FlyTheFailureRoads(const char* standinDir)
{
    Write(EntryWithPasswords());
    ExpectStatus("library absent", Retune("library absent"), "Power-D:(-3)Msg:TSRemote.dll");
    ok(SetDllDirectoryA(standinDir), "SetDllDirectoryA(%s) failed", standinDir);

    // The first five channel queries fail: "ID:7" stays behind a success.
    ExpectStatus("scan with a failing id", Retune("scan with a failing id"), "Power-Connected");

    PlantedEntry texts = EntryWithPasswords();
    texts.LeftOut = "Password";
    Write(texts);
    ExpectStatus("password missing", Retune("password missing"), "Power-D:(-2)Msg:PW:");

    // The 65-character password must end like a missing one, with -2 and "PW:", and no part of it
    // may appear.
    texts = EntryWithPasswords();
    texts.Password = kLongPassword;
    Write(texts);
    ExpectStatus("password too long", Retune("password too long"), "Power-D:(-2)Msg:PW:");

    texts = EntryWithPasswords();
    texts.LeftOut = "ChannelPassword";
    Write(texts);
    ExpectStatus("channel password missing", Retune("channel password missing"), "Power-D:(-2)Msg:CP:");

    texts = EntryWithPasswords();
    texts.Port = "8769";  // a server the client does not accept
    Write(texts);
    ExpectStatus("connection refused", Retune("connection refused"), "Power-D:(-5)Msg:Check");

    // The server login is valid here and only the channel password is wrong, so the refusal comes
    // at the switch. The status may repeat the channel's name but not the password.
    texts = EntryWithPasswords();
    texts.ChannelPassword = kWrongChannelPassword;
    Write(texts);
    ExpectStatus("switch refused", Retune("switch refused"), "Power-D:(-6)Msg:(Tower)(Tower)");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: %s MODULE STANDIN_DIR\n", argv[0]);
        return 2;
    }
    std::string folder = OwnTemporaryFolder("secrets");
    std::string logPath = folder + "TSRemote.log";
    // The server and channel 2 get the same passwords as the planted entry, so a road is refused
    // only for what it changes. The last line sets up the failing channel queries, five of them.
    std::string config = std::string("server 127.0.0.1:8768 pilot ") + kPassword + "\n" +
                         "channel 1 Lobby\nchannel 2 Tower " + kChannelPassword + "\n" +
                         "fail tsrGetChannelInfoByID 5 7\n";
    ok(UseStandinFiles(folder + "TSRemote.ini", config, logPath), "cannot configure the stand-in");

    std::string error;
    if (ok(LoadPanelModule(argv[1], error), "cannot load the module: %s", error.c_str())) {
        Fields = SharedFieldsOf(PanelModuleHandle());
        FlyTheFailureRoads(argv[2]);
        // Read after the last road, so the log covers all of them.
        std::vector<std::string> calls = StandinLogCalls(logPath);
        // Guards the loop below, which would pass without checking anything if the log were empty.
        ok(calls.size() > 10, "the stand-in logged only %u lines", static_cast<unsigned>(calls.size()));
        for (const std::string& call : calls)
            CheckNoSecret("the stand-in", "its log", call);
    }
    // Runs even if the module did not load, so the planted entry is not left behind for later
    // runs.
    DeleteChannelEntry(kChannelKey, error);
    return WineCheckSummary();
}
