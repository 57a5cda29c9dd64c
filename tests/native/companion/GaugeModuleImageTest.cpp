// Whether a file can be the gauge module, read from its headers.
#include <gtest/gtest.h>

#include <vector>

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

void Put(std::string& bytes, size_t at, uint32_t value, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 32-bit library with one section (RVA 0x1000 at file offset 0x200) that
// holds an export directory naming `names`.
std::string LibraryExporting(const std::vector<std::string>& names)
{
    std::string bytes = Image(0x14C, 0x2102);
    bytes.resize(0x200, '\0');
    const size_t optional = 0x40 + 24, sections = optional + 0xE0;
    Put(bytes, 0x40 + 6, 1, 2);         // one section
    Put(bytes, 0x40 + 20, 0xE0, 2);     // the optional header's size
    Put(bytes, optional, 0x010B, 2);    // PE32
    Put(bytes, optional + 96, 0x1000, 4);  // the export directory's RVA
    std::string data(40 + 4 * names.size(), '\0');
    Put(data, 24, static_cast<uint32_t>(names.size()), 4);
    Put(data, 32, 0x1000 + 40, 4);  // the name pointers follow the directory
    for (size_t index = 0; index < names.size(); ++index) {
        Put(data, 40 + 4 * index, static_cast<uint32_t>(0x1000 + data.size()), 4);
        data += names[index] + '\0';
    }
    Put(bytes, sections + 8, static_cast<uint32_t>(data.size()), 4);   // virtual size
    Put(bytes, sections + 12, 0x1000, 4);                               // virtual address
    Put(bytes, sections + 16, static_cast<uint32_t>(data.size()), 4);  // raw size
    Put(bytes, sections + 20, 0x200, 4);                                // raw offset
    return bytes + data;
}

TEST(GaugeModuleImage, ExportNamesAndTheGaugeRecords)
{
    const std::string gauge = LibraryExporting({"ImportTable", "Linkage", "SetKestrune"});
    EXPECT_EQ(ModuleImageExports(gauge), (std::vector<std::string>{"ImportTable", "Linkage", "SetKestrune"}));
    EXPECT_EQ(GaugeModuleRecordsProblem(gauge), "");
    EXPECT_NE(GaugeModuleRecordsProblem(LibraryExporting({"tsrConnect"})).find("exports no Linkage"), std::string::npos);
    EXPECT_TRUE(ModuleImageExports(Image(0x14C, 0x2102)).empty());
    // Cut anywhere, the table yields no name that is not in it.
    for (size_t size = 0; size < gauge.size(); size += 7)
        for (const std::string& name : ModuleImageExports(gauge.substr(0, size)))
            EXPECT_TRUE(name == "ImportTable" || name == "Linkage" || name == "SetKestrune") << size << " " << name;
}

}  // namespace
