/*
 * Supplies the function table that a gauge module calls into, and keeps a log of what it called.
 * The table is built from one function per entry: element services just log their arguments, the
 * two variable services work on the module's records, and the rest log an error. Variable values
 * set by the host are held by token and copied into a record on lookup. Values and logs are shared
 * by the whole process until they are reset.
 */
#include "tools/panel-host/PanelHost.h"
#include "tools/panel-host/PanelServicesTable.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

namespace {

// ModuleVar: token at bytes 0-3, the host's bytes 4-11, the value at 12-19.
const size_t kVariableTokenOffset = 0;
const size_t kVariableHostOffset = 4;
const size_t kVariableValueOffset = 12;
const uint32_t kPreparedMark = 0x5256534B;   // "KSVR": initialise ran on this record

// Values are kept as raw 64 bits, so doubles and integers share one map and the type is not
// recorded.
std::map<uint32_t, uint64_t> Variables;
std::vector<PanelServiceCall> Calls;
std::vector<uint32_t> Lookups;
std::vector<std::string> Errors;

void RecordError(const std::string& message)
{
    Errors.push_back(message);
    // Also said at once: after a call with the wrong argument count the
    // stack may not survive until the host looks at its log.
    std::fprintf(stderr, "panel host: %s\n", message.c_str());
    std::fflush(stderr);
}

void RecordCall(int index, uint32_t first, uint32_t second, int argumentCount)
{
    Calls.push_back(PanelServiceCall{index, {first, second}, argumentCount});
}

// The callbacks receive no context, so the entry number is built into each function as a template
// argument. With WINAPI on 32-bit Windows the called function removes the arguments from the
// stack, so the parameter count must match the caller's.
template <int Index>
void WINAPI ElementService(uint32_t rootElement)
{
    RecordCall(Index, rootElement, 0, 1);
}

template <int Index>
void WINAPI ElementServiceWithArgument(uint32_t rootElement, uint32_t argument)
{
    RecordCall(Index, rootElement, argument, 2);
}

uint32_t ReadRecordWord(uint32_t record, size_t offset)
{
    uint32_t value;
    std::memcpy(&value, reinterpret_cast<const BYTE*>(record) + offset, sizeof value);
    return value;
}

void WriteRecordWord(uint32_t record, size_t offset, uint32_t value)
{
    std::memcpy(reinterpret_cast<BYTE*>(record) + offset, &value, sizeof value);
}

void WINAPI VariableInitialise(uint32_t variable)
{
    RecordCall(ServiceVariableInitialise, variable, 0, 1);
    if (variable == 0) {
        RecordError("variable initialise called with a null ModuleVar");
        return;
    }
    // Bytes 4-7 get a copy of the token and bytes 8-11 the mark; VariableLookup compares both to
    // tell whether this record was prepared for this token.
    WriteRecordWord(variable, kVariableHostOffset, ReadRecordWord(variable, kVariableTokenOffset));
    WriteRecordWord(variable, kVariableHostOffset + 4, kPreparedMark);
}

void WINAPI VariableLookup(uint32_t variable)
{
    RecordCall(ServiceVariableLookup, variable, 0, 1);
    if (variable == 0) {
        RecordError("variable lookup called with a null ModuleVar");
        return;
    }
    uint32_t token = ReadRecordWord(variable, kVariableTokenOffset);
    Lookups.push_back(token);
    // A token changed after initialise is caught as well, since the copy still holds the old one.
    // The error is only logged, and the value is delivered anyway.
    if (ReadRecordWord(variable, kVariableHostOffset) != token ||
        ReadRecordWord(variable, kVariableHostOffset + 4) != kPreparedMark)
        RecordError("variable lookup of token " + std::to_string(token) +
                    " on a record that variable initialise did not prepare for it");
    // Using find rather than indexing keeps lookups of unset tokens from adding entries to the
    // map.
    auto found = Variables.find(token);
    uint64_t value = found == Variables.end() ? 0 : found->second;
    std::memcpy(reinterpret_cast<BYTE*>(variable) + kVariableValueOffset, &value, sizeof value);
}

// Entries the module has no business calling. The argument count is not
// known, so the stack after such a call is the caller's problem.
template <int Index>
void WINAPI TrapService()
{
    // Zero arguments are logged because what the caller passed is not known here.
    RecordCall(Index, 0, 0, 0);
    RecordError("the module called panel service " + std::to_string(Index) + ", which it must not use");
}

typedef void* ServiceAddress;

// The choice is made at compile time for each index. An index not named in a branch becomes a
// trap, so a new service needs its own branch with the right parameter count.
template <int Index>
ServiceAddress ServiceFor()
{
    if constexpr (Index == ServiceElementInstall || Index == ServiceElementGenerate)
        return reinterpret_cast<ServiceAddress>(&ElementServiceWithArgument<Index>);
    else if constexpr (Index == ServiceElementQuery || Index == ServiceElementInitialise ||
                       Index == ServiceElementUpdate || Index == ServiceElementDraw ||
                       Index == ServiceElementKill)
        return reinterpret_cast<ServiceAddress>(&ElementService<Index>);
    else if constexpr (Index == ServiceVariableInitialise)
        return reinterpret_cast<ServiceAddress>(&VariableInitialise);
    else if constexpr (Index == ServiceVariableLookup)
        return reinterpret_cast<ServiceAddress>(&VariableLookup);
    else
        return reinterpret_cast<ServiceAddress>(&TrapService<Index>);
}

struct ServicesTable {
    ServiceAddress Entries[PanelServiceCount];
};

template <size_t... Index>
ServicesTable MakeServicesTable(std::index_sequence<Index...>)
{
    // The index pack expands in order, 0 to 63, so position in the array equals the service
    // number.
    return ServicesTable{{ServiceFor<static_cast<int>(Index)>()...}};
}

// Static storage keeps the table's address valid while a module holds it in its ImportTable.
ServicesTable Table = MakeServicesTable(std::make_index_sequence<PanelServiceCount>());

}  // namespace

void* PanelServicesTableAddress()
{
    return &Table;
}

void ResetPanelServices()
{
    Variables.clear();
    ClearPanelServiceLog();
}

void SetPanelVariable(uint32_t token, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Variables[token] = bits;
}

void SetPanelIntegerVariable(uint32_t token, int32_t value)
{
    // Going through uint32_t stops sign extension: -1 is stored as 0x00000000FFFFFFFF, with the
    // upper half zero.
    Variables[token] = static_cast<uint32_t>(value);
}

const std::vector<PanelServiceCall>& PanelServiceCalls()
{
    // This is the live log, not a copy; clearing it or loading a module empties what the caller
    // sees.
    return Calls;
}

const std::vector<uint32_t>& PanelVariableLookups()
{
    return Lookups;
}

const std::vector<std::string>& PanelServiceErrors()
{
    return Errors;
}

// Leaves Variables alone, so a test can clear the log between steps and keep the values it set.
void ClearPanelServiceLog()
{
    Calls.clear();
    Lookups.clear();
    Errors.clear();
}
