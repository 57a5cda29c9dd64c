/*
 * Checks what a tooltip request returns and leaves behind in each panel state, and how a click
 * moves that state. A table seeds the shared fields, both text buffers and the fakes, sends one
 * request and compares the results. TunerRoad then alternates polls with requests, because the
 * outcome of a request reaches the gauge image through NextState, which the next powered poll
 * copies into PanelState. The request tests begin with ResetToFreshModule, since the buffers,
 * fields and library binding are globals that outlive a test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "host/HostVariableTokens.h"
#include "panel/GaugeCallbacks.h"
#include "panel/TunerStatus.h"
#include "tests/native/TuningTestWorld.h"
#include "tests/native/fakes/FakeHost.h"

namespace {

// The four hex digits are the decimal digits after a leading 1: 0x2345 selects the channel entry
// "123.45".
constexpr int32_t kFrequency12345 = 0x2345;
constexpr int32_t kUnsetNextState = 7;  // never stored by the module: shows "unchanged"
const char* const kEarlierText = "earlier text";

const char* RequestTunerStatus()
{
    return TunerStatusText(0, 0, 0, 0, 0, 0);
}

// Both halves a run needs to succeed. Rows that arrange only one half get that half's failure: -2
// without the entry, -3 without the library.
void ConfiguredChannelWithClient()
{
    SetStandardChannelEntry("123.45");
    InstallFakeVoiceClient();
    FakeVoiceClient.ChannelNames[3] = "Lobby";
}

// One request: the state before it, then what it must leave. LibraryOrRegistryTouched tells a
// request that did work from one that only returned the buffer.
struct StatusCase {
    const char* Situation;
    int32_t PanelState;
    int32_t RetunePending;
    std::function<void()> Arrange;
    std::string StatusAfter;
    int32_t NextStateAfter;
    int32_t PanelStateAfter;
    int32_t RetunePendingAfter;
    int Disconnects;
    bool LibraryOrRegistryTouched;
};

const StatusCase kStatusCases[] = {
    {"0: power-off reset", kPanelPowerOff, 1,
     [] {
         // The reset can reach tsrDisconnect only through a bound library, so this row binds it
         // beforehand.
         InstallFakeVoiceClient();
         ASSERT_EQ(BindVoiceClient(), 0);
     },
     "Power Off", kPanelNotConnected, kPanelSettled, 0, 1, true},
    {"1, nothing pending (3)", kPanelNotConnected, 0, ConfiguredChannelWithClient, kEarlierText, kUnsetNextState, kPanelNotConnected, 0,
     0, false},
    {"1, tuned (1)", kPanelNotConnected, 1, ConfiguredChannelWithClient, "Power-Connected", kPanelSettled, kPanelSettled, 0, 0, true},
    {"1, channel not in the table (-2)", kPanelNotConnected, 1, [] { InstallFakeVoiceClient(); },
     "Power-D:(-2)Msg:ROK:2", kPanelNotConnected, kPanelSettled, 0, 0, true},
    {"1, library missing (-3)", kPanelNotConnected, 1, [] { SetStandardChannelEntry("123.45"); },
     "Power-D:(-3)Msg:TSRemote.dll", kPanelNotConnected, kPanelSettled, 0, 0, true},
    {"1, server check refused (-5)", kPanelNotConnected, 1,
     [] {
         ConfiguredChannelWithClient();
         // Five refusals use up every try of the check. The run binds the library after its
         // opening disconnect, so only the closing one is counted.
         QueueVoiceClientResults("tsrGetServerInfo", -1, 5);
     },
     "Power-D:(-5)Msg:Check", kPanelNotConnected, kPanelSettled, 0, 1, true},
    {"2: settled", kPanelSettled, 1, ConfiguredChannelWithClient, kEarlierText, kUnsetNextState, kPanelSettled, 1, 0, false},
    {"3: set from outside", kPanelSetExternally, 1, ConfiguredChannelWithClient, kEarlierText, kUnsetNextState, kPanelSetExternally, 1, 0,
     false},
};

TEST(TunerStatusText, FollowsTheOutcomeTable)
{
    for (const StatusCase& c : kStatusCases) {
        ResetToFreshModule();
        c.Arrange();
        // Drops the calls Arrange made itself, such as the load and lookups of the bound row.
        FakeWin32.Calls.clear();
        SharedPanelState.LastFrequency = kFrequency12345;
        SharedPanelState.PanelState = c.PanelState;
        SharedPanelState.RetunePending = c.RetunePending;
        SharedPanelState.NextState = kUnsetNextState;
        std::snprintf(StatusText, sizeof StatusText, "%s", kEarlierText);
        // States 2 and 3 do no tuning, yet there too the request must replace this with "None".
        std::snprintf(LastErrorText, sizeof LastErrorText, "stale");

        const char* shown = RequestTunerStatus();

        // Compares addresses: the caller gets the shared buffer itself, so a later request changes
        // the text behind the same pointer.
        EXPECT_EQ(shown, StatusText) << c.Situation;
        EXPECT_EQ(std::string(StatusText), c.StatusAfter) << c.Situation;
        EXPECT_EQ(SharedPanelState.NextState, c.NextStateAfter) << c.Situation;
        EXPECT_EQ(SharedPanelState.PanelState, c.PanelStateAfter) << c.Situation;
        EXPECT_EQ(SharedPanelState.RetunePending, c.RetunePendingAfter) << c.Situation;
        EXPECT_EQ(CountFakeCalls("tsrDisconnect"), c.Disconnects) << c.Situation;
        EXPECT_EQ(!FakeWin32.Calls.empty(), c.LibraryOrRegistryTouched) << c.Situation;
        // rfind with position 0 is a "starts with" test. Failure rows are left out because
        // LastErrorText still holds their diagnostic.
        if (c.StatusAfter.rfind("Power-D:", 0) != 0) {
            EXPECT_STREQ(LastErrorText, "None") << c.Situation;
        }
    }
}

// The way the simulator drives it: polling, tooltip, polling.
struct TunerRoad {
    // Power is on and variable 23 equals its remembered value, so the frequency alone makes the
    // first poll raise a retune.
    TunerRoad()
    {
        ResetToFreshModule();
        InstallFakeHost();
        SetHostFloat(kFirstPowerToken, 1.0);
        SetHostFloat(kSecondPowerToken, 1.0);
        SetHostInteger(kNotTunedToken, 0);
        SetHostInteger(kComFrequencyToken, kFrequency12345);
        SharedPanelState.LastToken23 = 0;
    }

    double Update()
    {
        double image = TunerUpdate(0);
        EndHostCallback();
        return image;
    }
};

TEST(TunerStatusText, SuccessTurnsTheTunerGreenAtTheNextUpdate)
{
    TunerRoad road;
    ConfiguredChannelWithClient();
    EXPECT_EQ(road.Update(), 1.0);
    EXPECT_STREQ(RequestTunerStatus(), "Power-Connected");
    // The request stored 2 in NextState; this poll finds nothing changed, copies it and shows 2.0.
    EXPECT_EQ(road.Update(), 2.0);
    EXPECT_EQ(CountFakeCalls("tsrSwitchChannelID 3"), 1);
}

TEST(TunerStatusText, FailureTurnsTheTunerRedAndStaysOnShowUntilANewRetune)
{
    TunerRoad road;
    SetStandardChannelEntry("123.45");  // no library
    EXPECT_EQ(road.Update(), 1.0);
    EXPECT_STREQ(RequestTunerStatus(), "Power-D:(-3)Msg:TSRemote.dll");
    EXPECT_EQ(SharedPanelState.PanelState, kPanelSettled);
    // A failed run leaves PanelState at 2 but NextState at 1, so this poll returns to 1.0.
    EXPECT_EQ(road.Update(), 1.0);

    FakeWin32.Calls.clear();
    // The poll put PanelState back to 1, but RetunePending is 0. Without that flag each tooltip
    // would repeat the whole failing run.
    EXPECT_STREQ(RequestTunerStatus(), "Power-D:(-3)Msg:TSRemote.dll");
    EXPECT_TRUE(FakeWin32.Calls.empty()) << FakeWin32.Calls.front();
    EXPECT_STREQ(LastErrorText, "None");
}

// A loaded module's StatusText is empty, and with no retune pending the first
// request has nothing to put into it.
TEST(TunerStatusText, RequestBeforeAnyUpdateReturnsTheEmptyStatusText)
{
    ResetToFreshModule();
    SetStandardChannelEntry("123.45");
    InstallFakeVoiceClient();
    const char* shown = RequestTunerStatus();
    EXPECT_EQ(shown, StatusText);
    EXPECT_STREQ(shown, "");
    EXPECT_TRUE(FakeWin32.Calls.empty());
    EXPECT_EQ(SharedPanelState.PanelState, kPanelNotConnected);
    EXPECT_EQ(SharedPanelState.NextState, kPanelNotConnected);
}

TEST(TunerStatusText, SecondPowerOffRequestBeforeAnUpdateChangesNothing)
{
    ResetToFreshModule();
    SharedPanelState.PanelState = kPanelPowerOff;
    EXPECT_STREQ(RequestTunerStatus(), "Power Off");
    // The first request moved PanelState from 0 to 2, so the second finds no reset to do. These
    // markers would reveal one.
    SharedPanelState.NextState = kUnsetNextState;
    std::snprintf(StatusText, sizeof StatusText, "%s", kEarlierText);
    EXPECT_STREQ(RequestTunerStatus(), kEarlierText);
    EXPECT_EQ(SharedPanelState.NextState, kUnsetNextState);
}

// No step of the sequence writes a diagnostic this long today, but the text
// may hold 255 characters; the last call of the failing run leaves them.
int32_t WINAPI DisconnectLeavingLongDiagnostic()
{
    std::memset(LastErrorText, 'x', sizeof LastErrorText - 1);
    LastErrorText[sizeof LastErrorText - 1] = '\0';
    return 0;
}

TEST(TunerStatusText, LongFailureTextIsCutToFitAndTerminated)
{
    ResetToFreshModule();
    ConfiguredChannelWithClient();
    // Must be replaced before the request, because the run looks the entry point up when it binds.
    FakeWin32.Libraries["TSRemote.dll"].EntryPoints["tsrDisconnect"] =
        AsFarProc(&DisconnectLeavingLongDiagnostic);
    QueueVoiceClientResults("tsrGetServerInfo", -1, 5);
    SharedPanelState.LastFrequency = kFrequency12345;
    SharedPanelState.RetunePending = 1;
    // Fills the buffer with nonzero bytes, so a missing terminator gives length 128 instead of
    // 127.
    std::memset(StatusText, 0xBD, sizeof StatusText);

    RequestTunerStatus();

    ASSERT_EQ(std::strlen(LastErrorText), 255u);
    const std::string shown(StatusText, strnlen(StatusText, sizeof StatusText));
    EXPECT_EQ(shown.size(), 127u);
    // The prefix takes 16 of the 127 characters, which leaves room for 111 of the 255 in the
    // diagnostic.
    EXPECT_EQ(shown, "Power-D:(-5)Msg:" + std::string(127 - 16, 'x'));
}

TEST(TunerClick, CyclesThePanelStateAndTouchesNothingElse)
{
    struct Click { int32_t Before, After; };
    // The cycle is 0, 1, 2 and back to 0; the first step is repeated to show that it closes.
    const Click clicks[] = {{kPanelPowerOff, kPanelNotConnected},
                            {kPanelNotConnected, kPanelSettled},
                            {kPanelSettled, kPanelPowerOff},
                            {kPanelPowerOff, kPanelNotConnected}};
    SharedPanelState.PanelState = kPanelPowerOff;
    SharedPanelState.NextState = kUnsetNextState;
    SharedPanelState.RetunePending = 1;
    for (const Click& click : clicks) {
        ASSERT_EQ(SharedPanelState.PanelState, click.Before);
        EXPECT_EQ(TunerClick(0, 0), click.After) << "from " << click.Before;
        EXPECT_EQ(SharedPanelState.PanelState, click.After) << "from " << click.Before;
    }
    EXPECT_EQ(SharedPanelState.NextState, kUnsetNextState);
    EXPECT_EQ(SharedPanelState.RetunePending, 1);

    // 3 lies outside the cycle and must go to 0; a plain (state + 1) % 3 would give 1.
    SharedPanelState.PanelState = kPanelSetExternally;
    EXPECT_EQ(TunerClick(0, 0), kPanelPowerOff);
    EXPECT_EQ(SharedPanelState.PanelState, kPanelPowerOff);
}

}  // namespace
