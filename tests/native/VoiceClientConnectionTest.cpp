/*
 * Checks how the bound voice client is connected, checked and disconnected, by queueing results
 * for the fake entry points and comparing the exact calls and pauses that follow. The fixture
 * resets the globals and binds the complete fake; tests with several rows bind again for each row,
 * which also empties the call list. Connecting ends in the same server check that is tested alone,
 * so its retries and pauses reappear there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/TuningTestWorld.h"

namespace {

class VoiceClientConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset must come first, since it also undoes a binding.
        ResetBeforeTuningStep();
        BindFakeVoiceClient();
    }
};

TEST_F(VoiceClientConnectionTest, DisconnectBeforeAnyBindReturnsAtOnce)
{
    // Undoes the fixture's bind, so that both functions meet null entry points.
    ResetBeforeTuningStep();
    EXPECT_EQ(DisconnectVoiceClient(), -1);
    EXPECT_EQ(CheckServerInfo(), -1);
    EXPECT_TRUE(FakeWin32.Calls.empty());
}

// A pause after every failed call, the last one included.
struct RetryCase {
    std::vector<int32_t> Results;  // then 0
    // What the function under test returns: the result of its last call.
    int32_t Result;
    // Failed calls, and so also the pauses expected.
    int Failures;
};

TEST_F(VoiceClientConnectionTest, DisconnectMakesUpToTenCallsWithAPauseAfterEachFailure)
{
    // The last row queues eleven results, but the limit of ten calls leaves the final 0 unused:
    // nine times 7, then -4, which is returned.
    const RetryCase cases[] = {
        {{}, 0, 0},
        {{7}, 0, 1},
        {{7, 7, 7, 7, 7, 7, 7, 7, 7}, 0, 9},
        {{7, 7, 7, 7, 7, 7, 7, 7, 7, -4, 0}, -4, 10},  // the tenth result, not the first
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.Failures);
        BindFakeVoiceClient();
        for (int32_t result : c.Results)
            QueueVoiceClientResults("tsrDisconnect", result);

        EXPECT_EQ(DisconnectVoiceClient(), c.Result);
        std::vector<std::string> expected = Repeated({"tsrDisconnect", kPause}, c.Failures);
        // Below the limit a successful call without a pause ends the list: 9 failures give nine
        // pairs and a tenth call. With 10 failures the list ends on a pause.
        if (c.Failures < 10)
            expected.push_back("tsrDisconnect");
        EXPECT_EQ(FakeWin32.Calls, expected);
        EXPECT_STREQ(LastErrorText, "None");
    }
}

TEST_F(VoiceClientConnectionTest, ServerCheckMakesUpToFiveCallsWithAPauseAfterEachFailure)
{
    // The last row fails five times, with 8 as the fifth result; the 0 behind it would need a
    // sixth call, which is not made.
    const RetryCase cases[] = {
        {{}, 0, 0},
        {{3, 3, 3, 3}, 0, 4},
        {{3, 3, 3, 3, 8, 0}, 8, 5},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.Failures);
        BindFakeVoiceClient();
        for (int32_t result : c.Results)
            QueueVoiceClientResults("tsrGetServerInfo", result);

        EXPECT_EQ(CheckServerInfo(), c.Result);
        std::vector<std::string> expected = Repeated({"tsrGetServerInfo", kPause}, c.Failures);
        if (c.Failures < 5)
            expected.push_back("tsrGetServerInfo");
        EXPECT_EQ(FakeWin32.Calls, expected);
        EXPECT_STREQ(LastErrorText, "None");
    }
}

TEST_F(VoiceClientConnectionTest, ConnectSendsTheUrlOnceThenChecksTheServer)
{
    // 63 characters is the longest value that the entry rules accept, so four of them give the
    // longest URL from valid texts.
    const std::string longest(63, 'x');
    struct {
        const char* Situation;
        std::string Address, Login, Password, CallSign, Url;
    } cases[] = {
        {"with login", "10.1.2.3:8767", "pilot", kTestPassword, "KES123",
         std::string("teamspeak://10.1.2.3:8767?Loginname=pilot?Password=") + kTestPassword +
             "?Nickname=KES123"},
        {"without login the password stays home", "10.1.2.3:8767", "", kTestPassword, "KES123",
         "teamspeak://10.1.2.3:8767?Nickname=KES123"},
        {"texts inserted as they are", "a b?c", "x&y", "p w", "N=1", "teamspeak://a b?c?Loginname=x&y?Password=p w?Nickname=N=1"},
        {"four 63-character texts", longest, longest, longest, longest,
         "teamspeak://" + longest + "?Loginname=" + longest + "?Password=" + longest + "?Nickname=" + longest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Situation);
        BindFakeVoiceClient();
        EXPECT_EQ(ConnectToServer(c.Address.c_str(), c.Login.c_str(), c.Password.c_str(), c.CallSign.c_str()), 0);
        // One connect and one check, with no pause, since the first check succeeds.
        EXPECT_EQ(FakeWin32.Calls, (std::vector<std::string>{"tsrConnect " + c.Url, "tsrGetServerInfo"}));
        EXPECT_STREQ(LastErrorText, "None");
    }
}

TEST_F(VoiceClientConnectionTest, ConnectResultIsIgnoredTheCheckDecides)
{
    // A nonzero result from tsrConnect neither stops the check nor changes the outcome.
    QueueVoiceClientResults("tsrConnect", 1);
    EXPECT_EQ(ConnectToServer("10.1.2.3:8767", "", "", "KES123"), 0);
    EXPECT_EQ(FakeWin32.Calls.size(), 2u);

    BindFakeVoiceClient();
    // Five results of 6 use up every attempt of the check.
    QueueVoiceClientResults("tsrGetServerInfo", 6, 5);
    EXPECT_EQ(ConnectToServer("10.1.2.3:8767", "pilot", kTestPassword, "KES123"), -1);
    EXPECT_STREQ(LastErrorText, "Check");
    EXPECT_EQ(CountFakeCalls("tsrConnect"), 1);
    // One connect, then five checks with a pause after each: 1 + 5 * 2 = 11 calls.
    EXPECT_EQ(FakeWin32.Calls.size(), 1u + 10u);
    EXPECT_EQ(FakeWin32.SleepCount, 5);
}

}  // namespace
