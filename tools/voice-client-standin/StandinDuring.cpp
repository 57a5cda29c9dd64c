#include "StandinDuring.h"

#include <windows.h>

#include <cstring>

#include "StandinClient.h"
#include "StandinLog.h"

namespace {

const char* const kGaugeModuleName = "Kestrune.gau";

typedef int32_t(WINAPI* SetKestruneFunction)(int32_t);

// The module's ".shared" section, read from its headers as any program could.
volatile int32_t* SharedBlockOf(HMODULE module)
{
    BYTE* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
        if (std::strncmp(reinterpret_cast<const char*>(section->Name), ".shared", IMAGE_SIZEOF_SHORT_NAME) == 0)
            return reinterpret_cast<volatile int32_t*>(base + section->VirtualAddress);
    return nullptr;
}

void CallSetKestrune(HMODULE module, const char* entryName, int32_t value)
{
    auto setKestrune = reinterpret_cast<SetKestruneFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "SetKestrune")));
    if (!setKestrune) {
        StandinLogLine("during %s: %s exports no SetKestrune", entryName, kGaugeModuleName);
        return;
    }
    const int32_t result = setKestrune(value);
    StandinLogLine("during %s: SetKestrune(%ld) = %ld", entryName, static_cast<long>(value),
                   static_cast<long>(result));
}

void StoreSharedField(HMODULE module, const char* entryName, StandinSharedField field, int32_t value)
{
    volatile int32_t* block = SharedBlockOf(module);
    if (!block) {
        StandinLogLine("during %s: %s has no .shared section", entryName, kGaugeModuleName);
        return;
    }
    const int32_t before = block[field];
    block[field] = value;
    StandinLogLine("during %s: %s = %ld (was %ld)", entryName, StandinSharedFieldNames[field],
                   static_cast<long>(value), static_cast<long>(before));
}

}  // namespace

void RunDuringActions(StandinEntry entry)
{
    for (const StandinDuringAction& action : StandinClient.Config.DuringActions) {
        if (action.Entry != entry)
            continue;
        const char* entryName = StandinEntryNames[entry];
        HMODULE module = GetModuleHandleA(kGaugeModuleName);
        if (!module)
            StandinLogLine("during %s: no %s loaded in this process", entryName, kGaugeModuleName);
        else if (action.CallsSetKestrune)
            CallSetKestrune(module, entryName, action.Value);
        else
            StoreSharedField(module, entryName, action.Field, action.Value);
    }
}
