/*
 * Checks how host variables are read through the services table: which tokens are asked for, how
 * the value comes back as a double or an integer, and that a replaced table is used at once.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/HostVariable.h"
#include "host/HostVariableTokens.h"
#include "tests/native/fakes/FakeHost.h"

TEST(ReadHostVariable, WritesOnlyTheTokenAndReusesTheRecord)
{
    InstallFakeHost();
    SetHostFloat(kFirstPowerToken, 28.5);
    SetHostInteger(kComFrequencyToken, 0x2345);
    ModuleVar variable;
    EXPECT_EQ(ReadHostVariable(&variable, kFirstPowerToken), 28.5);
    EXPECT_EQ(ReadHostIntegerVariable(&variable, kComFrequencyToken), 0x2345);
    EXPECT_EQ(FakeHost.TokensRead, (std::vector<DWORD>{kFirstPowerToken, kComFrequencyToken}));
    EXPECT_TRUE(FakeHost.Faults.empty()) << FakeHost.Faults.front();
}

TEST(ReadHostVariable, IntegerReadTakesOnlyTheLow32Bits)
{
    InstallFakeHost();
    // The low 32 bits of -7 are 0xFFFFFFF9, so the sign survives only if they are read as a signed
    // number.
    SetHostInteger(kNotTunedToken, -7);
    ModuleVar variable;
    EXPECT_EQ(ReadHostIntegerVariable(&variable, kNotTunedToken), -7);
}

namespace {
int MovedTableReads = 0;
void WINAPI MovedInitialise(ModuleVar*) {}
void WINAPI MovedLookup(ModuleVar* variable)
{
    ++MovedTableReads;
    double value = 2.0;
    std::memcpy(variable->Value, &value, sizeof value);
}
}  // namespace

TEST(ReadHostVariable, FollowsThePointerInImportTableOnEveryCall)
{
    InstallFakeHost();
    SetHostFloat(kFirstPowerToken, 1.0);
    ModuleVar variable;
    EXPECT_EQ(ReadHostVariable(&variable, kFirstPowerToken), 1.0);

    // Only the two services that a read needs are filled in; the other entries stay zero.
    PanelServices moved = {};
    moved.VariableInitialise = &MovedInitialise;
    moved.VariableLookup = &MovedLookup;
    ImportTable.PanelServicesEntry.Pointer = &moved;
    EXPECT_EQ(ReadHostVariable(&variable, kFirstPowerToken), 2.0);
    EXPECT_EQ(MovedTableReads, 1);
    // The import table still points at a local variable of this test, so the fake host is
    // installed again before that variable goes out of scope.
    InstallFakeHost();
}
