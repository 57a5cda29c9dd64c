/*
 * Checks one gauge poll at a time: TunerUpdate reads power, variable 23 and the frequency from the
 * fake host, updates the shared fields and returns the image number. Each table row stores the
 * fields, sets the host values, polls once and compares the fields, the result and the exact list
 * of tokens read. A final test chains two polls to show that a frequency change made while power
 * is off is not lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/HostVariableTokens.h"
#include "panel/GaugeCallbacks.h"
#include "state/SharedPanelState.h"
#include "tests/native/fakes/FakeHost.h"

namespace {

// The shared fields a poll may change, gathered so that one comparison covers them all.
struct PollingFields {
    int32_t PanelState, NextState, LastToken23, LastFrequency, RetunePending;
};

// A field added to PollingFields must be added here too, or a difference in it passes unnoticed.
bool operator==(const PollingFields& a, const PollingFields& b)
{
    return a.PanelState == b.PanelState && a.NextState == b.NextState &&
           a.LastToken23 == b.LastToken23 && a.LastFrequency == b.LastFrequency &&
           a.RetunePending == b.RetunePending;
}

// Lets a failed EXPECT_EQ print the fields. The frequency appears in hex, as the table writes it;
// std::dec keeps the pending flag after it decimal.
std::ostream& operator<<(std::ostream& out, const PollingFields& f)
{
    return out << "{Panel " << f.PanelState << ", Next " << f.NextState << ", 23:" << f.LastToken23
               << ", Freq " << std::hex << f.LastFrequency << std::dec << ", Pending "
               << f.RetunePending << "}";
}

void StoreFields(const PollingFields& f)
{
    SharedPanelState.PanelState = f.PanelState;
    SharedPanelState.NextState = f.NextState;
    SharedPanelState.LastToken23 = f.LastToken23;
    SharedPanelState.LastFrequency = f.LastFrequency;
    SharedPanelState.RetunePending = f.RetunePending;
}

PollingFields LoadFields()
{
    // The order must follow the declaration of PollingFields: all members are int32_t, so a swap
    // would compile and compare the wrong fields.
    return {SharedPanelState.PanelState, SharedPanelState.NextState, SharedPanelState.LastToken23,
            SharedPanelState.LastFrequency, SharedPanelState.RetunePending};
}

// Power753 and Power755 feed the first and second power token, Variable23 the not-tuned token.
// TokensRead is compared in order, so it also shows where a poll stopped reading.
struct PollingCase {
    const char* Situation;
    PollingFields Before;
    double Power753, Power755;
    int32_t Variable23, Frequency;
    PollingFields After;
    double Result;
    std::vector<DWORD> TokensRead;
};

const std::vector<DWORD> kPoweredReads = {kFirstPowerToken, kSecondPowerToken, kNotTunedToken, kComFrequencyToken};

// With power on, a changed frequency or variable 23 sets both states to 1, but only the frequency
// raises RetunePending: 0x2345 to 0x2280 gives pending 1, while 5 to 6 in variable 23 leaves it 0.
// With nothing changed, PanelState takes NextState, and that is the result. Without power the
// result is 0.0, pending becomes 1, and NextState and the remembered values stay. Only a value
// equal to zero, -0.0 included, counts as off; NaN, negatives and denormals count as on.
const PollingCase kPollingCases[] = {
    {"first powered update at 122.80", {kPanelNotConnected, kPanelNotConnected, 0, 0, 0}, 1.0, 1.0, 0, 0x2280,
     {kPanelNotConnected, kPanelNotConnected, 0, 0x2280, 1}, 1.0, kPoweredReads},
    {"powered, nothing changed, green", {kPanelSettled, kPanelSettled, 5, 0x2345, 0}, 1.0, 1.0, 5, 0x2345,
     {kPanelSettled, kPanelSettled, 5, 0x2345, 0}, 2.0, kPoweredReads},
    {"powered after a click left 0", {kPanelPowerOff, kPanelNotConnected, 5, 0x2345, 0}, 1.0, 1.0, 5, 0x2345,
     {kPanelNotConnected, kPanelNotConnected, 5, 0x2345, 0}, 1.0, kPoweredReads},
    {"frequency changed while green", {kPanelSettled, kPanelSettled, 5, 0x2345, 0}, 1.0, 1.0, 5, 0x2280,
     {kPanelNotConnected, kPanelNotConnected, 5, 0x2280, 1}, 1.0, kPoweredReads},
    {"frequency changed back down", {kPanelSettled, kPanelSettled, 5, 0x2345, 0}, 1.0, 1.0, 5, 0x1800,
     {kPanelNotConnected, kPanelNotConnected, 5, 0x1800, 1}, 1.0, kPoweredReads},
    {"only variable 23 changed while green", {kPanelSettled, kPanelSettled, 5, 0x2345, 0}, 1.0, 1.0, 6, 0x2345,
     {kPanelNotConnected, kPanelNotConnected, 6, 0x2345, 0}, 1.0, kPoweredReads},
    {"both changed", {kPanelSettled, kPanelSettled, 5, 0x2345, 0}, 1.0, 1.0, -6, 0x2280,
     {kPanelNotConnected, kPanelNotConnected, -6, 0x2280, 1}, 1.0, kPoweredReads},
    {"753 off", {kPanelSettled, kPanelSettled, 5, 0x2345, 0}, 0.0, 1.0, 9, 0x2280,
     {kPanelPowerOff, kPanelSettled, 5, 0x2345, 1}, 0.0, {kFirstPowerToken}},
    {"755 off", {kPanelSettled, kPanelSettled, 5, 0x2345, 0}, 1.0, 0.0, 9, 0x2280,
     {kPanelPowerOff, kPanelSettled, 5, 0x2345, 1}, 0.0, {kFirstPowerToken, kSecondPowerToken}},
    {"753 negative zero is off", {kPanelNotConnected, kPanelNotConnected, 0, 0, 0}, -0.0, 1.0, 0, 0x2280,
     {kPanelPowerOff, kPanelNotConnected, 0, 0, 1}, 0.0, {kFirstPowerToken}},
    {"755 negative zero is off", {kPanelNotConnected, kPanelNotConnected, 0, 0, 0}, 1.0, -0.0, 0, 0x2280,
     {kPanelPowerOff, kPanelNotConnected, 0, 0, 1}, 0.0, {kFirstPowerToken, kSecondPowerToken}},
    {"753 NaN is on", {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, std::numeric_limits<double>::quiet_NaN(), 1.0, 0,
     0x2280, {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, 2.0, kPoweredReads},
    {"755 NaN is on", {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, 1.0, std::numeric_limits<double>::quiet_NaN(), 0,
     0x2280, {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, 2.0, kPoweredReads},
    {"smallest denormal is on", {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, std::numeric_limits<double>::denorm_min(),
     -std::numeric_limits<double>::denorm_min(), 0, 0x2280, {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, 2.0,
     kPoweredReads},
    {"753 negative is on", {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, -1.0, 1.0, 0, 0x2280, {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, 2.0,
     kPoweredReads},
    {"753 smallest negative is on", {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, -std::numeric_limits<double>::denorm_min(),
     std::numeric_limits<double>::denorm_min(), 0, 0x2280, {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, 2.0, kPoweredReads},
    {"755 negative is on", {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, 1.0, -1.0, 0, 0x2280, {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, 2.0,
     kPoweredReads},
    {"both minus infinity are on", {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, -std::numeric_limits<double>::infinity(),
     -std::numeric_limits<double>::infinity(), 0, 0x2280, {kPanelSettled, kPanelSettled, 0, 0x2280, 0}, 2.0, kPoweredReads},
    {"power back with green left from before", {kPanelPowerOff, kPanelSettled, 0, 0x2280, 1}, 1.0, 1.0, 0, 0x2280,
     {kPanelSettled, kPanelSettled, 0, 0x2280, 1}, 2.0, kPoweredReads},
};

TEST(TunerUpdate, FollowsTheSituationTable)
{
    for (const PollingCase& c : kPollingCases) {
        // Starts every row with an empty read list and no faults; otherwise the reads of earlier
        // rows would be compared too.
        InstallFakeHost();
        SetHostFloat(kFirstPowerToken, c.Power753);
        SetHostFloat(kSecondPowerToken, c.Power755);
        SetHostInteger(kNotTunedToken, c.Variable23);
        SetHostInteger(kComFrequencyToken, c.Frequency);
        StoreFields(c.Before);
        // A marker: polling must leave the external lamp alone.
        SharedPanelState.ExternalLamp = 3;

        double result = TunerUpdate(0);

        EXPECT_EQ(result, c.Result) << c.Situation;
        // -0.0 compares equal to 0.0, so the line above would accept it; only the sign bit tells
        // them apart.
        EXPECT_FALSE(std::signbit(result)) << c.Situation;
        EXPECT_EQ(LoadFields(), c.After) << c.Situation;
        EXPECT_EQ(FakeHost.TokensRead, c.TokensRead) << c.Situation;
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(FakeHost.Faults.empty()) << c.Situation << ": " << FakeHost.Faults.front();
        EXPECT_EQ(SharedPanelState.ExternalLamp, 3) << c.Situation;
        EXPECT_EQ(SharedPanelState.ChannelScanLimit, 30) << c.Situation;
    }
}

TEST(TunerUpdate, FrequencyChangeDuringPowerOffIsSeenWhenPowerReturns)
{
    InstallFakeHost();
    StoreFields({2, 2, 0, 0x2345, 0});
    SetHostFloat(kFirstPowerToken, 0.0);
    SetHostInteger(kComFrequencyToken, 0x2280);
    EXPECT_EQ(TunerUpdate(0), 0.0);
    // The poll stopped at the first power token and never read 0x2280. Had it stored that value
    // here, the next poll would see no change and show 2.0 from NextState.
    EXPECT_EQ(SharedPanelState.LastFrequency, 0x2345);

    EndHostCallback();
    SetHostFloat(kFirstPowerToken, 1.0);
    SetHostFloat(kSecondPowerToken, 1.0);
    EXPECT_EQ(TunerUpdate(0), 1.0);
    // The old NextState of 2 is overwritten as well, so green does not come back for the new
    // frequency.
    EXPECT_EQ(LoadFields(), (PollingFields{1, 1, 0, 0x2280, 1}));
}

}  // namespace
