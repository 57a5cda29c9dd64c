// aircraft.cfg and [Window Titles] of any bytes: every variation has a title
// that finds it again and the panel folder its panel= names; a break in the
// window titles is reported only with windows after it; a shadow copy path
// keeps the real path after its drive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/companion/simulator/AircraftVariations.h"
#include "tools/companion/simulator/ShadowCopy.h"
#include "tools/companion/simulator/WindowTitles.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckVariations(const PanelConfig& config)
{
    std::vector<AircraftVariation> variations = ReadAircraftVariations(config);
    for (const AircraftVariation& variation : variations) {
        Require(!variation.Title.empty() && variation.PanelFolder == PanelFolderName(variation.Panel));
        Require(IsPanelFolderName(variation.PanelFolder) || variation.Panel.empty());
        int found = FindVariation(variations, variation.Title);
        Require(found >= 0 && SameAsciiName(variations[static_cast<size_t>(found)].Title, variation.Title));
    }
}

void CheckWindowTitles(const PanelConfig& config)
{
    WindowTitleGap gap = FindWindowTitleGap(config);
    Require((gap.Missing < 0) == gap.NotCreated.empty());
    for (const std::string& window : gap.NotCreated)
        Require(window > WindowKey(gap.Missing));
}

void CheckShadowPath(const uint8_t* data, size_t size)
{
    std::wstring path = L"C:\\Program Files\\";
    for (size_t i = 0; i < size && i < 64; ++i)
        path += static_cast<wchar_t>(data[i]);
    std::wstring shadow = ShadowCopyPath(path, L"C:\\Users\\P\\AppData\\Local", {L"C:\\Program Files"});
    Require(shadow.empty() || shadow == L"C:\\Users\\P\\AppData\\Local\\VirtualStore" + path.substr(2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    PanelConfig config;
    ReadPanelConfig(L"C:\\Sim\\Aircraft\\Fuzz\\aircraft.cfg", bytes, nullptr, &config);
    CheckVariations(config);
    CheckWindowTitles(config);
    CheckShadowPath(data, size);
    return 0;
}
