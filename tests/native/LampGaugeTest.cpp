/*
 * Checks the lamp gauge's update and its tooltip text against a fake host. LampUpdate reads up to
 * two power variables, returns the external lamp value or 0, and stores the same number in
 * SharedPanelState.PanelState. LampStatusText then turns PanelState into words. The tuner gauge
 * writes that field as well, so the last test runs both updates in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/HostVariableTokens.h"
#include "panel/GaugeCallbacks.h"
#include "state/SharedPanelState.h"
#include "tests/native/fakes/FakeHost.h"

namespace {

// NaN compares unequal to zero, so a test for "not zero" counts it as on, while a test for
// "greater than zero" would not.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Smallest positive double; it would become zero if the value were narrowed to float on the way.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct LampCase {
    const char* Situation;
    double Power753, Power755;
    int32_t ExternalLamp;
    double Result;
    // Order and number both count: with the first variable at zero, the second must not be asked
    // for.
    std::vector<DWORD> TokensRead;
};

const LampCase kLampCases[] = {
    {"powered, lamp 2", 1.0, 1.0, 2, 2.0, {kFirstPowerToken, kSecondPowerToken}},
    {"powered, lamp 0", 1.0, 1.0, 0, 0.0, {kFirstPowerToken, kSecondPowerToken}},
    {"powered, lamp 3 is passed on", 1.0, 1.0, 3, 3.0, {kFirstPowerToken, kSecondPowerToken}},
    {"753 off: 755 not read", 0.0, 1.0, 2, 0.0, {kFirstPowerToken}},
    {"755 off", 1.0, 0.0, 2, 0.0, {kFirstPowerToken, kSecondPowerToken}},
    {"753 negative zero is off", -0.0, 1.0, 2, 0.0, {kFirstPowerToken}},
    {"755 negative zero is off", 1.0, -0.0, 2, 0.0, {kFirstPowerToken, kSecondPowerToken}},
    {"753 NaN is on", kNaN, 1.0, 1, 1.0, {kFirstPowerToken, kSecondPowerToken}},
    {"755 NaN is on", 1.0, kNaN, 2, 2.0, {kFirstPowerToken, kSecondPowerToken}},
    {"smallest values are on", kTiny, -kTiny, 2, 2.0, {kFirstPowerToken, kSecondPowerToken}},
    {"753 negative is on", -1.0, 1.0, 2, 2.0, {kFirstPowerToken, kSecondPowerToken}},
    {"753 smallest negative is on", -kTiny, kTiny, 2, 2.0, {kFirstPowerToken, kSecondPowerToken}},
    {"755 negative is on", 1.0, -1.0, 2, 2.0, {kFirstPowerToken, kSecondPowerToken}},
    {"both minus infinity are on", -kInfinity, -kInfinity, 2, 2.0, {kFirstPowerToken, kSecondPowerToken}},
};

TEST(LampUpdate, ShowsTheExternalLampOnlyWhilePowered)
{
    for (const LampCase& c : kLampCases) {
        InstallFakeHost();
        SetHostFloat(kFirstPowerToken, c.Power753);
        SetHostFloat(kSecondPowerToken, c.Power755);
        SharedPanelState.ExternalLamp = c.ExternalLamp;
        // No row results in 9, so the check below passes only if the update really wrote the
        // field.
        SharedPanelState.PanelState = 9;
        SharedPanelState.NextState = kPanelNotConnected;

        double result = LampUpdate(0);

        EXPECT_EQ(result, c.Result) << c.Situation;
        // Negative zero equals 0.0 and would pass the comparison above, so the sign is checked
        // separately, for instance when a power value of -0.0 switches the lamp off.
        EXPECT_FALSE(std::signbit(result)) << c.Situation;
        EXPECT_EQ(SharedPanelState.PanelState, static_cast<int32_t>(c.Result)) << c.Situation;
        EXPECT_EQ(SharedPanelState.ExternalLamp, c.ExternalLamp) << c.Situation;
        EXPECT_EQ(SharedPanelState.NextState, kPanelNotConnected) << c.Situation;
        EXPECT_EQ(FakeHost.TokensRead, c.TokensRead) << c.Situation;
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(FakeHost.Faults.empty()) << c.Situation << ": " << FakeHost.Faults.front();
    }
}

TEST(LampStatusText, NamesThePanelState)
{
    // Only 0 and 1 have texts of their own; 3 reads the same as 2, which matters because the
    // update passes on a lamp value of 3.
    const std::pair<int32_t, const char*> texts[] = {
        {0, "Power Off"},
        {1, "Power On - Disconnected"},
        {2, "Power On - Connected"},
        {3, "Power On - Connected"},
    };
    for (const auto& [panelState, text] : texts) {
        SharedPanelState.PanelState = panelState;
        EXPECT_STREQ(LampStatusText(0, 0, 0, 0, 0, 0), text) << panelState;
        EXPECT_EQ(SharedPanelState.PanelState, panelState);
    }
}

// Both updates write PanelState; the lamp's tooltip names whichever came last.
TEST(LampStatusText, FollowsTheGaugeUpdatedLast)
{
    InstallFakeHost();
    SetHostFloat(kFirstPowerToken, 1.0);
    SetHostFloat(kSecondPowerToken, 1.0);
    SetHostInteger(kNotTunedToken, 0);
    SetHostInteger(kComFrequencyToken, 0x2345);
    // The remembered values equal what the host reports, so the tuner update finds no new
    // frequency and the panel stays tuned.
    SharedPanelState.LastToken23 = 0;
    SharedPanelState.LastFrequency = 0x2345;
    SharedPanelState.NextState = kPanelSettled;  // tuned
    // Differs from the tuner's state on purpose: the lamp update stores 1 over it, and the tooltip
    // changes from connected to disconnected though no input has changed.
    SharedPanelState.ExternalLamp = 1;

    TunerUpdate(0);
    EndHostCallback();
    EXPECT_STREQ(LampStatusText(0, 0, 0, 0, 0, 0), "Power On - Connected");
    EXPECT_EQ(LampUpdate(0), 1.0);
    EXPECT_STREQ(LampStatusText(0, 0, 0, 0, 0, 0), "Power On - Disconnected");
    EXPECT_TRUE(FakeHost.Faults.empty());
}

}  // namespace
