/*
 * Maps each suggested action to the phrase that tells the user which control of the setup windows
 * to use. The phrases sit in one table, kWindow pairs that table with its length, and FaceWindow
 * hands out a pointer to the pair. Most phrases begin in lower case and none ends with a full
 * stop, so they read as part of a longer sentence. KEY, PATH and X stand in capitals where a
 * particular value belongs. The control labels are quoted as plain text, so a control renamed in a
 * window must be renamed here by hand.
 */
#include "tools/setup/WindowWording.h"

#include <iterator>

namespace {

// Names the controls of Kestrune Setup as they are labelled.
const ActionWords kWindowWords[] = {
    {ActionNone, ""},
    {ActionAddMissingEntry, "add it: click Add... in the Kestrune Setup window and give KEY as its Frequency or key"},
    {ActionRewriteEntry,
     "write the entry again: select KEY in the Kestrune Setup window, click Edit... and then OK, which refuses "
     "what the module cannot read"},
    {ActionShareDoctorReport,
     "paste the Doctor's report into a help request (Doctor... in the Kestrune Setup window, then Copy)"},
    {ActionGiveSimulatorOrPanel,
     "choose the Simulator folder or the Panel configuration above, then click Check again"},
    {ActionGivePanel, "choose the Panel configuration above, then click Check again"},
    {ActionGiveBorrowedPanel,
     "choose the panel.cfg of that folder as the Panel configuration, then click Check again"},
    {ActionGiveSimulator, "choose the Simulator folder above, then click Check again"},
    {ActionInstallGauges,
     "add it: click Install... in the Kestrune Setup window, choose PATH and click Add the gauges"},
    {ActionRemoveUnusedEntry, "remove it (select KEY in the Kestrune Setup window and click Remove)"},
    {ActionRewriteBadEntry, "write it again: select KEY in the Kestrune Setup window, click Edit... and then OK"},
    {ActionAddFirstEntry, "add one with Add... in the Kestrune Setup window"},
    {ActionTryLiveKey, "Try for KEY shows it here"},
    {ActionWatchLoadedCopy, "the Live window shows PATH instead"},
    {ActionAddLiveKey, "add it: click Add this frequency... in the Live window, which fills in KEY"},
    {ActionCheckAsTheSimulator,
     "the Doctor (Doctor... in the Kestrune Setup window) tells which TSRemote.dll the simulator finds"},
    {ActionChooseKeyAsWritten, "select the entry you mean, KEY or the other, in the Kestrune Setup window's list"},
    {ActionGiveSimulatorFolder, "choose the simulator's folder with Browse..."},
    {ActionChooseSimulator, "choose one in the Simulator list (it is remembered for next time)"},
    {ActionChooseVariation, "choose the variation in the Aircraft list"},
    {ActionRunAsAdministrator,
     "click Install as administrator, which runs only the installer with an administrator's rights"},
    {ActionReplaceOtherEntry, "click OK and answer Yes when Kestrune Setup asks to replace its values"},
    {ActionGiveLowerPosition, "give the Position X,Y in the Install window with X at most"},
    {ActionRemoveGaugeLines, "Remove the gauges in the Install window takes them out"},
    {ActionGiveCallSign, "the call sign beside Import keeps"},
    {ActionGiveLoginName, "the login beside Import keeps"},
    {ActionAddNewEntry, "Add... in the Kestrune Setup window writes a new entry"},
    {ActionImportSharedList,
     "Import it with Import... in the Kestrune Setup window, Import keeps checked and your call sign beside it"},
};

// The length is taken from the table itself, so a new row needs no count changed elsewhere.
const FaceWords kWindow = {kWindowWords, std::size(kWindowWords)};

}  // namespace

// A const object at namespace scope is private to its source file unless it was declared extern
// first. The included header does that, and without it other files could not link to this name.
// The pointer stays valid because kWindow has static storage.
const CompanionFace FaceWindow = &kWindow;
