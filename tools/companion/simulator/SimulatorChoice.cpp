/*
 * Chooses one simulator folder from the candidates a search gathered, and words the choice or the
 * refusal. A running simulator comes before a remembered one, and either settles the matter
 * whatever else was found. Otherwise a single candidate is taken, and none or several are refused.
 * Each candidate carries its source, which decides its rank and is shown to the pilot.
 */
#include "tools/companion/simulator/SimulatorChoice.h"

#include "tools/companion/simulator/ShadowCopy.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

const char* SourceText(SimulatorSource source)
{
    switch (source) {
    case SimulatorGiven:
        return "given";
    case SimulatorRunning:
        return "a running simulator has Kestrune.gau loaded from there";
    case SimulatorRemembered:
        return "remembered from last time";
    case SimulatorFound:
        break;
    }
    return "found";
}

// Points into the search's own list, so it holds only while that list is unchanged; null when no
// candidate has the source.
const SimulatorCandidate* FirstOf(const SimulatorSearch& search, SimulatorSource source)
{
    for (const SimulatorCandidate& candidate : search.Candidates)
        if (candidate.Source == source)
            return &candidate;
    return nullptr;
}

std::string LookedText(const std::vector<std::wstring>& looked)
{
    std::string text;
    for (const std::wstring& folder : looked)
        text += (text.empty() ? "" : ", ") + WideToUtf8(folder);
    return text.empty() ? "nowhere" : text;
}

SimulatorChoice Chosen(const SimulatorCandidate& candidate)
{
    SimulatorChoice choice = {{}, candidate.Folder, candidate.Source};
    choice.Result.Add(MessageResult, SimulatorLine(candidate.Folder, candidate.Source));
    return choice;
}

}  // namespace

// Equal length together with containment means the same folder, ignoring ASCII case. The first
// entry keeps its source, so callers must add the stronger sources first: a folder added as found
// would hide that it is running.
void AddSimulatorCandidate(SimulatorSearch* search, const std::wstring& folder, SimulatorSource source)
{
    for (const SimulatorCandidate& candidate : search->Candidates)
        if (candidate.Folder.size() == folder.size() && IsInFolder(candidate.Folder, folder))
            return;
    search->Candidates.push_back({folder, source});
}

SimulatorChoice ChooseSimulator(const SimulatorSearch& search, CompanionFace face)
{
    // With several simulators running, the first one added is taken without asking.
    for (SimulatorSource source : {SimulatorRunning, SimulatorRemembered})
        if (const SimulatorCandidate* candidate = FirstOf(search, source))
            return Chosen(*candidate);
    SimulatorChoice choice = {{}, L"", SimulatorFound};
    // Said only when neither source above settled the choice. The warning goes with each of the
    // outcomes below, so the pilot learns why the folder used last time was passed over.
    if (!search.RememberedGone.empty())
        choice.Result.Add(MessageWarning, "the simulator folder remembered from last time, " +
                                              WideToUtf8(search.RememberedGone) +
                                              ", is no simulator folder any more");
    if (search.Candidates.size() == 1) {
        SimulatorChoice only = Chosen(search.Candidates[0]);
        // Put in front, so that the warning is read before the line naming the simulator taken.
        only.Result.Messages.insert(only.Result.Messages.begin(), choice.Result.Messages.begin(),
                                    choice.Result.Messages.end());
        return only;
    }
    if (search.Candidates.empty()) {
        choice.Result.Refuse("found no simulator folder (one that holds Gauges and Aircraft or "
                             "SimObjects\\Airplanes beside a program file) in " + LookedText(search.Looked) +
                             ": " + FaceActionText(ActionGiveSimulatorFolder, face));
        return choice;
    }
    choice.Result.Refuse("found " + std::to_string(search.Candidates.size()) +
                         " simulator folders: " + FaceActionText(ActionChooseSimulator, face));
    // The folders follow the refusal as further lines, numbered from 1.
    for (const std::string& line : SimulatorListLines(search))
        choice.Result.Add(MessageRefusal, line);
    return choice;
}

std::string SimulatorLine(const std::wstring& folder, SimulatorSource source)
{
    return "simulator: " + SimulatorChoiceText(folder, source);
}

std::string SimulatorChoiceText(const std::wstring& folder, SimulatorSource source)
{
    return WideToUtf8(folder) + " (" + SourceText(source) + ")";
}

std::vector<std::string> SimulatorListLines(const SimulatorSearch& search)
{
    std::vector<std::string> lines;
    for (size_t index = 0; index < search.Candidates.size(); ++index) {
        const SimulatorCandidate& candidate = search.Candidates[index];
        // A folder that was merely found gets no note, as that is the ordinary case; a remembered
        // one reads "  2  C:\Sim  (remembered from last time)".
        lines.push_back("  " + std::to_string(index + 1) + "  " + WideToUtf8(candidate.Folder) +
                        (candidate.Source == SimulatorFound ? "" : std::string("  (") + SourceText(candidate.Source) +
                                                                      ")"));
    }
    return lines;
}
