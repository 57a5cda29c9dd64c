#include "tools/companion/outcome/FaceWording.h"

namespace {

struct ActionWording {
    FaceAction Action;
    const char* Console;
    const char* Window;  // names the controls of Kestrune Setup as they are labelled
};

const ActionWording kWordings[] = {
    {ActionNone, "", ""},
    {ActionAddMissingEntry, "add it: `kestrune-channels add KEY ...`",
     "add it: click Add... in the Kestrune Setup window and give KEY as its Frequency or key"},
    {ActionRewriteEntry,
     "write the entry again with `kestrune-channels add KEY ...`, which refuses what the module cannot read",
     "write the entry again: select KEY in the Kestrune Setup window, click Edit... and then OK, which refuses "
     "what the module cannot read"},
    {ActionShareDoctorReport, "paste the output of `kestrune-channels doctor` into a help request",
     "paste the Doctor's report into a help request (Doctor... in the Kestrune Setup window, then Copy)"},
    {ActionGiveSimulatorOrPanel, "give --simulator DIR or --panel PANEL_CFG",
     "choose the Simulator folder or the Panel configuration above, then click Check again"},
    {ActionGivePanel, "give --panel PANEL_CFG", "choose the Panel configuration above, then click Check again"},
    {ActionGiveBorrowedPanel, "give --panel the panel.cfg of that folder",
     "choose the panel.cfg of that folder as the Panel configuration, then click Check again"},
    {ActionGiveSimulator, "give --simulator DIR", "choose the Simulator folder above, then click Check again"},
    {ActionInstallGauges, "add it with kestrune-install PATH",
     "add it: click Install... in the Kestrune Setup window, choose PATH and click Add the gauges"},
    {ActionRemoveUnusedEntry, "remove it (kestrune-channels remove --exact KEY)",
     "remove it (select KEY in the Kestrune Setup window and click Remove)"},
    {ActionRewriteBadEntry, "write it again with kestrune-channels add KEY",
     "write it again: select KEY in the Kestrune Setup window, click Edit... and then OK"},
    {ActionAddFirstEntry, "add one with kestrune-channels add", "add one with Add... in the Kestrune Setup window"},
    {ActionTryLiveKey, "kestrune-channels check KEY shows it here", "Try for KEY shows it here"},
    {ActionWatchLoadedCopy, "watch that one with kestrune-channels watch --module \"PATH\"",
     "the Live window shows PATH instead"},
    {ActionAddLiveKey, "add it: kestrune-channels add KEY ...",
     "add it: click Add this frequency... in the Live window, which fills in KEY"},
    {ActionCheckAsTheSimulator,
     "give --simulator DIR, the simulator's program folder, to load the TSRemote.dll it finds",
     "the Doctor (Doctor... in the Kestrune Setup window) tells which TSRemote.dll the simulator finds"},
    {ActionChooseKeyAsWritten, "give the key with two decimals for that entry, or --exact KEY for the key as written",
     "select the entry you mean, KEY or the other, in the Kestrune Setup window's list"},
    {ActionGiveSimulatorFolder, "give --simulator DIR, the folder of the simulator's program",
     "choose the simulator's folder with Browse..."},
    {ActionChooseSimulator, "choose one with --simulator DIR (it is remembered for next time)",
     "choose one in the Simulator list (it is remembered for next time)"},
    {ActionChooseVariation, "choose one with --variation TITLE", "choose the variation in the Aircraft list"},
    {ActionRunAsAdministrator,
     "open a Command Prompt as administrator (right-click Command Prompt, Run as administrator) and run the same "
     "kestrune-install command there",
     "click Install as administrator, which runs only the installer with an administrator's rights"},
};

const char* const kPlaceholders[] = {"KEY", "PATH"};

std::string Filled(std::string text, const std::string& subject)
{
    if (subject.empty())
        return text;
    for (const char* placeholder : kPlaceholders) {
        size_t at = text.find(placeholder);
        if (at != std::string::npos)
            return text.replace(at, std::string(placeholder).size(), subject);
    }
    return text;
}

}  // namespace

std::string FaceActionText(FaceAction action, CompanionFace face, const std::string& subject)
{
    for (const ActionWording& wording : kWordings)
        if (wording.Action == action)
            return Filled(face == FaceWindow ? wording.Window : wording.Console, subject);
    return "";
}
