/*
 * Loads one gauge module, checks its exported records, and connects it to the host's services
 * table. Loading runs in a fixed order: the file, then the Linkage record, then the ImportTable
 * entry, then a walk over the gauge table, and a failure at any step unloads again. The module
 * handle and Linkage address are shared state that the later gauge searches rely on. Reads of the
 * module's records go through the bounded helpers, so the image range has to be set first.
 */
#include "tools/panel-host/PanelHost.h"
#include "tools/panel-host/ModuleImage.h"
#include "tools/panel-host/PanelModule.h"
#include "tools/panel-host/PanelServicesTable.h"
#include "tools/companion/text/LibraryLoad.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// Linkage: module identifier at 0, link version at 20, gauge table from 24, closed by 0.
const uint32_t kModuleIdentifier = 0x13;
const uint32_t kLinkVersion = 0x0800;
const size_t kLinkageIdentifierOffset = 0;
const size_t kLinkageVersionOffset = 20;
const size_t kLinkageGaugeTableOffset = 24;
const size_t kMostGauges = 32;
// ImportTable: entries of a key and a pointer, closed by key 0.
const uint32_t kPanelServicesKey = 0x0F;
const size_t kImportEntrySize = 8;
const size_t kMostImportEntries = 16;
// Gauge header: name at 4.
const size_t kHeaderNameOffset = 4;
const size_t kLongestGaugeName = 64;

HMODULE Module = nullptr;
// Set by ReadLinkage and meaningful only while Module is loaded; unloading puts both back to zero.
uintptr_t Linkage = 0;

bool LoadModuleFile(const std::wstring& path, std::string& error)
{
    Module = LoadLibraryByFullPath(path, &error);
    if (!Module)
        return false;
    // Must come before any record is read, because the field helpers refuse everything while the
    // range is empty.
    SetModuleImage(Module);
    return true;
}

bool ReadLinkage(const std::string& path, std::string& error)
{
    // The export is data, not a function; GetProcAddress serves here just to get its address.
    Linkage = reinterpret_cast<uintptr_t>(GetProcAddress(Module, "Linkage"));
    if (!Linkage) {
        error = path + " exports no Linkage: not a gauge module";
        return false;
    }
    uint32_t identifier = 0, version = 0;
    if (!ReadModuleField(Linkage, kLinkageIdentifierOffset, identifier) ||
        !ReadModuleField(Linkage, kLinkageVersionOffset, version)) {
        error = "Linkage lies outside the module image";
        return false;
    }
    if (identifier != kModuleIdentifier || version != kLinkVersion) {
        error = "Linkage has module identifier " + HexAddress(identifier) + " and link version " +
                HexAddress(version) + ", not 0x13 and 0x0800";
        return false;
    }
    return true;
}

bool FillImportTable(const std::string& path, std::string& error)
{
    auto table = reinterpret_cast<uintptr_t>(GetProcAddress(Module, "ImportTable"));
    if (!table) {
        error = path + " exports no ImportTable";
        return false;
    }
    // Entry i has its key at 8 * i and its pointer 4 bytes later, so entry 2 uses offsets 16 and
    // 20. Key 0, the end of the image or 16 entries stop the search.
    for (size_t i = 0; i < kMostImportEntries; ++i) {
        uint32_t key = 0;
        if (!ReadModuleField(table, i * kImportEntrySize, key))
            break;
        if (key == 0)
            break;
        if (key == kPanelServicesKey) {
            // The pointer field is 32 bits wide, so it can hold the whole table address only in a
            // 32-bit process.
            auto services = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(PanelServicesTableAddress()));
            return WriteModuleField(table, i * kImportEntrySize + 4, services);
        }
    }
    error = "ImportTable has no entry with key 0x0F for the panel services";
    return false;
}

// The gauge table's headers, in order; false on an entry outside the image.
bool GaugeHeaders(std::vector<uintptr_t>& headers, std::string& error)
{
    headers.clear();
    // The closing 0 must be among the 32 entries read, so a table can name at most 31 gauges.
    // Reaching the limit is an error, not a shortened list.
    for (size_t i = 0; i < kMostGauges; ++i) {
        uint32_t header = 0;
        if (!ReadModuleField(Linkage, kLinkageGaugeTableOffset + 4 * i, header)) {
            error = "the gauge table runs off the module image";
            return false;
        }
        if (header == 0)
            return true;
        // Offset 4 plus 4 bytes covers the header as far as its name pointer, which GaugeNameOf
        // reads next.
        if (!InsideModuleImage(header, kHeaderNameOffset + 4)) {
            error = "gauge table entry " + std::to_string(i) + " points outside the module: " + HexAddress(header);
            return false;
        }
        headers.push_back(header);
    }
    error = "the gauge table has no end within " + std::to_string(kMostGauges) + " entries";
    return false;
}

// Gives a placeholder instead of failing, so one bad name does not hide the other gauges from
// lists and messages.
std::string GaugeNameOf(uintptr_t header)
{
    uint32_t nameAddress = 0;
    std::string name;
    if (!ReadModuleField(header, kHeaderNameOffset, nameAddress) ||
        !ReadModuleText(nameAddress, kLongestGaugeName, name))
        return "(unreadable name)";
    return name;
}

}  // namespace

bool LoadPanelModule(const std::wstring& path, std::string& error)
{
    // The old module goes before the new path is tried, so a failed load leaves nothing loaded.
    UnloadPanelModule();
    std::string shown = WideToUtf8(path);
    std::vector<uintptr_t> headers;
    // The order matters: Linkage is looked up in the loaded module, and the gauge table is found
    // through Linkage. The headers are collected only to prove the table is readable, and are then
    // dropped.
    if (LoadModuleFile(path, error) && ReadLinkage(shown, error) && FillImportTable(shown, error) &&
        GaugeHeaders(headers, error))
        return true;
    UnloadPanelModule();
    return false;
}

bool LoadPanelModule(const char* path, std::string& error)
{
    return LoadPanelModule(AnsiToWide(AnsiText(path)), error);
}

void UnloadPanelModule()
{
    if (Module)
        FreeLibrary(Module);
    Module = nullptr;
    Linkage = 0;
    SetModuleImage(nullptr);
    // Variables are forgotten too. As every load begins with an unload, values have to be set
    // after LoadPanelModule, not before it.
    ResetPanelServices();
}

HMODULE PanelModuleHandle()
{
    return Module;
}

std::vector<std::string> PanelGaugeNames()
{
    std::vector<std::string> names;
    std::vector<uintptr_t> headers;
    std::string error;
    // With no module or an unreadable gauge table the result is an empty list, and the reason is
    // dropped.
    if (Module && GaugeHeaders(headers, error))
        for (uintptr_t header : headers)
            names.push_back(GaugeNameOf(header));
    return names;
}

bool FindGaugeHeader(const char* gaugeName, uintptr_t& header, std::string& error)
{
    if (!Module) {
        error = "no gauge module is loaded";
        return false;
    }
    std::vector<uintptr_t> headers;
    if (!GaugeHeaders(headers, error))
        return false;
    std::string known;
    for (uintptr_t candidate : headers) {
        std::string name = GaugeNameOf(candidate);
        // The match is exact, including case, and the first gauge with the name wins. The output
        // header is left untouched when none matches.
        if (name == gaugeName) {
            header = candidate;
            return true;
        }
        known += (known.empty() ? "" : ", ") + name;
    }
    error = std::string("no gauge named \"") + gaugeName + "\" in the module (it has: " + known + ")";
    return false;
}
