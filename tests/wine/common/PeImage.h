// Reading a PE image the way the loader laid it out, to check the built
// module from the outside rather than from the headers that defined it.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

// Steps from the DOS header to the NT headers through e_lfanew. The base must be that of a valid
// 32-bit PE image, since the optional header has another layout in 64-bit ones.
inline IMAGE_NT_HEADERS32* NtHeadersOf(const void* imageBase)
{
    auto* base = static_cast<const BYTE*>(imageBase);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<IMAGE_NT_HEADERS32*>(const_cast<BYTE*>(base + dos->e_lfanew));
}

// Gives the first section of that name, or null. The name field is eight bytes and has no
// terminator when full, so the comparison stops there; ".shared" takes seven and fits.
inline IMAGE_SECTION_HEADER* FindSection(const void* imageBase, const char* name)
{
    IMAGE_NT_HEADERS32* nt = NtHeadersOf(imageBase);
    IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
        if (std::strncmp(reinterpret_cast<const char*>(section->Name), name, IMAGE_SIZEOF_SHORT_NAME) == 0)
            return section;
    return nullptr;
}

// The bytes keep the file's layout, not the loaded one, so section addresses are no offsets into
// them. A file that cannot be opened gives the same empty result as an empty file.
inline std::vector<BYTE> ReadWholeFile(const char* path)
{
    std::vector<BYTE> bytes;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return bytes;
    BYTE chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return bytes;
}

// Names of the DLLs a loaded image imports.
inline std::vector<std::string> ImportedDllNames(HMODULE module)
{
    std::vector<std::string> names;
    auto* base = reinterpret_cast<const BYTE*>(module);
    IMAGE_DATA_DIRECTORY directory =
        NtHeadersOf(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A zero address means that the image has no import table; without this test the walk would
    // start at the DOS header.
    if (directory.VirtualAddress == 0)
        return names;
    auto* descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
    // The table carries no count: a descriptor with a zero Name ends it.
    for (; descriptor->Name != 0; ++descriptor)
        names.push_back(reinterpret_cast<const char*>(base + descriptor->Name));
    return names;
}

// The name lies inside the image, so the pointer holds only while the module stays loaded; "" when
// there is no export table.
inline const char* ExportedModuleName(HMODULE module)
{
    auto* base = reinterpret_cast<const BYTE*>(module);
    IMAGE_DATA_DIRECTORY directory =
        NtHeadersOf(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (directory.VirtualAddress == 0)
        return "";
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    return reinterpret_cast<const char*>(base + exports->Name);
}
