/*
 * Takes one look at the running processes through a LiveWatch and turns the snapshot into findings
 * for the doctor's report. LookAtLiveModule starts the watch, polls it once and stops it; the
 * helpers append to one DoctorLiveView. With no holder the view comes back empty, and no finding
 * says so.
 */
#include "tools/companion/doctor/DoctorLive.h"

#include <windows.h>

#include "tools/companion/live/LiveWatch.h"
#include "tools/companion/live/ModuleHolders.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

const char* const kLive = "live: ";

std::string Shown(const std::wstring& path)
{
    return WideToUtf8(path);
}

void Add(DoctorLiveView& view, MessageKind level, const std::string& text)
{
    view.Findings.push_back(OutcomeMessage{level, kLive + text});
}

std::string HolderText(const ModuleHolder& holder)
{
    return Shown(holder.ProgramPath) + " (process " + std::to_string(holder.ProcessId) + ") has " +
           Shown(holder.ModulePath) + " loaded";
}

void AddModuleFindings(const ModuleHolder& holder, const std::wstring& checkedModule, DoctorLiveView& view)
{
    // No module file was checked, so there is nothing to compare the loaded one with; the finding
    // names the folder instead.
    if (checkedModule.empty()) {
        Add(view, MessageOk, HolderText(holder) + "; its program folder " + Shown(view.SimulatorFolder) +
                                 " is the simulator's, used for the checks above");
        return;
    }
    if (holder.SameFile) {
        Add(view, MessageOk, HolderText(holder) + ", the module checked above");
        return;
    }
    std::string where = WhereCopyLies(holder.ModulePath);
    Add(view, MessageWarning, HolderText(holder) + (where.empty() ? "" : ", in " + where) + ", not " +
                                  Shown(checkedModule) + ", the module checked above: the simulator uses that one; "
                                  "copy the new one there, or remove it");
}

void AddFolderFinding(const std::wstring& givenSimulator, DoctorLiveView& view)
{
    // A given folder that is the running one under another spelling must not raise a warning, so
    // the files are compared, not the strings.
    if (givenSimulator.empty() || IsSameFile(givenSimulator, view.SimulatorFolder))
        return;
    Add(view, MessageWarning, "the running simulator's program folder is " + Shown(view.SimulatorFolder) + ", not " +
                                  Shown(givenSimulator) + ", the one given");
}

void AddStateFindings(const LiveSnapshot& snapshot, CompanionFace face, DoctorLiveView& view)
{
    // Without a block that was read, the fields are zeros and would pass for an unpowered panel.
    if (!LiveStateKnown(snapshot))
        return;
    Add(view, MessageOk, "the gauge sees " + LiveSummary(snapshot.Fields));
    if (snapshot.Entry.Key.empty())
        return;
    // A key without an entry and an entry that cannot be read are both problems: neither lets the
    // pilot join.
    bool usable = snapshot.Entry.Found && snapshot.Entry.Problem.empty();
    Add(view, usable ? MessageOk : MessageProblem, LiveEntryText(snapshot.Entry, face));
}

}  // namespace

DoctorLiveView LookAtLiveModule(const std::wstring& checkedModule, const std::wstring& givenSimulator,
                                CompanionFace face)
{
    DoctorLiveView view;
    LiveWatch watch;
    // Following the loaded copy lets the state be read even when the simulator holds another file
    // than the checked one.
    StartLiveWatch(checkedModule, true, &watch);
    PollLiveWatch(&watch, GetTickCount(), true);
    const ModuleHolder* holder = MainHolder(watch.Snapshot.Sighting);
    if (!holder)
        return view;
    // Must come before the two calls below, which read the folder from the view.
    view.SimulatorFolder = FolderOf(holder->ProgramPath);
    AddModuleFindings(*holder, checkedModule, view);
    AddFolderFinding(givenSimulator, view);
    AddStateFindings(watch.Snapshot, face, view);
    StopLiveWatch(&watch);
    return view;
}
