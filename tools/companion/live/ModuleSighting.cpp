/*
 * Sorts a list of holders into three cases and words them as lines for a face. One match with the
 * file asked about decides the case, whatever other copies are loaded. The main holder follows the
 * same preference, so in the other-copy case it is the first copy found.
 */
#include "tools/companion/live/ModuleSighting.h"

#include "tools/companion/text/TextEncoding.h"

namespace {

// Lower case, since ParentFolderName returns its result so; a capital here would never match.
const wchar_t* const kPanelFolderName = L"panel";
const wchar_t* const kGaugesFolderName = L"gauges";

std::string Shown(const std::wstring& path)
{
    return WideToUtf8(path);
}

std::wstring LowerAscii(std::wstring text)
{
    // Changes A to Z only, which needs no locale; other letters keep their case.
    for (wchar_t& character : text)
        if (character >= L'A' && character <= L'Z')
            character = static_cast<wchar_t>(character - L'A' + L'a');
    return text;
}

std::wstring ParentFolderName(const std::wstring& path)
{
    size_t end = path.find_last_of(L"\\/");
    // There is no folder before the name; with end at 0, end - 1 below would wrap round.
    if (end == std::wstring::npos || end == 0)
        return L"";
    size_t begin = path.find_last_of(L"\\/", end - 1);
    // For C:\Sim\Gauges\Kestrune.gau, end is 13 and begin becomes 7, so the six characters give
    // "gauges". Without an earlier separator the folder name starts at 0.
    begin = begin == std::wstring::npos ? 0 : begin + 1;
    return LowerAscii(path.substr(begin, end - begin));
}

std::string ProcessName(const ModuleHolder& holder)
{
    return Shown(holder.ProgramPath) + " (process " + std::to_string(holder.ProcessId) + ")";
}

}  // namespace

SightingCase SightingCaseOf(const ModuleSighting& sighting)
{
    if (sighting.Holders.empty())
        return SightingNone;
    for (const ModuleHolder& holder : sighting.Holders)
        if (holder.SameFile)
            return SightingLoaded;
    return SightingOtherCopy;
}

// The pointer goes into sighting.Holders, so it holds only while that vector lives unchanged.
const ModuleHolder* MainHolder(const ModuleSighting& sighting)
{
    for (const ModuleHolder& holder : sighting.Holders)
        if (holder.SameFile)
            return &holder;
    return sighting.Holders.empty() ? nullptr : &sighting.Holders.front();
}

std::string WhereCopyLies(const std::wstring& modulePath)
{
    std::wstring folder = ParentFolderName(modulePath);
    if (folder == kPanelFolderName)
        return "an aircraft's panel folder, which the simulator searches first";
    if (folder == kGaugesFolderName)
        return "a Gauges folder";
    return "";
}

std::vector<std::string> SightingLines(const ModuleSighting& sighting, CompanionFace face, bool followsCopy)
{
    std::vector<std::string> lines;
    SightingCase sightingCase = SightingCaseOf(sighting);
    if (sightingCase == SightingNone) {
        lines.push_back("no process has any Kestrune.gau loaded: the simulator is not running, or its panel has no "
                        "Kestrune gauge");
        return lines;
    }
    if (sightingCase == SightingOtherCopy)
        lines.push_back("no process has " + Shown(sighting.AskedPath) + " loaded, but another Kestrune.gau is: "
                        "the block is shared only among processes that load the same file");
    for (const ModuleHolder& holder : sighting.Holders) {
        if (holder.SameFile) {
            lines.push_back(ProcessName(holder) + " has " + Shown(holder.ModulePath) + " loaded");
            continue;
        }
        std::string where = WhereCopyLies(holder.ModulePath);
        lines.push_back(ProcessName(holder) + " has another Kestrune.gau loaded: " + Shown(holder.ModulePath) +
                        (where.empty() ? "" : ", in " + where));
    }
    // MainHolder cannot be null here: the other-copy case needs at least one holder.
    if (sightingCase == SightingOtherCopy && !followsCopy)
        lines.push_back(FaceActionText(ActionWatchLoadedCopy, face, Shown(MainHolder(sighting)->ModulePath)));
    return lines;
}
