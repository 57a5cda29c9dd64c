// Checks the built Kestrune.gau from outside: what kind of file it is, what it
// exports and imports, and that its state block is one block for every
// process that loads it.
//
// Usage: kestrune-module-file-test MODULE            (the checks)
//        kestrune-module-file-test MODULE set-lamp N  (child: SetKestrune(N))
//        kestrune-module-file-test MODULE load-only   (child: load, then exit)

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/PeImage.h"
#include "tests/wine/common/SharedBlock.h"
#include "tests/wine/common/WineCheck.h"

namespace {

// Loads a DLL into the test process, compares its headers, exports, imports, file size and
// sections with fixed expectations, then calls its SetKestrune function and watches the shared
// fields directly in memory. The checks run in a set order on one block: initial values are read
// before the first accepted call, and later checks start from what earlier ones stored. With extra
// arguments the same executable becomes the child, which loads the module, perhaps calls
// SetKestrune, and reports through its exit code. The parent starts such children and rereads the
// block after each one.
typedef int32_t (WINAPI *SetKestruneFunction)(int32_t);

// Index i names the 32-bit field at byte 4 * i of the block; this order must match the block's
// layout and kInitialValues.
const char* const kFieldNames[7] = {"PanelState", "ExternalLamp", "NextState", "LastToken23",
                                    "LastFrequency", "RetunePending", "ChannelScanLimit"};
// Expected both in the file and after loading. ChannelScanLimit, for example, is index 6, so its
// 30 is read from byte 24 of .shared.
const int32_t kInitialValues[7] = {1, 1, 1, 0, 0, 0, 30};

// Only the two paths are quoted. The arguments go in bare, so "set-lamp 2" reaches the child as
// argv[2] and argv[3].
DWORD RunChild(const char* self, const char* module, const std::string& arguments)
{
    return RunAndWait(Quoted(self) + " " + Quoted(module) + " " + arguments);
}

void CheckFileKind(HMODULE module)
{
    IMAGE_NT_HEADERS32* nt = NtHeadersOf(module);
    ok(nt->FileHeader.Machine == IMAGE_FILE_MACHINE_I386, "machine 0x%x", nt->FileHeader.Machine);
    ok(nt->FileHeader.Characteristics & IMAGE_FILE_DLL, "characteristics 0x%x", nt->FileHeader.Characteristics);
    ok(nt->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC, "optional header magic 0x%x",
       nt->OptionalHeader.Magic);
    ok(std::strcmp(ExportedModuleName(module), "Kestrune.gau") == 0, "export module name '%s'",
       ExportedModuleName(module));
}

void CheckExports(HMODULE module)
{
    struct Export { const char* Name; WORD Ordinal; };
    const Export exports[] = {{"SetKestrune", 1}, {"ImportTable", 2}, {"Linkage", 3}};
    for (const Export& e : exports) {
        FARPROC byName = GetProcAddress(module, e.Name);
        // An ordinal travels in the low word of the name pointer; GetProcAddress tells it from a
        // string by the zero high word.
        FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(e.Ordinal));
        ok(byName != nullptr, "%s not exported by name", e.Name);
        // Two null results would also be equal, so this check says something only together with
        // the one before it.
        ok(byName == byOrdinal, "%s by name %p, ordinal %u gives %p", e.Name,
           reinterpret_cast<void*>(byName), e.Ordinal, reinterpret_cast<void*>(byOrdinal));
    }
    // The stdcall decoration would end in @4 because the single int32_t argument takes four bytes.
    ok(GetProcAddress(module, "_SetKestrune@4") == nullptr, "decorated name exported");
    ok(GetProcAddress(module, MAKEINTRESOURCEA(4)) == nullptr, "an export beyond ordinal 3");
}

// Compares without regard to case, since import tables may spell a name KERNEL32.dll. Any DLL
// outside the list fails, a compiler's runtime such as libgcc_s_dw2-1.dll included.
void CheckImports(HMODULE module)
{
    const char* const windowsOwn[] = {"kernel32.dll", "advapi32.dll", "msvcrt.dll"};
    for (const std::string& name : ImportedDllNames(module)) {
        bool known = false;
        for (const char* own : windowsOwn)
            known = known || lstrcmpiA(name.c_str(), own) == 0;
        ok(known, "imports %s, not one of Windows' own", name.c_str());
    }
}

// The release file carries no symbols or debug sections and stays small.
void CheckFootprint(HMODULE module, const char* modulePath)
{
    // 98304 bytes; a file of exactly that size already fails.
    const size_t kLimit = 96 * 1024;
    size_t size = ReadWholeFile(modulePath).size();
    ok(size > 0 && size < kLimit, "%s is %u bytes, limit %u", modulePath, unsigned(size), unsigned(kLimit));
    IMAGE_NT_HEADERS32* nt = NtHeadersOf(module);
    ok(nt->FileHeader.PointerToSymbolTable == 0 && nt->FileHeader.NumberOfSymbols == 0,
       "symbol table at 0x%lx with %lu symbols", nt->FileHeader.PointerToSymbolTable,
       nt->FileHeader.NumberOfSymbols);
    ok(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_DEBUG].Size == 0, "debug directory present");
    IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        // Long section names such as .debug_info stand as "/4" string-table references.
        const char* name = reinterpret_cast<const char*>(section->Name);
        // Section names fill at most eight bytes and have no terminator when full, hence the
        // bounded compare and %.8s.
        ok(name[0] != '/' && std::strncmp(name, ".debug", 6) != 0, "section %.8s", name);
    }
    std::printf("%s: %u bytes\n", modulePath, unsigned(size));
}

void CheckSharedSection(HMODULE module, const char* modulePath)
{
    IMAGE_SECTION_HEADER* section = FindSection(module, ".shared");
    if (!ok(section != nullptr, "no .shared section"))
        return;
    // The shared flag makes the loader map the same pages into every process; without it each
    // process would get its own copy on the first write. Further flags on the section are allowed.
    DWORD wanted = IMAGE_SCN_MEM_READ | IMAGE_SCN_MEM_WRITE | IMAGE_SCN_MEM_SHARED;
    ok((section->Characteristics & wanted) == wanted, ".shared characteristics 0x%lx",
       section->Characteristics);
    // Seven fields of four bytes each make 28.
    ok(section->Misc.VirtualSize >= 28, ".shared holds %lu bytes", section->Misc.VirtualSize);

    std::vector<BYTE> file = ReadWholeFile(modulePath);
    // Keeps every copy in the loop inside the buffer: the last field takes bytes 24 to 27 after
    // the raw data offset.
    if (!ok(file.size() >= section->PointerToRawData + 28, "cannot read %s", modulePath))
        return;
    volatile int32_t* loaded = SharedFieldsOf(module);
    for (int i = 0; i < 7; ++i) {
        int32_t inFile;
        // Copied rather than cast, as the bytes in the vector promise no alignment for an int32_t.
        std::memcpy(&inFile, &file[section->PointerToRawData + 4 * i], 4);
        ok(inFile == kInitialValues[i], "%s in the file is %d", kFieldNames[i], inFile);
        // Holds only while nobody has stored into the block since it was first mapped, so this
        // check must come before the SetKestrune calls.
        ok(loaded[i] == kInitialValues[i], "%s after loading is %d", kFieldNames[i], loaded[i]);
    }
}

void CheckSetKestrune(HMODULE module)
{
    auto setKestrune = reinterpret_cast<SetKestruneFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "SetKestrune")));
    if (!ok(setKestrune != nullptr, "no SetKestrune"))
        return;
    volatile int32_t* fields = SharedFieldsOf(module);
    // 4 is the direct neighbour of the accepted 3, and the two extremes would expose a range test
    // that overflows or ignores the sign.
    const int32_t refused[] = {-1, 4, INT32_MIN, INT32_MAX};
    for (int32_t value : refused) {
        ok(setKestrune(value) == 0, "SetKestrune(%d) accepted", value);
        // Both fields still hold their initial 1 here, so a refused value that leaked into either
        // would show.
        ok(fields[0] == 1 && fields[1] == 1, "SetKestrune(%d) changed PanelState %d ExternalLamp %d",
           value, fields[0], fields[1]);
    }
    // Leaves 3 in both fields, so the 2 stored by the store order check is a visible change.
    ok(setKestrune(3) == 1, "SetKestrune(3) refused");
    ok(fields[0] == 3 && fields[1] == 3, "after 3: PanelState %d ExternalLamp %d", fields[0], fields[1]);
}

// The shared block's page made read-only for one SetKestrune call: the first
// store faults, the handler notes its address and makes the page writable
// again, and the call goes on. Only the order of the stores is seen this way.
struct StoreWatch {
    void* Page = nullptr;
    SIZE_T Size = 0;
    DWORD Protection = 0;  // the page's own, restored after the fault
    // One entry per fault, not per store: once the first fault has restored the protection, later
    // stores pass unnoticed.
    std::vector<uintptr_t> Faults;
};
// Global because a vectored handler receives only the exception, with no argument of the caller's.
StoreWatch Watch;

// For an access violation, the first parameter is 1 for a write and the second is the address
// touched. Reads, other exceptions and faults outside the watched range go on to the next handler.
LONG CALLBACK NoteFaultingStore(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2 ||
        record->ExceptionInformation[0] != 1)
        return EXCEPTION_CONTINUE_SEARCH;
    const uintptr_t address = record->ExceptionInformation[1];
    const uintptr_t page = reinterpret_cast<uintptr_t>(Watch.Page);
    if (address < page || address >= page + Watch.Size)
        return EXCEPTION_CONTINUE_SEARCH;
    Watch.Faults.push_back(address);
    DWORD previous = 0;
    // Must come before execution continues: the faulting instruction is run again, and on a page
    // still read-only it would fault without end.
    VirtualProtect(Watch.Page, Watch.Size, Watch.Protection, &previous);
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Calls SetKestrune(value) with the block's page read-only; the addresses of the stores that faulted.
std::vector<uintptr_t> FaultingStores(SetKestruneFunction setKestrune, volatile int32_t* fields, int32_t value,
                                      int32_t* result)
{
    MEMORY_BASIC_INFORMATION page = {};
    // Gives the run of pages with equal attributes that starts at the block's page, so more than
    // the 28 bytes may become read-only.
    VirtualQuery(const_cast<int32_t*>(fields), &page, sizeof page);
    Watch = StoreWatch{page.BaseAddress, page.RegionSize, page.Protect, {}};
    // The 1 puts this handler first in the chain. It is registered before the page is protected,
    // so no store can fault without it.
    void* handler = AddVectoredExceptionHandler(1, NoteFaultingStore);
    DWORD previous = 0;
    if (ok(VirtualProtect(Watch.Page, Watch.Size, PAGE_READONLY, &previous) != 0, "VirtualProtect: %lu",
           GetLastError()))
        *result = setKestrune(value);
    // Needed when no store faulted, as after a refused value: the handler never ran and the page
    // is still read-only. After a fault it merely repeats the handler's work.
    VirtualProtect(Watch.Page, Watch.Size, Watch.Protection, &previous);
    RemoveVectoredExceptionHandler(handler);
    return Watch.Faults;
}

// Matches only the exact start of a field. SharedFieldCount must not exceed seven, the length of
// kFieldNames.
const char* FieldAt(volatile int32_t* fields, uintptr_t address)
{
    for (int i = 0; i < SharedFieldCount; ++i)
        if (address == reinterpret_cast<uintptr_t>(&fields[i]))
            return kFieldNames[i];
    return "an address outside the fields";
}

// Another process may read the block between the two stores: the lamp value first, then the state.
void CheckSetKestruneStoreOrder(HMODULE module)
{
    auto setKestrune = reinterpret_cast<SetKestruneFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "SetKestrune")));
    volatile int32_t* fields = SharedFieldsOf(module);
    if (!setKestrune || !fields)
        return;
    // Neither of SetKestrune's two answers, so a call that was skipped because VirtualProtect
    // failed still shows.
    int32_t result = -1;
    std::vector<uintptr_t> faults = FaultingStores(setKestrune, fields, 2, &result);
    const uintptr_t lamp = reinterpret_cast<uintptr_t>(&fields[FieldExternalLamp]);
    ok(result == 1, "SetKestrune(2) on a read-only block returned %d", result);
    // Two stores give one fault, since the second meets a writable page. Were PanelState stored
    // first, the recorded address would be that of fields[0] and the check would fail.
    ok(faults.size() == 1 && faults[0] == lamp, "%u stores faulted, the first at %s, wanted one, at ExternalLamp",
       unsigned(faults.size()), faults.empty() ? "none" : FieldAt(fields, faults[0]));
    ok(fields[FieldPanelState] == 2 && fields[FieldExternalLamp] == 2, "after 2: PanelState %d ExternalLamp %d",
       fields[FieldPanelState], fields[FieldExternalLamp]);

    // The page stays read-only throughout a refused call, so even a store of an unchanged value
    // would be recorded.
    faults = FaultingStores(setKestrune, fields, 7, &result);
    ok(result == 0 && faults.empty(), "the refused SetKestrune(7) returned %d and made %u stores", result,
       unsigned(faults.size()));
}

void CheckSharingAcrossProcesses(HMODULE module, const char* self, const char* modulePath)
{
    volatile int32_t* fields = SharedFieldsOf(module);
    int32_t before[7];
    for (int i = 0; i < 7; ++i)
        before[i] = fields[i];
    // Had loading in the child reset the block from the file, PanelState and ExternalLamp would
    // fall from the 2 left by the previous check back to 1.
    ok(RunChild(self, modulePath, "load-only") == 0, "child could not load the module");
    for (int i = 0; i < 7; ++i)
        ok(fields[i] == before[i], "loading in a second process changed %s from %d to %d",
           kFieldNames[i], before[i], fields[i]);

    ok(RunChild(self, modulePath, "set-lamp 2") == 1, "child's SetKestrune(2) not accepted");
    ok(fields[1] == 2, "ExternalLamp after the child's call is %d", fields[1]);
    ok(fields[0] == 2, "PanelState after the child's call is %d", fields[0]);
    ok(RunChild(self, modulePath, "set-lamp 7") == 0, "child's SetKestrune(7) accepted");
    ok(fields[1] == 2 && fields[0] == 2, "a refused call in the child changed the block");
}

// The return value becomes the child's exit code. SetKestrune's own 0 or 1 passes through, while
// 100 for a failed load and 101 for an unknown command or a missing N stay distinct from both.
int RunAsChild(const char* modulePath, int argc, char** argv)
{
    HMODULE module = LoadLibraryA(modulePath);
    if (!module)
        return 100;
    if (std::strcmp(argv[2], "load-only") == 0)
        return 0;
    if (std::strcmp(argv[2], "set-lamp") == 0 && argc > 3) {
        auto setKestrune = reinterpret_cast<SetKestruneFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, "SetKestrune")));
        return setKestrune(std::atoi(argv[3]));
    }
    return 101;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("usage: %s MODULE [load-only | set-lamp N]\n", argv[0]);
        return 2;
    }
    if (argc > 2)
        return RunAsChild(argv[1], argc, argv);

    HMODULE module = LoadLibraryA(argv[1]);
    // Every later check reads the loaded image, so a failed load ends the run with just this
    // failure in the summary.
    if (!ok(module != nullptr, "LoadLibrary(%s) failed: %lu", argv[1], GetLastError()))
        return WineCheckSummary();
    CheckFileKind(module);
    CheckExports(module);
    CheckImports(module);
    CheckFootprint(module, argv[1]);
    CheckSharedSection(module, argv[1]);
    CheckSetKestrune(module);
    CheckSetKestruneStoreOrder(module);
    CheckSharingAcrossProcesses(module, argv[0], argv[1]);
    return WineCheckSummary();
}
