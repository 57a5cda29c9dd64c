/*
 * Carries out the scripted interference with the gauge module during an entry point.
 * RunDuringActions goes through the configured actions in file order and picks those for the
 * current entry. Each one pauses on named events, calls the module's SetKestrune export or
 * overwrites one field of its ".shared" section. An action that cannot be done is logged and
 * skipped, and the entry's call goes on.
 */
#include "StandinDuring.h"

#include <windows.h>

#include <cstring>

#include "StandinClient.h"
#include "StandinLog.h"

namespace {

const char* const kGaugeModuleName = "Kestrune.gau";

// The calling convention must match the export, or a 32-bit call would leave the stack unbalanced.
typedef int32_t(WINAPI* SetKestruneFunction)(int32_t);

// The module's ".shared" section, read from its headers as any program could.
volatile int32_t* SharedBlockOf(HMODULE module)
{
    // A module handle is the address the image is loaded at, so header offsets and section
    // addresses are added to it.
    BYTE* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    // The name field has 8 bytes, and ".shared" with its NUL fills them exactly, so a longer name
    // that merely begins this way does not match.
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
    // The enum value is the index into the block: NextState is 2, so it lies at byte 8 of the
    // section.
    const int32_t before = block[field];
    block[field] = value;
    StandinLogLine("during %s: %s = %ld (was %ld)", entryName, StandinSharedFieldNames[field],
                   static_cast<long>(value), static_cast<long>(before));
}

// A test's hook: says it is paused, then waits until the test lets it go.
void Pause(const char* entryName, const std::string& name)
{
    const DWORD kLongestPause = 60000;
    // CreateEventA opens an event that already exists under the name, so either side may come
    // first. Both are manual-reset, so a signal set before the other side waits is not lost.
    HANDLE paused = CreateEventA(nullptr, TRUE, FALSE, (name + "-paused").c_str());
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, (name + "-go").c_str());
    if (!paused || !go) {
        StandinLogLine("during %s: cannot make the events of pause %s", entryName, name.c_str());
    } else {
        SetEvent(paused);
        // The wait is bounded to 60 seconds, so a test that ends early cannot hang the calling
        // program for good.
        bool released = WaitForSingleObject(go, kLongestPause) == WAIT_OBJECT_0;
        StandinLogLine("during %s: pause %s %s", entryName, name.c_str(), released ? "released" : "timed out");
    }
    // One event may exist although the other could not be made, so each handle is tested by
    // itself.
    if (paused)
        CloseHandle(paused);
    if (go)
        CloseHandle(go);
}

}  // namespace

void RunDuringActions(StandinEntry entry)
{
    for (const StandinDuringAction& action : StandinClient.Config.DuringActions) {
        if (action.Entry != entry)
            continue;
        const char* entryName = StandinEntryNames[entry];
        // Pauses are handled before the module is looked up, so they work without the gauge
        // loaded.
        if (!action.PauseName.empty()) {
            Pause(entryName, action.PauseName);
            continue;
        }
        // Looked up for each action, since the module may be loaded or unloaded between calls.
        HMODULE module = GetModuleHandleA(kGaugeModuleName);
        if (!module)
            StandinLogLine("during %s: no %s loaded in this process", entryName, kGaugeModuleName);
        else if (action.CallsSetKestrune)
            CallSetKestrune(module, entryName, action.Value);
        else
            StoreSharedField(module, entryName, action.Field, action.Value);
    }
}
