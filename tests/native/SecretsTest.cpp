// Neither the account password nor the channel password reaches a text the
// user sees: LastErrorText or the tuner tooltip's StatusText, on any failure
// road of a tuning run requested through TunerStatusText, and not from the
// buffers of an earlier successful run either.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "panel/GaugeCallbacks.h"
#include "panel/TunerStatus.h"
#include "tests/native/TuningTestWorld.h"

namespace {

// Long enough that no digit run or tag of a diagnostic matches by chance.
constexpr size_t kTellingPart = 5;

std::vector<BYTE> Bytes(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

// A read that fails and leaves `left` in the buffer, the way a value too
// large for its 64 bytes may.
void FailRead(const std::string& valueName, const std::string& left = "", DWORD typeLeft = REG_SZ)
{
    FakeWin32.ScriptedReads[valueName] = {ERROR_MORE_DATA, true, typeLeft, 70, Bytes(left)};
}

std::string RequestTunerStatus()
{
    SharedPanelState.PanelState = kPanelNotConnected;
    SharedPanelState.RetunePending = 1;
    return TunerStatusText(0, 0, 0, 0, 0, 0);
}

// Any part of a password that tells it apart, not only the whole.
std::string PartShown(const std::string& text)
{
    for (const std::string secret : {kTestPassword, kTestChannelPassword})
        for (size_t at = 0; at + kTellingPart <= secret.size(); ++at)
            if (text.find(secret.substr(at, kTellingPart)) != std::string::npos)
                return secret.substr(at, kTellingPart);
    return "";
}

struct SecretCase {
    const char* Road;
    std::function<void()> Arrange;
    const char* StatusStart;
};

const std::string kPasswordBlock = std::string(kTestPassword) + kTestPassword + kTestPassword;

const SecretCase kSecretCases[] = {
    {"open refused", [] { FakeWin32.OpenFailure = 5; }, "Power-D:(-2)Msg:ROK:5"},
    {"IpAddress", [] { FailRead("IpAddress"); }, "Power-D:(-2)Msg:IP:234 70 ("},
    {"Port", [] { FailRead("Port"); }, "Power-D:(-2)Msg:P:234 70 (10.1.2.3)"},
    {"LoginName", [] { FailRead("LoginName"); }, "Power-D:(-2)Msg:LN:234 70 ("},
    {"LoginName not text", [] { FailRead("LoginName", "", REG_DWORD); }, "Power-D:(-2)Msg:LN:Corrupt"},
    {"Password, left in its buffer", [] { FailRead("Password", kPasswordBlock); }, "Power-D:(-2)Msg:PW:234 70 ()"},
    // After the password was read: a failed read that leaves nothing must not show a reused buffer.
    {"CallSign", [] { FailRead("CallSign"); }, "Power-D:(-2)Msg:NN:234 70 ("},
    {"ChannelName", [] { FailRead("ChannelName"); }, "Power-D:(-2)Msg:CN:234 70 ("},
    {"ChannelPassword, left in its buffer", [] { FailRead("ChannelPassword", kTestChannelPassword); },
     "Power-D:(-2)Msg:CP:234 70 ()"},
    {"ChannelPassword, nothing left", [] { FailRead("ChannelPassword"); }, "Power-D:(-2)Msg:CP:234 70 ()"},
    {"library missing", [] { FakeWin32.Libraries.clear(); }, "Power-D:(-3)Msg:TSRemote.dll"},
    {"tsrConnect missing", [] { InstallFakeVoiceClient("tsrConnect"); }, "Power-D:(-3)Msg:tsrConnect"},
    {"tsrSwitchChannelID missing", [] { InstallFakeVoiceClient("tsrSwitchChannelID"); },
     "Power-D:(-3)Msg:SwitchChannelId"},
    {"tsrGetServerInfo missing", [] { InstallFakeVoiceClient("tsrGetServerInfo"); },
     "Power-D:(-3)Msg:GetServerInfo"},
    {"second run on a partial bind: connect unbound", [] {
         InstallFakeVoiceClient("tsrConnect");
         RequestTunerStatus();
     }, "Power-D:(-5)Msg:None"},
    {"second run on a partial bind: check unbound", [] {
         InstallFakeVoiceClient("tsrGetServerInfo");
         RequestTunerStatus();
     }, "Power-D:(-5)Msg:Check"},
    {"server check refused", [] { QueueVoiceClientResults("tsrGetServerInfo", -1, 5); },
     "Power-D:(-5)Msg:Check"},
    {"switch refused", [] { QueueVoiceClientResults("tsrSwitchChannelID", 7, 5); },
     "Power-D:(-6)Msg:(Lobby)(Lobby)"},
    {"switch refused after a channel id failed", [] {
         QueueVoiceClientResults("tsrGetChannelInfoByID", 0);
         QueueVoiceClientResults("tsrGetChannelInfoByID", 9, 5);
         QueueVoiceClientResults("tsrSwitchChannelID", 7, 5);
     }, "Power-D:(-6)Msg:(Lobby)(Lobby)"},
    {"scan leaves ID:, tuned", [] {
         QueueVoiceClientResults("tsrGetChannelInfoByID", 0);
         QueueVoiceClientResults("tsrGetChannelInfoByID", 9, 5);
     }, "Power-Connected"},
    // A run's buffers are not cleared when it starts: the passwords of a tuned run
    // lie where the next run keeps its key and configuration.
    {"refused frequency after a tuned run", [] {
         RequestTunerStatus();
         SharedPanelState.LastFrequency = 0x3698;
     }, "Power-D:(-1)Msg:"},
    {"failed IpAddress after a tuned run", [] {
         RequestTunerStatus();
         FailRead("IpAddress");
     }, "Power-D:(-2)Msg:IP:234 70 ("},
    {"failed CallSign after a tuned run", [] {
         RequestTunerStatus();
         FailRead("CallSign");
     }, "Power-D:(-2)Msg:NN:234 70 ("},
};

TEST(SecretsTest, NoFailureRoadShowsAPassword)
{
    for (const SecretCase& c : kSecretCases) {
        SCOPED_TRACE(c.Road);
        ResetToFreshModule();
        SetStandardChannelEntry("123.45");
        InstallFakeVoiceClient();
        FakeVoiceClient.ChannelNames[3] = "Lobby";
        SharedPanelState.LastFrequency = 0x2345;
        c.Arrange();

        const std::string status = RequestTunerStatus();

        EXPECT_EQ(status.compare(0, std::strlen(c.StatusStart), c.StatusStart), 0) << status;
        EXPECT_EQ(PartShown(LastErrorText), "") << LastErrorText;
        EXPECT_EQ(PartShown(status), "") << status;
    }
}

// The tooltip after the power-off reset and the texts of a request that finds
// nothing pending carry nothing of the last run either.
TEST(SecretsTest, LaterRequestsShowNoPassword)
{
    ResetToFreshModule();
    SetStandardChannelEntry("123.45");
    InstallFakeVoiceClient();
    FakeVoiceClient.ChannelNames[3] = "Lobby";
    SharedPanelState.LastFrequency = 0x2345;
    QueueVoiceClientResults("tsrSwitchChannelID", 7, 5);
    ASSERT_EQ(RequestTunerStatus(), "Power-D:(-6)Msg:(Lobby)(Lobby)");

    SharedPanelState.PanelState = kPanelNotConnected;
    const std::string nothingPending = TunerStatusText(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(PartShown(nothingPending), "") << nothingPending;
    SharedPanelState.PanelState = kPanelPowerOff;
    const std::string powerOff = TunerStatusText(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(powerOff, "Power Off");
    EXPECT_EQ(PartShown(LastErrorText), "") << LastErrorText;
}

}  // namespace
