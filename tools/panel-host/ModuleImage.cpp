/*
 * Remembers the address range of one loaded module and lets reads and writes of its records
 * through only inside that range. SetModuleImage must run before the other checks can succeed,
 * since they share the two bounds it sets. The field and text helpers report failure instead of
 * touching an address outside.
 */
#include "tools/panel-host/ModuleImage.h"

#include <cstdio>
#include <cstring>

namespace {

uintptr_t ImageStart = 0;
uintptr_t ImageEnd = 0;

}  // namespace

void SetModuleImage(HMODULE module)
{
    // Equal bounds make an empty range, so with no module the range check fails for every address.
    ImageStart = ImageEnd = 0;
    if (!module)
        return;
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    ImageStart = reinterpret_cast<uintptr_t>(base);
    ImageEnd = ImageStart + nt->OptionalHeader.SizeOfImage;
}

bool InsideModuleImage(uintptr_t address, size_t byteCount)
{
    // The address is tested against the end first, so the subtraction cannot wrap. For an image
    // from 0x1000 to 0x3000, address 0x2FFC passes with 4 bytes and fails with 5.
    return address >= ImageStart && address < ImageEnd && byteCount <= ImageEnd - address;
}

bool ReadModuleField(uintptr_t record, size_t offset, uint32_t& value)
{
    if (!InsideModuleImage(record, offset + sizeof value))
        return false;
    std::memcpy(&value, reinterpret_cast<const void*>(record + offset), sizeof value);
    return true;
}

bool WriteModuleField(uintptr_t record, size_t offset, uint32_t value)
{
    if (!InsideModuleImage(record, offset + sizeof value))
        return false;
    std::memcpy(reinterpret_cast<void*>(record + offset), &value, sizeof value);
    return true;
}

bool ReadModuleText(uintptr_t address, size_t maxLength, std::string& text)
{
    text.clear();
    // The extra round is for the terminator: with a limit of 64, the NUL may sit at index 64.
    for (size_t i = 0; i <= maxLength; ++i) {
        if (!InsideModuleImage(address + i, 1))
            return false;
        char c = *reinterpret_cast<const char*>(address + i);
        if (c == '\0')
            return true;
        text += c;
    }
    return false;
}

std::string HexAddress(uintptr_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(address));
    return text;
}
