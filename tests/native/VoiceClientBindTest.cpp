/*
 * Runs BindVoiceClient against a fake TSRemote.dll and compares the recorded load and lookup
 * calls, the entry points left bound and the text in LastErrorText. The binding record and the
 * error text are globals, so each test starts from a reset. BindCalls and BoundEntryPoints both
 * follow the order of kVoiceClientEntries, so one index means the same entry point in both. The
 * last two tests go on to call the connection functions over an incomplete binding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/VoiceClientEntries.h"
#include "tests/native/TuningTestWorld.h"

namespace {

// The binding's entry points in lookup order, bound or not.
std::vector<bool> BoundEntryPoints()
{
    const VoiceClientBindingRecord& b = VoiceClientBinding;
    // The order matters: the partial-bind test sets its expected flags by index into
    // kVoiceClientEntries.
    return {b.Connect != nullptr,        b.SwitchChannelName != nullptr, b.SwitchChannelId != nullptr,
            b.GetChannelInfoById != nullptr, b.GetChannels != nullptr,   b.SendTextMessage != nullptr,
            b.GetLastError != nullptr,   b.Disconnect != nullptr,        b.GetServerInfo != nullptr};
}

// The load and the first `count` lookups.
std::vector<std::string> BindCalls(int count)
{
    std::vector<std::string> calls = {"LoadLibraryA TSRemote.dll"};
    for (int i = 0; i < count; ++i)
        calls.push_back(std::string("GetProcAddress ") + kVoiceClientEntries[i].Name);
    return calls;
}

class VoiceClientBindTest : public ::testing::Test {
protected:
    void SetUp() override { ResetBeforeTuningStep(); }
};

TEST_F(VoiceClientBindTest, BindsNineEntryPointsOnceAndAfterwardsCallsNothing)
{
    InstallFakeVoiceClient();
    EXPECT_EQ(BindVoiceClient(), 0);
    // Ten calls in all: one load, then nine lookups.
    EXPECT_EQ(FakeWin32.Calls, BindCalls(9));
    EXPECT_NE(VoiceClientBinding.Library, nullptr);
    EXPECT_EQ(BoundEntryPoints(), std::vector<bool>(9, true));
    EXPECT_STREQ(LastErrorText, "None");

    FakeWin32.Calls.clear();
    EXPECT_EQ(BindVoiceClient(), 0);
    EXPECT_TRUE(FakeWin32.Calls.empty());
}

TEST_F(VoiceClientBindTest, AbsentLibraryIsNamedAndLoadedAgainByEveryBind)
{
    // No fake client is installed yet, so the load itself fails and the error names the library.
    EXPECT_EQ(BindVoiceClient(), -1);
    EXPECT_STREQ(LastErrorText, "TSRemote.dll");
    EXPECT_EQ(VoiceClientBinding.Library, nullptr);
    EXPECT_EQ(BoundEntryPoints(), std::vector<bool>(9, false));

    EXPECT_EQ(BindVoiceClient(), -1);
    // One load per bind: a failed load is not remembered, so a library that turns up later is
    // still found without a reset.
    EXPECT_EQ(FakeWin32.LoadCount, 2);

    InstallFakeVoiceClient();
    FakeWin32.Calls.clear();
    EXPECT_EQ(BindVoiceClient(), 0);
    EXPECT_EQ(FakeWin32.Calls, BindCalls(9));
}

TEST_F(VoiceClientBindTest, FirstMissingEntryPointIsNamedLaterOnesNotLookedUpAndTheBindStaysPartial)
{
    for (int missing = 0; missing < 9; ++missing) {
        SCOPED_TRACE(kVoiceClientEntries[missing].Name);
        // Needed in each round, because a partial bind is final: without the reset the next bind
        // would return 0 and look nothing up.
        ResetBeforeTuningStep();
        InstallFakeVoiceClient(kVoiceClientEntries[missing].Name);

        EXPECT_EQ(BindVoiceClient(), -1);
        EXPECT_STREQ(LastErrorText, kVoiceClientEntries[missing].MissingText);
        // With missing = 2 this is the load and lookups 0, 1 and 2; the failing lookup is the last
        // one.
        EXPECT_EQ(FakeWin32.Calls, BindCalls(missing + 1));
        EXPECT_NE(VoiceClientBinding.Library, nullptr);
        std::vector<bool> expected(9, false);
        for (int i = 0; i < missing; ++i)
            expected[i] = true;
        EXPECT_EQ(BoundEntryPoints(), expected);

        // Final for the process: no second load, no second lookup.
        std::snprintf(LastErrorText, sizeof LastErrorText, "None");
        FakeWin32.Calls.clear();
        // The result is 0 although entry points are still null, so a 0 does not prove a complete
        // binding.
        EXPECT_EQ(BindVoiceClient(), 0);
        EXPECT_TRUE(FakeWin32.Calls.empty());
        EXPECT_EQ(BoundEntryPoints(), expected);
        EXPECT_STREQ(LastErrorText, "None");
    }
}

TEST_F(VoiceClientBindTest, WithoutServerInfoEveryConnectFailsItsCheckWithoutAPause)
{
    InstallFakeVoiceClient("tsrGetServerInfo");
    EXPECT_EQ(BindVoiceClient(), -1);
    EXPECT_STREQ(LastErrorText, "GetServerInfo");

    for (int run = 0; run < 2; ++run) {
        FakeWin32.Calls.clear();
        std::snprintf(LastErrorText, sizeof LastErrorText, "None");
        EXPECT_EQ(BindVoiceClient(), 0);
        EXPECT_EQ(ConnectToServer("10.1.2.3:8767", "", "", "KES123"), -1);
        EXPECT_STREQ(LastErrorText, "Check");
        // tsrConnect was found before the failing lookup, so the URL still goes out. The check
        // then has no function to call and fails without a single Sleep.
        EXPECT_EQ(FakeWin32.Calls,
                  std::vector<std::string>{"tsrConnect teamspeak://10.1.2.3:8767?Nickname=KES123"});
    }
}

TEST_F(VoiceClientBindTest, WithoutConnectNothingIsCalledAndNothingWritten)
{
    // tsrConnect is looked up first, so its absence leaves all nine entry points null.
    InstallFakeVoiceClient("tsrConnect");
    EXPECT_EQ(BindVoiceClient(), -1);
    EXPECT_STREQ(LastErrorText, "tsrConnect");

    // Set back to "None" so that a write by any of the calls below would show.
    std::snprintf(LastErrorText, sizeof LastErrorText, "None");
    FakeWin32.Calls.clear();
    EXPECT_EQ(BindVoiceClient(), 0);
    EXPECT_EQ(ConnectToServer("10.1.2.3:8767", "pilot", kTestPassword, "KES123"), -1);
    EXPECT_EQ(DisconnectVoiceClient(), -1);
    EXPECT_EQ(CheckServerInfo(), -1);
    EXPECT_EQ(SwitchToChannel("Lobby", kTestChannelPassword), -1);
    EXPECT_TRUE(FakeWin32.Calls.empty());
    EXPECT_STREQ(LastErrorText, "None");
}

}  // namespace
