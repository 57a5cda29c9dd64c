// A panel-services table of 64 entries for the loaded module: the element-tree
// entries 24-29 and 31 and the variable entries 38 and 40 record their calls;
// every other entry records that it was called at all.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

struct ServiceCall {
    int Index;
    uint32_t Root;
    uint32_t Argument;   // 0 for the services without one
};

struct FakePanelServicesState {
    void* Table[64];
    std::vector<ServiceCall> ElementCalls;
    std::vector<uint32_t> TokensRead;
    std::vector<int> OtherEntriesCalled;
    std::map<uint32_t, double> FloatVariables;
};

inline FakePanelServicesState FakeServices;

template <int Index>
void WINAPI RecordElementCall(void* root)
{
    FakeServices.ElementCalls.push_back({Index, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(root)), 0});
}

template <int Index>
void WINAPI RecordElementCallWithArgument(void* root, uint32_t argument)
{
    FakeServices.ElementCalls.push_back(
        {Index, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(root)), argument});
}

template <int Index>
void WINAPI RecordOtherEntry(void*)
{
    FakeServices.OtherEntriesCalled.push_back(Index);
}

// The 28-byte record: token in bytes 0-3, value in bytes 12-19.
inline void WINAPI InitialiseVariable(BYTE*)
{
}

inline void WINAPI LookUpVariable(BYTE* record)
{
    uint32_t token;
    std::memcpy(&token, record, 4);
    FakeServices.TokensRead.push_back(token);
    double value = FakeServices.FloatVariables[token];
    std::memcpy(record + 12, &value, 8);
}

template <int... Indices>
void FillOtherEntries(std::integer_sequence<int, Indices...>)
{
    ((FakeServices.Table[Indices] = reinterpret_cast<void*>(&RecordOtherEntry<Indices>)), ...);
}

// Resets the record of calls and stores the table's address into ImportTable bytes 4-7.
inline void InstallFakeServices(BYTE* importTable)
{
    FakeServices.ElementCalls.clear();
    FakeServices.TokensRead.clear();
    FakeServices.OtherEntriesCalled.clear();
    FillOtherEntries(std::make_integer_sequence<int, 64>());
    FakeServices.Table[24] = reinterpret_cast<void*>(&RecordElementCall<24>);
    FakeServices.Table[25] = reinterpret_cast<void*>(&RecordElementCallWithArgument<25>);
    FakeServices.Table[26] = reinterpret_cast<void*>(&RecordElementCall<26>);
    FakeServices.Table[27] = reinterpret_cast<void*>(&RecordElementCall<27>);
    FakeServices.Table[28] = reinterpret_cast<void*>(&RecordElementCallWithArgument<28>);
    FakeServices.Table[29] = reinterpret_cast<void*>(&RecordElementCall<29>);
    FakeServices.Table[31] = reinterpret_cast<void*>(&RecordElementCall<31>);
    FakeServices.Table[38] = reinterpret_cast<void*>(&InitialiseVariable);
    FakeServices.Table[40] = reinterpret_cast<void*>(&LookUpVariable);
    uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(FakeServices.Table));
    std::memcpy(importTable + 4, &address, 4);
}
