// What a retune costs on the main road, counted at the Windows seam and at the
// voice client: a configured channel and a client that answers at once must
// cost one registry open, seven reads and a close; the library is loaded and
// looked up the first time only; then one disconnect (once something is
// bound), one connect, one server check, one channel query per id up to the
// match and one switch, with no pause. A tooltip with nothing to retune costs
// nothing at all.

#include <gtest/gtest.h>

#include <ostream>

#include "panel/GaugeCallbacks.h"
#include "panel/TunerStatus.h"
#include "tests/native/TuningTestWorld.h"

namespace {

struct RetuneCost {
    int Opens, Reads, Closes, Loads, Lookups, Pauses;
    int Disconnects, Connects, ServerChecks, ChannelQueries, Switches;
    int OtherCalls;
};

bool operator==(const RetuneCost& a, const RetuneCost& b)
{
    return a.Opens == b.Opens && a.Reads == b.Reads && a.Closes == b.Closes && a.Loads == b.Loads &&
           a.Lookups == b.Lookups && a.Pauses == b.Pauses && a.Disconnects == b.Disconnects &&
           a.Connects == b.Connects && a.ServerChecks == b.ServerChecks &&
           a.ChannelQueries == b.ChannelQueries && a.Switches == b.Switches && a.OtherCalls == b.OtherCalls;
}

std::ostream& operator<<(std::ostream& out, const RetuneCost& c)
{
    return out << "{registry " << c.Opens << " open, " << c.Reads << " reads, " << c.Closes << " close; "
               << c.Loads << " loads, " << c.Lookups << " lookups, " << c.Pauses << " pauses; "
               << c.Disconnects << " disconnect, " << c.Connects << " connect, " << c.ServerChecks
               << " check, " << c.ChannelQueries << " channel queries, " << c.Switches << " switch; "
               << c.OtherCalls << " other}";
}

int StartsWith(const std::string& call, const char* prefix)
{
    return call.rfind(prefix, 0) == 0 ? 1 : 0;
}

// Everything the module did at the seam and at the client since the log was cleared.
RetuneCost CostOfLoggedCalls()
{
    RetuneCost cost = {};
    for (const std::string& call : FakeWin32.Calls) {
        int* counter = &cost.OtherCalls;
        const std::pair<const char*, int*> kinds[] = {
            {"RegOpenKeyExA ", &cost.Opens},          {"RegQueryValueExA ", &cost.Reads},
            {"RegCloseKey ", &cost.Closes},           {"LoadLibraryA ", &cost.Loads},
            {"GetProcAddress ", &cost.Lookups},       {"Sleep ", &cost.Pauses},
            {"tsrDisconnect", &cost.Disconnects},     {"tsrConnect ", &cost.Connects},
            {"tsrGetServerInfo", &cost.ServerChecks}, {"tsrGetChannelInfoByID ", &cost.ChannelQueries},
            {"tsrSwitchChannelID ", &cost.Switches},
        };
        for (const auto& [prefix, kindCounter] : kinds)
            if (StartsWith(call, prefix))
                counter = kindCounter;
        ++*counter;
    }
    return cost;
}

class RetuneCostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetToFreshModule();
        InstallFakeVoiceClient();
        SetStandardChannelEntry("123.45");
        SetStandardChannelEntry("123.50");
        // The configured "Lobby" is the third channel id.
        FakeVoiceClient.ChannelNames = {{1, "Tower"}, {2, "Ground"}, {3, "Lobby"}, {4, "Lobby"}};
        StatusText[0] = '\0';
    }

    // A frame saw a new frequency; the tooltip request carries out the retune.
    const char* RetuneTo(int32_t frequency)
    {
        FakeWin32.Calls.clear();
        SharedPanelState.LastFrequency = frequency;
        SharedPanelState.RetunePending = 1;
        SharedPanelState.PanelState = kPanelNotConnected;
        return TunerStatusText(0, 0, 0, 0, 0, 0);
    }
};

TEST_F(RetuneCostTest, MainRoadMakesTheLeastWork)
{
    // Nothing is bound at the opening reset, so the first retune disconnects nothing.
    const RetuneCost first = {1, 7, 1, 1, 9, 0, 0, 1, 1, 3, 1, 0};
    const RetuneCost second = {1, 7, 1, 0, 0, 0, 1, 1, 1, 3, 1, 0};

    EXPECT_STREQ(RetuneTo(0x2345), "Power-Connected");
    EXPECT_EQ(CostOfLoggedCalls(), first);
    EXPECT_EQ(FakeWin32.OpenKeysLeft, 0);

    EXPECT_STREQ(RetuneTo(0x2350), "Power-Connected");
    EXPECT_EQ(CostOfLoggedCalls(), second);
    EXPECT_EQ(FakeWin32.OpenKeysLeft, 0);
    EXPECT_EQ(FakeWin32.SleepCount, 0);
    EXPECT_EQ(CountFakeCalls("tsrSwitchChannelID 3 "), 1);
}

TEST_F(RetuneCostTest, TooltipWithNothingToRetuneCostsNothing)
{
    ASSERT_STREQ(RetuneTo(0x2345), "Power-Connected");
    for (int32_t panelState : {1, 2}) {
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

}  // namespace
