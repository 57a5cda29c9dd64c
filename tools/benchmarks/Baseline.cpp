/*
 * Each read puts a token into a ModuleVar, has the host initialise and look it up, then copies the
 * result out of the variable's Value bytes. The two baselines chain such reads on one reused
 * variable and return the sum, so every value read reaches the caller.
 */
#include "tools/benchmarks/Baseline.h"

#include <cstring>

#include "host/HostVariableTokens.h"

namespace {

void LookUpThroughTable(const ModuleImportTable& table, ModuleVar* variable, DWORD token)
{
    variable->Token = token;
    // Volatile forces a fresh load of Pointer for each of the two calls below; without it one load
    // could serve both and the baseline would cost less.
    const volatile ImportEntry& entry = table.PanelServicesEntry;
    static_cast<PanelServices*>(entry.Pointer)->VariableInitialise(variable);
    static_cast<PanelServices*>(entry.Pointer)->VariableLookup(variable);
}

double ReadThroughTable(const ModuleImportTable& table, ModuleVar* variable, DWORD token)
{
    LookUpThroughTable(table, variable, token);
    double value;
    std::memcpy(&value, variable->Value, sizeof value);
    return value;
}

// Integer variables are read as the callback reads them: the low 32 bits only.
int32_t ReadIntegerThroughTable(const ModuleImportTable& table, ModuleVar* variable, DWORD token)
{
    LookUpThroughTable(table, variable, token);
    int32_t value;
    // Copies the first four bytes of Value, which are the low half on little-endian x86.
    std::memcpy(&value, variable->Value, sizeof value);
    return value;
}

}  // namespace

double BaselineTunerReads(const ModuleImportTable& table)
{
    ModuleVar variable;
    double sum = ReadThroughTable(table, &variable, kFirstPowerToken);
    sum += ReadThroughTable(table, &variable, kSecondPowerToken);
    int32_t integers = ReadIntegerThroughTable(table, &variable, kNotTunedToken);
    integers += ReadIntegerThroughTable(table, &variable, kComFrequencyToken);
    return sum + integers;
}

double BaselineLampReads(const ModuleImportTable& table)
{
    ModuleVar variable;
    double sum = ReadThroughTable(table, &variable, kFirstPowerToken);
    return sum + ReadThroughTable(table, &variable, kSecondPowerToken);
}
