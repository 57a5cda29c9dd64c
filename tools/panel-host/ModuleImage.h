// Bounded reads of the loaded module's records. The records are the module's
// word on where things are; an address outside its image is reported, never
// followed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

void SetModuleImage(HMODULE module);
bool InsideModuleImage(uintptr_t address, size_t byteCount);

// The 32-bit field at `record + offset`; false when it lies outside the image.
bool ReadModuleField(uintptr_t record, size_t offset, uint32_t& value);
bool WriteModuleField(uintptr_t record, size_t offset, uint32_t value);

// A NUL-terminated text of at most `maxLength` characters inside the image.
bool ReadModuleText(uintptr_t address, size_t maxLength, std::string& text);

std::string HexAddress(uintptr_t address);
