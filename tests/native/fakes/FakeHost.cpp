/*
 * Builds a panel-services table whose known entries record their calls and whose other entries
 * note a fault, so a test can run panel code and then inspect FakeHost. InstallFakeHost comes
 * first: it clears the recorded state and points ImportTable at the table. Tests plant variables
 * by token, the code under test initialises a ModuleVar and looks it up, and EndHostCallback
 * separates one callback from the next, because RecordInUse ties the reads of a callback to a
 * single record.
 */
#include "tests/native/fakes/FakeHost.h"

#include <cstring>
#include <utility>

FakeHostState FakeHost;

namespace {

constexpr int kTableEntries = 64;
constexpr BYTE kHostPattern = 0xA5;
void* ServiceTable[kTableEntries];
ModuleVar* RecordInUse = nullptr;

void NoteFault(const std::string& fault)
{
    FakeHost.Faults.push_back(fault);
}

bool HostBytesIntact(const ModuleVar* variable)
{
    for (BYTE b : variable->HostOwnedLow)
        if (b != kHostPattern)
            return false;
    for (BYTE b : variable->HostOwnedHigh)
        if (b != kHostPattern)
            return false;
    return true;
}

void WINAPI VariableInitialise(ModuleVar* variable)
{
    if (RecordInUse && RecordInUse != variable)
        NoteFault("a second ModuleVar within one callback");
    // Must run before the pattern is written again below, as the refill would hide a byte changed
    // since the last read.
    if (RecordInUse == variable && !HostBytesIntact(variable))
        NoteFault("host bytes changed between reads");
    RecordInUse = variable;
    std::memset(variable->HostOwnedLow, kHostPattern, sizeof variable->HostOwnedLow);
    std::memset(variable->HostOwnedHigh, kHostPattern, sizeof variable->HostOwnedHigh);
}

void WINAPI VariableLookup(ModuleVar* variable)
{
    if (variable != RecordInUse)
        NoteFault("lookup without initialise on this record");
    if (!HostBytesIntact(variable))
        NoteFault("host bytes changed between initialise and lookup");
    FakeHost.TokensRead.push_back(variable->Token);
    auto found = FakeHost.VariableBits.find(variable->Token);
    // A token with no planted value reads as eight zero bytes and is not noted as a fault.
    uint64_t bits = found == FakeHost.VariableBits.end() ? 0 : found->second;
    std::memcpy(variable->Value, &bits, sizeof bits);
}

template <int Index>
void WINAPI ElementOnly(void* root)
{
    FakeHost.ElementCalls.push_back({Index, root, 0});
}

template <int Index>
void WINAPI ElementWithArgument(void* root, DWORD argument)
{
    FakeHost.ElementCalls.push_back({Index, root, argument});
}

template <int Index>
void WINAPI Trap()
{
    NoteFault("service entry " + std::to_string(Index) + " called");
}

template <int... Indices>
void FillWithTraps(std::integer_sequence<int, Indices...>)
{
    ((ServiceTable[Indices] = reinterpret_cast<void*>(&Trap<Indices>)), ...);
}

}  // namespace

void InstallFakeHost()
{
    FakeHost = FakeHostState();
    RecordInUse = nullptr;
    // The traps go in first so that the named services can overwrite theirs; in the other order
    // each service call would be noted as a fault.
    FillWithTraps(std::make_integer_sequence<int, kTableEntries>());
    auto* services = reinterpret_cast<PanelServices*>(ServiceTable);
    services->Query = &ElementOnly<24>;
    services->Install = &ElementWithArgument<25>;
    services->Initialise = &ElementOnly<26>;
    services->Update = &ElementOnly<27>;
    services->Generate = &ElementWithArgument<28>;
    services->Draw = &ElementOnly<29>;
    services->Kill = &ElementOnly<31>;
    services->VariableInitialise = &VariableInitialise;
    services->VariableLookup = &VariableLookup;
    ImportTable.PanelServicesEntry.Pointer = ServiceTable;
}

void SetHostFloat(DWORD token, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    FakeHost.VariableBits[token] = bits;
}

void SetHostInteger(DWORD token, int32_t value)
{
    // The cast to uint32_t stops the sign from spreading into the upper half: -1 is stored as
    // 0xDEAD0000FFFFFFFF.
    FakeHost.VariableBits[token] = 0xDEAD000000000000ull | static_cast<uint32_t>(value);
}

void EndHostCallback()
{
    RecordInUse = nullptr;
}
