#include "tools/companion/panel-config/GaugeModuleImage.h"

#include <cstdint>

const wchar_t* const GaugeModuleFileName = L"Kestrune.gau";
const uint16_t ModuleMachineI386 = 0x014C;

namespace {

const size_t kHeaderOffsetAt = 0x3C;     // e_lfanew in the MS-DOS header
const uint16_t kCharacteristicDll = 0x2000;

uint32_t ReadLittleEndian(const std::string& bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

uint16_t ModuleImageMachine(const std::string& bytes)
{
    if (bytes.size() < kHeaderOffsetAt + 4 || bytes.compare(0, 2, "MZ") != 0)
        return 0;
    size_t header = ReadLittleEndian(bytes, kHeaderOffsetAt, 4);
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
