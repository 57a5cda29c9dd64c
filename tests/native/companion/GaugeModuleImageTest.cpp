// Whether a file can be the gauge module, read from its headers.
#include <gtest/gtest.h>

#include "tools/companion/panel-config/GaugeModuleImage.h"

namespace {

// The smallest headers that say "32-bit x86 library": MZ, e_lfanew, PE, machine, characteristics.
std::string Image(unsigned machine, unsigned characteristics)
{
    std::string bytes(0x40 + 24, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = 0x40;
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    bytes[0x44] = static_cast<char>(machine & 0xFF);
    bytes[0x45] = static_cast<char>(machine >> 8);
    bytes[0x56] = static_cast<char>(characteristics & 0xFF);
    bytes[0x57] = static_cast<char>(characteristics >> 8);
    return bytes;
}

TEST(GaugeModuleImage, OnlyA32BitLibrary)
{
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Problem;  // a part of it; null when the bytes will do
    } cases[] = {
        {"32-bit library", Image(0x14C, 0x2102), nullptr},
        {"64-bit library", Image(0x8664, 0x2022), "32-bit"},
        {"32-bit program", Image(0x14C, 0x0102), "not a library"},
        {"text", "[not a module]\r\n", "not a Windows program file"},
        {"header past the end", Image(0x14C, 0x2102).substr(0, 0x50), "not a Windows program file"},
        {"empty", "", "not a Windows program file"},
    };
    for (const Case& c : cases) {
        std::string problem = GaugeModuleImageProblem(c.Bytes);
        if (!c.Problem)
            EXPECT_EQ(problem, "") << c.Name;
        else
            EXPECT_NE(problem.find(c.Problem), std::string::npos) << c.Name << ": " << problem;
    }
}

// The doctor's reading: the machine alone, whatever the characteristics.
TEST(GaugeModuleImage, MachineOfAnyModule)
{
    EXPECT_EQ(ModuleImageMachine(Image(0x14C, 0x0102)), ModuleMachineI386);
    EXPECT_EQ(ModuleImageMachine(Image(0x8664, 0x2022)), 0x8664);
    EXPECT_EQ(ModuleImageMachine("[not a module]\r\n"), 0);
    EXPECT_EQ(ModuleImageMachine(Image(0x14C, 0x2102).substr(0, 0x44)), 0);  // PE, then nothing
    EXPECT_EQ(ModuleImageMachine(""), 0);
}

}  // namespace
