// Panel configurations of any bytes: reading never fails unexplained, the lines
// cover the file exactly, an install only inserts, in the file's own line end
// when it has only one kind, and gives a file that reads as having both
// gauges, and taking them out again gives back every byte of the original.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/FuzzCheck.h"
#include "tools/companion/panel-config/PanelConfigEdit.h"

namespace {

void CheckLinesCoverTheFile(const PanelConfig& config)
{
    size_t at = config.Lines.empty() ? config.Bytes.size() : config.Lines.front().Begin;
    for (const PanelLine& line : config.Lines) {
        Require(line.Begin == at && line.Begin <= line.ContentEnd && line.ContentEnd <= line.End);
        at = line.End;
    }
    Require(at == config.Bytes.size());
}

// The one kind of line end the file uses, or "" when it has none or several.
std::string OnlyLineEnd(const PanelConfig& config)
{
    std::string only;
    for (const PanelLine& line : config.Lines) {
        std::string end = config.Bytes.substr(line.ContentEnd, line.End - line.ContentEnd);
        if (end.empty() || end == only)
            continue;
        if (!only.empty())
            return "";
        only = end;
    }
    return only;
}

// The new bytes are the old ones with one run put in: what follows the first
// difference is the old rest, shifted.
void CheckOnlyInserted(const std::string& before, const std::string& after)
{
    size_t added = after.size() - before.size();
    size_t same = 0;
    while (same < before.size() && before[same] == after[same])
        ++same;
    Require(after.compare(same + added, std::string::npos, before, same, std::string::npos) == 0);
}

PanelConfig Reread(const std::string& bytes)
{
    PanelConfig config;
    Require(ReadPanelConfig(L"panel.cfg", bytes, nullptr, &config).empty());
    CheckLinesCoverTheFile(config);
    return config;
}

void CheckInstall(const PanelConfig& config, const GaugePlacement& placement, bool hadKestrune)
{
    PanelEditPlan plan = PlanGaugeInstall(config, placement);
    Require(!plan.Message.empty());
    if (plan.Status != PanelPlanChanges) {
        Require(plan.NewBytes.empty());
        return;
    }
    Require(plan.NewBytes.size() > config.Bytes.size() && !plan.Lines.empty());
    CheckOnlyInserted(config.Bytes, plan.NewBytes);
    PanelConfig installed = Reread(plan.NewBytes);
    const std::string lineEnd = OnlyLineEnd(config);
    if (!lineEnd.empty())
        Require(OnlyLineEnd(installed) == lineEnd);
    Require(PlanGaugeInstall(installed, placement).Status == PanelPlanNothingToDo);
    PanelEditPlan removal = PlanGaugeRemoval(installed);
    Require(removal.Status == PanelPlanChanges);
    if (!hadKestrune)
        Require(removal.NewBytes == config.Bytes);
    // With the original known, whatever Kestrune lines it held stay.
    Require(PlanGaugeRemoval(installed, &config).NewBytes == config.Bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    PanelConfig config;
    if (!ReadPanelConfig(L"panel.cfg", bytes, nullptr, &config).empty())
        return 0;
    CheckLinesCoverTheFile(config);
    for (size_t line = 0; line < config.Lines.size(); ++line)
        PanelLineText(config, line);
    ListPanelSections(config);

    PanelEditPlan removal = PlanGaugeRemoval(config);
    bool hadKestrune = removal.Status == PanelPlanChanges;
    if (hadKestrune)
        Require(PlanGaugeRemoval(Reread(removal.NewBytes)).Status == PanelPlanNothingToDo);

    CheckInstall(config, DefaultPlacement(), hadKestrune);
    for (const PanelSection& section : config.Sections)
        if (IsGaugeSection(section.Name)) {
            CheckInstall(config, {section.Name, true, 7, 9}, hadKestrune);
            break;
        }
    return 0;
}
