/*
 * Reads a module's PE headers straight from a string of bytes. The machine and library checks look
 * at fixed header fields, while the export list goes further and turns relative addresses into
 * file offsets through the section table. The functions share no state: each starts again from the
 * bytes and follows the header offset stored at 0x3C. The records check rests on the export list,
 * so bytes whose exports cannot be read count as exporting nothing.
 */
#include "tools/companion/panel-config/GaugeModuleImage.h"

#include <cstdint>

const wchar_t* const GaugeModuleFileName = L"Kestrune.gau";
const uint16_t ModuleMachineI386 = 0x014C;

namespace {

const size_t kHeaderOffsetAt = 0x3C;     // e_lfanew in the MS-DOS header
const uint16_t kCharacteristicDll = 0x2000;

// Builds the number from its last byte down, so the bytes 4C 01 give 0x014C. Bounds are the
// caller's duty: at + size must lie inside the bytes, and size may be at most 4, which is what the
// result holds.
uint32_t ReadLittleEndian(const std::string& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// PE32 layout: the optional header follows the 24 bytes of signature and file
// header; its export directory entry is 96 bytes in; a section header is 40 bytes.
const size_t kFileHeaderSize = 24;
const size_t kOptionalHeaderSizeAt = 20;
const size_t kSectionCountAt = 6;
const uint16_t kPe32Magic = 0x010B;
const size_t kExportDirectoryAt = 96;
const size_t kSectionHeaderSize = 40;
// A larger count gives an empty list, not a shortened one, so a damaged table cannot cause a long
// loop.
const size_t kMostExportNames = 4096;
// A name longer than this is left out, but the names after it are still listed.
const size_t kLongestExportName = 256;

bool Fits(const std::string& bytes, size_t at, size_t size)
{
    // The subtraction avoids at + size, which could wrap round for large values taken from the
    // file; the first test keeps it from going below zero.
    return at <= bytes.size() && size <= bytes.size() - at;
}

// The file offset of a relative virtual address, through the section table; 0 when none holds it.
size_t FileOffsetOf(const std::string& bytes, size_t sections, size_t count, uint32_t rva)
{
    for (size_t index = 0; index < count; ++index) {
        size_t at = sections + index * kSectionHeaderSize;
        if (!Fits(bytes, at, kSectionHeaderSize))
            return 0;
        uint32_t virtualSize = ReadLittleEndian(bytes, at + 8, 4);
        uint32_t virtualAddress = ReadLittleEndian(bytes, at + 12, 4);
        uint32_t rawSize = ReadLittleEndian(bytes, at + 16, 4);
        uint32_t rawAt = ReadLittleEndian(bytes, at + 20, 4);
        uint32_t span = virtualSize > rawSize ? virtualSize : rawSize;
        // Only the part of a section stored in the file has an offset. With virtualAddress 0x1000,
        // virtualSize 0x800, rawSize 0x200 and rawAt 0x400, the address 0x1010 gives 0x410, while
        // 0x1300 lies in memory only and does not match.
        if (rva >= virtualAddress && rva - virtualAddress < span && rva - virtualAddress < rawSize)
            return static_cast<size_t>(rawAt) + (rva - virtualAddress);
    }
    return 0;
}

std::string NameAt(const std::string& bytes, size_t at)
{
    // Offset 0 is how FileOffsetOf says not found, so it must not be read as the start of the
    // file.
    if (at == 0 || at >= bytes.size())
        return "";
    size_t end = bytes.find('\0', at);
    if (end == std::string::npos || end - at > kLongestExportName)
        return "";
    return bytes.substr(at, end - at);
}

}  // namespace

uint16_t ModuleImageMachine(const std::string& bytes)
{
    // These 64 bytes hold the header offset, and they also keep the size minus 6 below from
    // wrapping round.
    if (bytes.size() < kHeaderOffsetAt + 4 || bytes.compare(0, 2, "MZ") != 0)
        return 0;
    size_t header = ReadLittleEndian(bytes, kHeaderOffsetAt, 4);
    // The signature's length is given as 4 because a plain literal would stop at its first NUL and
    // never equal four bytes.
    if (header > bytes.size() - 6 || bytes.compare(header, 4, std::string("PE\0\0", 4)) != 0)
        return 0;
    return static_cast<uint16_t>(ReadLittleEndian(bytes, header + 4, 2));
}

std::string GaugeModuleImageProblem(const std::string& bytes)
{
    if (bytes.size() < kHeaderOffsetAt + 4 || bytes.compare(0, 2, "MZ") != 0)
        return "it is not a Windows program file";
    size_t header = ReadLittleEndian(bytes, kHeaderOffsetAt, 4);
    // Signature, machine (2 bytes), then characteristics 18 bytes in.
    if (header > bytes.size() || bytes.size() - header < 24 || bytes.compare(header, 4, std::string("PE\0\0", 4)) != 0)
        return "it is not a Windows program file";
    if (ReadLittleEndian(bytes, header + 4, 2) != ModuleMachineI386)
        return "it is not built for 32-bit x86, which the simulator's process is";
    if ((ReadLittleEndian(bytes, header + 22, 2) & kCharacteristicDll) == 0)
        return "it is a program, not a library";
    return "";
}

std::vector<std::string> ModuleImageExports(const std::string& bytes)
{
    std::vector<std::string> names;
    if (ModuleImageMachine(bytes) != ModuleMachineI386)
        return names;
    size_t header = ReadLittleEndian(bytes, kHeaderOffsetAt, 4);
    if (!Fits(bytes, header, kFileHeaderSize))
        return names;
    size_t optional = header + kFileHeaderSize;
    size_t optionalSize = ReadLittleEndian(bytes, header + kOptionalHeaderSizeAt, 2);
    size_t count = ReadLittleEndian(bytes, header + kSectionCountAt, 2);
    // The directory entry is 8 bytes at 96, so 104 bytes must be there both in the file and by the
    // header's own size field. The magic keeps out PE32+, whose directories start elsewhere.
    if (!Fits(bytes, optional, kExportDirectoryAt + 8) || optionalSize < kExportDirectoryAt + 8 ||
        ReadLittleEndian(bytes, optional, 2) != kPe32Magic)
        return names;
    uint32_t exportRva = ReadLittleEndian(bytes, optional + kExportDirectoryAt, 4);
    // The section table follows the optional header's declared size, which can be more than the
    // part read here.
    size_t sections = optional + optionalSize;
    size_t directory = exportRva == 0 ? 0 : FileOffsetOf(bytes, sections, count, exportRva);
    if (directory == 0 || !Fits(bytes, directory, 40))
        return names;
    size_t nameCount = ReadLittleEndian(bytes, directory + 24, 4);
    size_t nameTable = FileOffsetOf(bytes, sections, count, ReadLittleEndian(bytes, directory + 32, 4));
    // The count is limited before it is multiplied by 4, the size of one table entry.
    if (nameTable == 0 || nameCount > kMostExportNames || !Fits(bytes, nameTable, nameCount * 4))
        return names;
    for (size_t index = 0; index < nameCount; ++index) {
        // An entry holds the address of a name, not the name itself, so it takes a second lookup.
        uint32_t nameRva = ReadLittleEndian(bytes, nameTable + index * 4, 4);
        std::string name = NameAt(bytes, FileOffsetOf(bytes, sections, count, nameRva));
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

std::string GaugeModuleRecordsProblem(const std::string& bytes)
{
    for (const std::string& name : ModuleImageExports(bytes))
        if (name == "Linkage")
            return "";
    return "it exports no Linkage, the record the simulator reads first: it is no gauge module";
}
