/*
 * Drives SwitchToChannel against a fake voice client that logs each query, switch and pause in
 * FakeWin32.Calls. A test sets channel names by id, queues result codes for chosen client
 * functions, makes the call and compares the whole log in order, so an extra, missing or misplaced
 * call fails. The tests that call more than once rely on BindFakeVoiceClient to start a new log,
 * or clear it themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/TuningTestWorld.h"

namespace {

// Ids start at 1, so a lastId of 0 or less gives an empty list; the negative scan limits below
// depend on that.
std::vector<std::string> QueriesUpTo(int lastId)
{
    std::vector<std::string> calls;
    for (int id = 1; id <= lastId; ++id)
        calls.push_back(ChannelQuery(id));
    return calls;
}

// A result of 0 does not prove that a switch took place: an empty name and a name found nowhere
// also return 0. The tests therefore look at the call log as well.
int32_t Switch(const std::string& name)
{
    return SwitchToChannel(name.c_str(), kTestChannelPassword);
}

class ChannelSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetBeforeTuningStep();
        BindFakeVoiceClient();
    }
};

TEST_F(ChannelSwitchTest, EmptyNameSwitchesNothingEvenUnbound)
{
    EXPECT_EQ(Switch(""), 0);
    // The second round runs after a reset with no new bind, so the empty name has to be handled
    // before the binding matters.
    ResetBeforeTuningStep();
    EXPECT_EQ(Switch(""), 0);
    EXPECT_TRUE(FakeWin32.Calls.empty());
}

TEST_F(ChannelSwitchTest, GuardsFailAtOnceWithoutAText)
{
    struct {
        const char* Situation;
        int32_t ScanLimit;
        // Name of the client function left out while binding; an empty string leaves out none.
        const char* Missing;
        bool DropSwitchEntry;
    } cases[] = {
        {"scan limit 0", 0, "", false},
        {"no GetChannelInfoById", 30, "tsrGetChannelInfoByID", false},
        {"no SwitchChannelId", 30, "tsrSwitchChannelID", false},
        {"SwitchChannelId empty, GetChannelInfoById bound", 30, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Situation);
        ResetBeforeTuningStep();
        BindFakeVoiceClient(c.Missing);
        // Written after binding, so any other text found after the call can only come from the
        // switch itself.
        std::snprintf(LastErrorText, sizeof LastErrorText, "None");
        SharedPanelState.ChannelScanLimit = c.ScanLimit;
        if (c.DropSwitchEntry)
            VoiceClientBinding.SwitchChannelId = nullptr;

        EXPECT_EQ(Switch("Lobby"), -1);
        EXPECT_TRUE(FakeWin32.Calls.empty());
        EXPECT_STREQ(LastErrorText, "None");
    }
}

TEST_F(ChannelSwitchTest, FirstExactMatchWinsAndLaterIdsAreNotQueried)
{
    // Id 2 differs only in case and must be passed over; ids 3 and 7 both match, so the log has to
    // end with the switch to 3.
    FakeVoiceClient.ChannelNames = {{1, "Tower"}, {2, "lobby"}, {3, "Lobby"}, {7, "Lobby"}};
    EXPECT_EQ(Switch("Lobby"), 0);
    EXPECT_EQ(FakeWin32.Calls, QueriesUpTo(3) + std::vector<std::string>{ChannelSwitch(3)});
    EXPECT_EQ(FakeWin32.SleepCount, 0);
    EXPECT_STREQ(LastErrorText, "None");
}

// Equal only byte for byte, ending at the same place, inside the record's 32 bytes.
TEST_F(ChannelSwitchTest, NamesMatchExactlyCaseSensitiveWithinThirtyTwoBytes)
{
    const std::string w31(31, 'W'), w32(32, 'W');
    struct {
        const char* Situation;
        std::string Wanted, RecordName;
        // Puts the name into the record without a terminating zero. With 31 wanted characters and
        // a record of 32, the first 31 bytes agree but byte 32 is another W where the name should
        // end, so there is no match.
        bool Unterminated;
        bool Matches;
    } cases[] = {
        {"same", "Lobby", "Lobby", false, true},
        {"case differs", "Lobby", "lobby", false, false},
        {"record is a prefix", "Lobby", "Lobb", false, false},
        {"wanted is a prefix", "Lobb", "Lobby", false, false},
        {"31 characters", w31, w31, false, true},
        {"wanted of 32, record cut to 31", w32, w32, false, false},
        {"wanted of 32, record of 32 without terminator", w32, w32, true, false},
        {"wanted of 31, record of 32 without terminator", w31, w32, true, false},
        {"short name, record padded without terminator", "Lobby", "Lobby", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Situation);
        // Binding anew for each row drops the log and the names of the row before, which would
        // otherwise count in this one.
        BindFakeVoiceClient();
        if (c.Unterminated)
            FakeVoiceClient.UnterminatedNames[5] = c.RecordName;
        else
            FakeVoiceClient.ChannelNames[5] = c.RecordName;

        EXPECT_EQ(Switch(c.Wanted), 0);
        if (c.Matches)
            EXPECT_EQ(FakeWin32.Calls, QueriesUpTo(5) + std::vector<std::string>{ChannelSwitch(5)});
        else
            EXPECT_EQ(FakeWin32.Calls, QueriesUpTo(30));
        // A name that differs is an ordinary answer, not a failed query, so it brings neither a
        // retry nor a pause.
        EXPECT_EQ(FakeWin32.SleepCount, 0);
    }
}

TEST_F(ChannelSwitchTest, ScanStopsAtTheLimitAndANegativeLimitScansNothing)
{
    FakeVoiceClient.ChannelNames[5] = "Lobby";
    // Limit 3 ends the scan before id 5, where the name is. The negative limits catch an unsigned
    // comparison, which would take -1 for 4294967295 and reach the match.
    for (int32_t limit : {3, -1, INT32_MIN}) {
        SCOPED_TRACE(limit);
        FakeWin32.Calls.clear();
        SharedPanelState.ChannelScanLimit = limit;
        EXPECT_EQ(Switch("Lobby"), 0);
        EXPECT_EQ(FakeWin32.Calls, QueriesUpTo(limit));
    }
}

TEST_F(ChannelSwitchTest, IdThatKeepsFailingIsReportedAndTheScanGoesOn)
{
    FakeVoiceClient.ChannelNames[6] = "Lobby";
    // Queued codes are used up in call order, and once they run out the calls succeed. The fifth
    // code for id 2 differs from the four before it, so ID:5 shows that the text carries the last
    // code, not the channel id or the first code.
    QueueVoiceClientResults("tsrGetChannelInfoByID", 0);      // id 1
    QueueVoiceClientResults("tsrGetChannelInfoByID", 9, 4);   // id 2, four times
    QueueVoiceClientResults("tsrGetChannelInfoByID", 5);      // id 2, fifth time

    EXPECT_EQ(Switch("Lobby"), 0);
    EXPECT_STREQ(LastErrorText, "ID:5");
    const std::vector<std::string> afterId2 = {ChannelQuery(3), ChannelQuery(4), ChannelQuery(5),
                                               ChannelQuery(6), ChannelSwitch(6)};
    // A pause follows the fifth failure too, before the scan moves on to id 3.
    EXPECT_EQ(FakeWin32.Calls, QueriesUpTo(1) + Repeated({ChannelQuery(2), kPause}, 5) + afterId2);
}

TEST_F(ChannelSwitchTest, SwitchMakesUpToFiveAttemptsThenNamesTheChannelTwice)
{
    FakeVoiceClient.ChannelNames[2] = "Lobby";
    // Four failures leave the fifth attempt to succeed, which gives four pauses and no error text.
    QueueVoiceClientResults("tsrSwitchChannelID", 4, 4);
    EXPECT_EQ(Switch("Lobby"), 0);
    EXPECT_EQ(FakeWin32.Calls, QueriesUpTo(2) + Repeated({ChannelSwitch(2), kPause}, 4) +
                                   std::vector<std::string>{ChannelSwitch(2)});
    EXPECT_STREQ(LastErrorText, "None");

    BindFakeVoiceClient();
    FakeVoiceClient.ChannelNames[2] = "Lobby";
    // One failure more uses up all five attempts; the last is also followed by a pause, and the
    // result becomes -1.
    QueueVoiceClientResults("tsrSwitchChannelID", 4, 5);
    EXPECT_EQ(Switch("Lobby"), -1);
    EXPECT_EQ(FakeWin32.Calls, QueriesUpTo(2) + Repeated({ChannelSwitch(2), kPause}, 5));
    EXPECT_STREQ(LastErrorText, "(Lobby)(Lobby)");
}

// Every id but the last fails five times, the last answers on its fifth
// attempt with the wanted name, and the switch fails five times.
TEST_F(ChannelSwitchTest, WorstCaseMakesFiveTimesTheLimitPlusFourPauses)
{
    for (int32_t limit : {1, 3, 30}) {
        SCOPED_TRACE(limit);
        BindFakeVoiceClient();
        SharedPanelState.ChannelScanLimit = limit;
        FakeVoiceClient.ChannelNames[limit] = "Lobby";
        // For limit 3 this queues 14 failures: five for id 1, five for id 2 and four for id 3,
        // whose fifth query succeeds. With the five failed switches that makes 19 pauses, which is
        // 5 * 3 + 4.
        QueueVoiceClientResults("tsrGetChannelInfoByID", 1, 5 * limit - 1);
        QueueVoiceClientResults("tsrSwitchChannelID", 2, 5);

        EXPECT_EQ(Switch("Lobby"), -1);
        EXPECT_EQ(FakeWin32.SleepCount, 5 * limit + 4);
        std::vector<std::string> expected;
        for (int id = 1; id < limit; ++id)
            expected = expected + Repeated({ChannelQuery(id), kPause}, 5);
        expected = expected + Repeated({ChannelQuery(limit), kPause}, 4) +
                   std::vector<std::string>{ChannelQuery(limit)} + Repeated({ChannelSwitch(limit), kPause}, 5);
        EXPECT_EQ(FakeWin32.Calls, expected);
        // With limits above 1 the given-up ids have already left an ID text; the failed switch
        // comes later and replaces it.
        EXPECT_STREQ(LastErrorText, "(Lobby)(Lobby)");
    }
}

}  // namespace
