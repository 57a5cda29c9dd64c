/*
 * Maps a module file as an image, finds the state block through the section headers and copies its
 * fields out. Open fills the members only after every step has worked, so a failed Open leaves the
 * object closed. Read works on whatever Open left, and Close undoes the protection and the load in
 * that order.
 */
#include "tools/companion/live/LiveBlock.h"

#include "tools/companion/text/SystemMessage.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// Seven fields of four bytes: 28 bytes.
const size_t kBlockBytes = sizeof(int32_t) * LiveFieldCount;
const DWORD kSharedWritable = IMAGE_SCN_MEM_SHARED | IMAGE_SCN_MEM_WRITE;

// The loaded image's own headers name its sections; the block is the first
// writable shared one.
const IMAGE_SECTION_HEADER* SharedSectionOf(HMODULE module)
{
    // For a module loaded as an image, the handle is the address of its first header.
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return nullptr;
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    // The headers are read in their 32-bit layout, so an image for another machine is turned away
    // before its sections are looked at.
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->FileHeader.Machine != IMAGE_FILE_MACHINE_I386)
        return nullptr;
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    // Both flags must be set, and the size test keeps Read from running past the end of the
    // section.
    for (WORD index = 0; index < nt->FileHeader.NumberOfSections; ++index, ++section)
        if ((section->Characteristics & kSharedWritable) == kSharedWritable && section->Misc.VirtualSize >= kBlockBytes)
            return section;
    return nullptr;
}

Outcome Unusable(const std::string& text)
{
    Outcome outcome;
    outcome.Status = OutcomeModuleUnusable;
    outcome.Add(MessageRefusal, text);
    return outcome;
}

}  // namespace

LiveBlock::~LiveBlock()
{
    Close();
}

Outcome LiveBlock::Open(const std::wstring& modulePath)
{
    Close();
    HMODULE module = LoadLibraryExW(modulePath.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (!module)
        return Unusable(WideToUtf8(modulePath) + " cannot be loaded: " + SystemMessage(GetLastError()));
    const IMAGE_SECTION_HEADER* section = SharedSectionOf(module);
    if (!section) {
        FreeLibrary(module);
        return Unusable(WideToUtf8(modulePath) + " is no Kestrune.gau: it has no shared section for the state block");
    }
    // VirtualAddress is an offset from the image's base, not a position in the file.
    BYTE* start = reinterpret_cast<BYTE*>(module) + section->VirtualAddress;
    DWORD saved = 0;
    if (!VirtualProtect(start, section->Misc.VirtualSize, PAGE_READONLY, &saved)) {
        // Kept before FreeLibrary, which may overwrite the thread's last error.
        DWORD error = GetLastError();
        FreeLibrary(module);
        return Unusable("the view of " + WideToUtf8(modulePath) + "'s state block cannot be made read-only: " +
                        SystemMessage(error));
    }
    Module = module;
    ModulePath = modulePath;
    Block = reinterpret_cast<const volatile int32_t*>(start);
    ProtectedStart = start;
    ProtectedSize = section->Misc.VirtualSize;
    SavedProtection = saved;
    return Outcome();
}

void LiveBlock::Close()
{
    // Makes a second Close harmless; Open and the destructor both call it without asking first.
    if (!Module)
        return;
    // Another load of the same module in this process would keep the view.
    DWORD ignored = 0;
    // Must come before FreeLibrary, after which the address may no longer be mapped.
    VirtualProtect(ProtectedStart, ProtectedSize, SavedProtection, &ignored);
    FreeLibrary(Module);
    Module = nullptr;
    ModulePath.clear();
    Block = nullptr;
}

LiveFields LiveBlock::Read() const
{
    // A closed block reads as all zeros, so callers must ask IsOpen to tell that from a real
    // state.
    LiveFields fields = {};
    if (!Block)
        return fields;
    // The simulator may store between two loads, so the fields together need not come from one
    // moment.
    for (int field = 0; field < LiveFieldCount; ++field)
        fields.Values[field] = Block[field];
    return fields;
}
