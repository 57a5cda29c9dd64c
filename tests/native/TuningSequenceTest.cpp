/*
 * Checks the tuning run call by call against the log the fakes keep of registry, library, voice
 * client and pause calls. A run disconnects, turns the frequency into a key, reads the channel
 * entry, binds the library if needed, connects, checks the server, scans channel ids for the name
 * and switches. The helpers build the expected log of each stage, and the tests join them with +
 * in that order. A failing run ends with a reset that disconnects again and clears the pending
 * flag. Tests that need a bound library make one successful run first with TuneOnce.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "panel/GaugeCallbacks.h"
#include "panel/TunerStatus.h"
#include "tests/common/VoiceClientEntries.h"
#include "tests/native/TuningTestWorld.h"
#include "tuning/TuningSequence.h"

namespace {

// Has to match the LastFrequency of 0x2345 set in SetUp; with any other key the run ends at the
// registry open with "ROK:2".
const std::string kKey = "123.45";

// Values are read in the order of ChannelValueOrder, each with a 64-byte buffer, and the key is
// closed after the last one.
std::vector<std::string> ConfigReadCalls()
{
    std::vector<std::string> calls = {"RegOpenKeyExA " + ChannelEntryPath(kKey) + " 3"};
    for (const std::string& name : ChannelValueOrder())
        calls.push_back("RegQueryValueExA " + name + " 64");
    calls.push_back("RegCloseKey " + ChannelEntryPath(kKey));
    return calls;
}

// One load, then one lookup per entry. The order of kVoiceClientEntries is part of the
// expectation, since a run stops at the first name it cannot find.
std::vector<std::string> BindCalls()
{
    std::vector<std::string> calls = {"LoadLibraryA TSRemote.dll"};
    for (const VoiceClientEntryName& entry : kVoiceClientEntries)
        calls.push_back(std::string("GetProcAddress ") + entry.Name);
    return calls;
}

// The connect call must stay the first element: the server check case uses kConnectCalls[0] alone
// and adds its own repeated checks.
const std::vector<std::string> kConnectCalls = {
    std::string("tsrConnect teamspeak://10.1.2.3:8767?Loginname=pilot?Password=") + kTestPassword +
        "?Nickname=KES123",
    "tsrGetServerInfo"};

// Lobby lives at channel id 3.
const std::vector<std::string> kSwitchCalls = {ChannelQuery(1), ChannelQuery(2), ChannelQuery(3),
                                               ChannelSwitch(3)};

// The scan is done once and only the switch is retried. A pause follows every failed try, the
// fifth included, before the closing disconnect.
std::vector<std::string> QueriesThenSwitchFails()
{
    return std::vector<std::string>{ChannelQuery(1), ChannelQuery(2), ChannelQuery(3)} +
           Repeated({ChannelSwitch(3), kPause}, 5) + std::vector<std::string>{"tsrDisconnect"};
}

// Thirty is the ChannelScanLimit of the module, so this is a scan that finds no match.
std::vector<std::string> QueriesOfIdsOneToThirty()
{
    std::vector<std::string> calls;
    for (int id = 1; id <= 30; ++id)
        calls.push_back(ChannelQuery(id));
    return calls;
}

// Holds after success and failure alike. A pending flag left at 1 would let a later request repeat
// the run.
void ExpectSettledAfterWork()
{
    EXPECT_EQ(SharedPanelState.PanelState, kPanelSettled);
    EXPECT_EQ(SharedPanelState.RetunePending, 0);
}

// Asks for another run and empties the log, so the next comparison sees that run alone.
// LastErrorText is set here because TuneVoiceChannel can fail without writing a text, and an older
// one would then remain. SleptMilliseconds is not cleared, which matters only after a run that
// paused.
void RaiseRetune()
{
    SharedPanelState.RetunePending = 1;
    SharedPanelState.PanelState = kPanelNotConnected;
    std::snprintf(LastErrorText, sizeof LastErrorText, "None");
    FakeWin32.Calls.clear();
    FakeWin32.SleepCount = 0;
}

// Table tests call SetUp again for each row, so it must rebuild the whole world and not rely on a
// new fixture object.
class TuningSequenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetToFreshModule();
        SetStandardChannelEntry(kKey);
        InstallFakeVoiceClient();
        FakeVoiceClient.ChannelNames[3] = "Lobby";
        SharedPanelState.LastFrequency = 0x2345;
        // Comes last, so that calls logged while arranging are dropped.
        RaiseRetune();
    }

    // A successful run, so the library is bound when the case starts.
    void TuneOnce()
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(TuneVoiceChannel(), kTuningTuned);
        RaiseRetune();
    }
};

TEST_F(TuningSequenceTest, NothingPendingDoesNothing)
{
    // With the library bound, an opening disconnect would appear in the log, so the empty log
    // proves that the pending flag is tested before it.
    TuneOnce();
    SharedPanelState.RetunePending = 0;
    EXPECT_EQ(TuneVoiceChannel(), kTuningNothingPending);
    EXPECT_EQ(SharedPanelState.PanelState, kPanelNotConnected);
    EXPECT_EQ(SharedPanelState.RetunePending, 0);
    EXPECT_STREQ(LastErrorText, "None");
    EXPECT_TRUE(FakeWin32.Calls.empty());
}

// The main road, as the tooltip request drives it, makes the least work: a
// configured channel and a client that answers at once cost one registry
// open, seven reads and a close; the library is loaded and looked up the
// first time only; then one disconnect (once something is bound), one
// connect, one server check, one channel query per id up to the match and
// one switch, with no pause.
TEST_F(TuningSequenceTest, MainRoadThroughTheTooltipMakesTheLeastWork)
{
    FakeVoiceClient.ChannelNames[4] = "Lobby";  // the lowest id of a name wins; 4 is never asked
    EXPECT_STREQ(TunerStatusText(0, 0, 0, 0, 0, 0), "Power-Connected");
    // Nothing bound yet, so the opening disconnect makes no call.
    EXPECT_EQ(FakeWin32.Calls, ConfigReadCalls() + BindCalls() + kConnectCalls + kSwitchCalls);
    ExpectSettledAfterWork();
    EXPECT_STREQ(LastErrorText, "None");
    EXPECT_EQ(FakeWin32.OpenKeysLeft, 0);

    FakeWin32.Calls.clear();
    EXPECT_EQ(TuneVoiceChannel(), kTuningNothingPending);
    EXPECT_TRUE(FakeWin32.Calls.empty());

    RaiseRetune();
    EXPECT_STREQ(TunerStatusText(0, 0, 0, 0, 0, 0), "Power-Connected");
    EXPECT_EQ(FakeWin32.Calls,
              std::vector<std::string>{"tsrDisconnect"} + ConfigReadCalls() + kConnectCalls + kSwitchCalls);
    ExpectSettledAfterWork();
    EXPECT_EQ(FakeWin32.OpenKeysLeft, 0);
    EXPECT_EQ(FakeWin32.SleepCount, 0);
}

// A tooltip with nothing to retune costs nothing at all.
TEST_F(TuningSequenceTest, TooltipWithNothingToRetuneCostsNothing)
{
    ASSERT_STREQ(TunerStatusText(0, 0, 0, 0, 0, 0), "Power-Connected");
    // The two states cost nothing for different reasons: in 1 the run finds nothing pending, in 2
    // the request does not start a run.
    for (int32_t panelState : {kPanelNotConnected, kPanelSettled}) {
        SCOPED_TRACE("PanelState " + std::to_string(panelState));
        FakeWin32.Calls.clear();
        SharedPanelState.PanelState = panelState;
        SharedPanelState.RetunePending = 0;
        EXPECT_STREQ(TunerStatusText(0, 0, 0, 0, 0, 0), "Power-Connected");
        EXPECT_TRUE(FakeWin32.Calls.empty()) << FakeWin32.Calls.size() << " calls, first " << FakeWin32.Calls[0];
        EXPECT_EQ(SharedPanelState.PanelState, panelState);
        EXPECT_STREQ(LastErrorText, "None");
    }
}

// Each row stops the run one stage later, and Calls shows how far it came. A refused frequency
// never opens the registry, and its text is the raw value in hex without padding: 0 gives "F:0"
// and -1 gives "F:FFFFFFFF". A missing CallSign ends the reads at once, but the key is still
// closed. No disconnect appears before the binding stage has succeeded.
TEST_F(TuningSequenceTest, EachFailureHasItsCodeItsTextAndTheFullReset)
{
    struct {
        const char* Situation;
        std::function<void()> Arrange;
        int32_t Code;
        const char* Text;
        std::vector<std::string> Calls;  // of a first run, when the library was never bound
    } cases[] = {
        {"frequency above the band", [] { SharedPanelState.LastFrequency = 0x3698; }, kTuningNoChannelKey, "F:3698", {}},
        {"no frequency seen yet", [] { SharedPanelState.LastFrequency = 0; }, kTuningNoChannelKey, "F:0", {}},
        {"largest value", [] { SharedPanelState.LastFrequency = -1; }, kTuningNoChannelKey, "F:FFFFFFFF", {}},
        {"no entry for the key", [] { SharedPanelState.LastFrequency = 0x2350; }, kTuningNoChannelConfig, "ROK:2",
         {"RegOpenKeyExA " + ChannelEntryPath("123.50") + " 3"}},
        {"entry without CallSign",
         [] { FakeWin32.RegistryKeys[ChannelEntryPath(kKey)].erase("CallSign"); }, kTuningNoChannelConfig, "NN:2 64 ()",
         {"RegOpenKeyExA " + ChannelEntryPath(kKey) + " 3", "RegQueryValueExA IpAddress 64",
          "RegQueryValueExA Port 64", "RegQueryValueExA LoginName 64", "RegQueryValueExA Password 64",
          "RegQueryValueExA CallSign 64", "RegCloseKey " + ChannelEntryPath(kKey)}},
        {"library absent", [] { FakeWin32.Libraries.clear(); }, kTuningNoLibrary, "TSRemote.dll",
         ConfigReadCalls() + std::vector<std::string>{"LoadLibraryA TSRemote.dll"}},
        {"server check fails five times", [] { QueueVoiceClientResults("tsrGetServerInfo", 3, 5); }, kTuningConnectFailed,
         "Check",
         ConfigReadCalls() + BindCalls() + std::vector<std::string>{kConnectCalls[0]} +
             Repeated({"tsrGetServerInfo", kPause}, 5) + std::vector<std::string>{"tsrDisconnect"}},
        {"switch fails five times", [] { QueueVoiceClientResults("tsrSwitchChannelID", 3, 5); }, kTuningSwitchFailed,
         "(Lobby)(Lobby)",
         ConfigReadCalls() + BindCalls() + kConnectCalls + QueriesThenSwitchFails()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Situation);
        // Arrange changes the standard world, so it has to follow SetUp, which would undo it.
        SetUp();
        c.Arrange();

        EXPECT_EQ(TuneVoiceChannel(), c.Code);
        EXPECT_STREQ(LastErrorText, c.Text);
        EXPECT_EQ(FakeWin32.Calls, c.Calls);
        ExpectSettledAfterWork();
        ExpectNoPasswordInLastErrorText();
        // The failure used up the request: without a new retune the run is not tried again.
        EXPECT_EQ(TuneVoiceChannel(), kTuningNothingPending);
    }
}

// Once the library is bound, both the opening disconnect and the one in the reset reach the
// client. Between holds what the run did from one to the other; for 0x1799 that is nothing,
// because the key is refused first.
TEST_F(TuningSequenceTest, FailuresOfALaterRunDisconnectTwice)
{
    struct {
        const char* Situation;
        std::function<void()> Arrange;
        int32_t Code;
        std::vector<std::string> Between;
    } cases[] = {
        {"refused frequency", [] { SharedPanelState.LastFrequency = 0x1799; }, kTuningNoChannelKey, {}},
        {"no entry", [] { FakeWin32.RegistryKeys.clear(); }, kTuningNoChannelConfig,
         {"RegOpenKeyExA " + ChannelEntryPath(kKey) + " 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Situation);
        SetUp();
        TuneOnce();
        c.Arrange();
        EXPECT_EQ(TuneVoiceChannel(), c.Code);
        EXPECT_EQ(FakeWin32.Calls, std::vector<std::string>{"tsrDisconnect"} + c.Between +
                                       std::vector<std::string>{"tsrDisconnect"});
        ExpectSettledAfterWork();
    }
}

// Finding no channel is not a failure: there is no switch, no closing disconnect, and the result
// is still tuned. An empty name skips the scan, while an unknown name costs all thirty queries.
TEST_F(TuningSequenceTest, NoChannelToSwitchToStillTunesAndStaysConnected)
{
    struct {
        const char* Situation;
        std::function<void()> Arrange;
        std::vector<std::string> ChannelCalls;
    } cases[] = {
        {"empty channel name", [] { SetFakeRegistryText(ChannelEntryPath(kKey), "ChannelName", ""); }, {}},
        {"no channel of that name", [] { FakeVoiceClient.ChannelNames.clear(); }, QueriesOfIdsOneToThirty()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Situation);
        SetUp();
        c.Arrange();
        EXPECT_EQ(TuneVoiceChannel(), kTuningTuned);
        EXPECT_EQ(FakeWin32.Calls, ConfigReadCalls() + BindCalls() + kConnectCalls + c.ChannelCalls);
        ExpectSettledAfterWork();
    }
}

TEST_F(TuningSequenceTest, AbsentLibraryIsLoadedAgainByTheNextRun)
{
    FakeWin32.Libraries.clear();
    EXPECT_EQ(TuneVoiceChannel(), kTuningNoLibrary);
    EXPECT_EQ(TuneVoiceChannel(), kTuningNothingPending);

    InstallFakeVoiceClient();
    FakeVoiceClient.ChannelNames[3] = "Lobby";
    RaiseRetune();
    EXPECT_EQ(TuneVoiceChannel(), kTuningTuned);
    // Counts the failed load and the successful one. The call in between found nothing pending and
    // did not load.
    EXPECT_EQ(FakeWin32.LoadCount, 2);
}

// The first run loads the library but stops its lookups at tsrConnect. The second run neither
// loads nor looks up again, so it passes the binding stage and fails at the unbound connect, which
// writes no text.
TEST_F(TuningSequenceTest, LibraryWithoutConnectFailsLaterRunsAtTheConnectWithTheTextUnchanged)
{
    InstallFakeVoiceClient("tsrConnect");
    EXPECT_EQ(TuneVoiceChannel(), kTuningNoLibrary);
    EXPECT_STREQ(LastErrorText, "tsrConnect");

    RaiseRetune();
    EXPECT_EQ(TuneVoiceChannel(), kTuningConnectFailed);
    EXPECT_STREQ(LastErrorText, "None");
    EXPECT_EQ(FakeWin32.Calls, ConfigReadCalls());  // neither disconnect can call
    ExpectSettledAfterWork();
}

// The longest runs, each after a successful one so that both disconnects call.
TEST_F(TuningSequenceTest, LongestRunsStayWithinTheirPauseBounds)
{
    // Must stay a const int with a constant initialiser: the lambdas below use it without
    // capturing it.
    const int kLastId = 30;
    struct {
        const char* Situation;
        std::function<void()> Arrange;
        int32_t Code;
        int Pauses;
    } cases[] = {
        {"switch failed",
         [] {
             // Each disconnect gives up after 10 failures, so 20 cover both. The check succeeds on
             // its fifth try. Ids 1 to 29 fail five times each and id 30 four times before it
             // answers, 149 in all. With a pause per failure that makes 10 + 4 + 149 + 5 + 10 =
             // 178.
             QueueVoiceClientResults("tsrDisconnect", 1, 20);
             QueueVoiceClientResults("tsrGetServerInfo", 1, 4);
             QueueVoiceClientResults("tsrGetChannelInfoByID", 1, 5 * kLastId - 1);
             QueueVoiceClientResults("tsrSwitchChannelID", 1, 5);
         },
         kTuningSwitchFailed, 178},
        {"tuned",
         [] {
             // A tuned run has no closing disconnect, and the switch works on its fifth try: 10 +
             // 4 + 149 + 4 = 167.
             QueueVoiceClientResults("tsrDisconnect", 1, 10);
             QueueVoiceClientResults("tsrGetServerInfo", 1, 4);
             QueueVoiceClientResults("tsrGetChannelInfoByID", 1, 5 * kLastId - 1);
             QueueVoiceClientResults("tsrSwitchChannelID", 1, 4);
         },
         kTuningTuned, 167},
        {"connect failed",
         [] {
             // Both disconnects and all five checks fail: 10 + 5 + 10 = 25.
             QueueVoiceClientResults("tsrDisconnect", 1, 20);
             QueueVoiceClientResults("tsrGetServerInfo", 1, 5);
         },
         kTuningConnectFailed, 25},
        {"no key",
         [] {
             // Nothing between the two disconnects is retried, which leaves 10 + 10 = 20; a
             // refused registry open below costs the same.
             QueueVoiceClientResults("tsrDisconnect", 1, 20);
             SharedPanelState.LastFrequency = 0x3700;
         },
         kTuningNoChannelKey, 20},
        {"no configuration",
         [] {
             QueueVoiceClientResults("tsrDisconnect", 1, 20);
             FakeWin32.OpenFailure = 5;
         },
         kTuningNoChannelConfig, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Situation);
        SetUp();
        // Has to run before Arrange, or this first run would use up the queued failures.
        TuneOnce();
        FakeVoiceClient.ChannelNames = {{kLastId, "Lobby"}};
        c.Arrange();

        EXPECT_EQ(TuneVoiceChannel(), c.Code);
        EXPECT_EQ(FakeWin32.SleepCount, c.Pauses);
        // Every pause lasts 500 ms, so the longest run sleeps 178 * 500 = 89000 ms.
        EXPECT_EQ(FakeWin32.SleptMilliseconds, 500ul * static_cast<unsigned long>(c.Pauses));
        ExpectSettledAfterWork();
        ExpectNoPasswordInLastErrorText();
    }
}

TEST_F(TuningSequenceTest, ResetSettlesThePanelAndDisconnects)
{
    // TuneOnce also raises a new retune, so the reset has a pending flag and a state of 1 to
    // clear.
    TuneOnce();
    EXPECT_EQ(ResetTuning(), 0);
    ExpectSettledAfterWork();
    EXPECT_EQ(FakeWin32.Calls, std::vector<std::string>{"tsrDisconnect"});
}

}  // namespace
