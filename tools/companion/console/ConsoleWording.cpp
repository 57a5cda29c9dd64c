/*
 * Supplies the console programs' phrase for each action that a message can recommend. The core
 * names an action by its constant, and the table here pairs that constant with a command or option
 * to type. FaceConsole is the one name the rest of the program uses; it points to the table and
 * its length.
 */
#include "tools/companion/console/ConsoleWording.h"

#include <iterator>

namespace {

// Doctor.cpp joins these phrases to its sentences after ": " or "; ", so most start in lower case
// and have no full stop. It passes a key along with ActionRemoveUnusedEntry and a path with
// ActionInstallGauges, whose phrases hold KEY and PATH in capitals.
const ActionWords kConsoleWords[] = {
    {ActionNone, ""},
    {ActionAddMissingEntry, "add it: `kestrune-channels add KEY ...`"},
    {ActionRewriteEntry,
     "write the entry again with `kestrune-channels add KEY ...`, which refuses what the module cannot read"},
    {ActionShareDoctorReport, "paste the output of `kestrune-channels doctor` into a help request"},
    {ActionGiveSimulatorOrPanel, "give --simulator DIR or --panel PANEL_CFG"},
    {ActionGivePanel, "give --panel PANEL_CFG"},
    {ActionGiveBorrowedPanel, "give --panel the panel.cfg of that folder"},
    {ActionGiveSimulator, "give --simulator DIR"},
    {ActionInstallGauges, "add it with kestrune-install PATH"},
    {ActionRemoveUnusedEntry, "remove it (kestrune-channels remove --exact KEY)"},
    {ActionRewriteBadEntry, "write it again with kestrune-channels add KEY"},
    {ActionAddFirstEntry, "add one with kestrune-channels add"},
    {ActionTryLiveKey, "kestrune-channels check KEY shows it here"},
    {ActionWatchLoadedCopy, "watch that one with kestrune-channels watch --module \"PATH\""},
    {ActionAddLiveKey, "add it: kestrune-channels add KEY ..."},
    {ActionCheckAsTheSimulator,
     "give --simulator DIR, the simulator's program folder, to load the TSRemote.dll it finds"},
    {ActionChooseKeyAsWritten,
     "give the key with two decimals for that entry, or --exact KEY for the key as written"},
    {ActionGiveSimulatorFolder, "give --simulator DIR, the folder of the simulator's program"},
    {ActionChooseSimulator, "choose one with --simulator DIR (it is remembered for next time)"},
    {ActionChooseVariation, "choose one with --variation TITLE"},
    {ActionRunAsAdministrator,
     "open a Command Prompt as administrator (right-click Command Prompt, Run as administrator) and run the same "
     "kestrune-install command there"},
    {ActionReplaceOtherEntry, "give --replace to replace it"},
    {ActionGiveLowerPosition, "give --at X,Y with X at most"},
    {ActionRemoveGaugeLines, "--remove takes them out"},
    {ActionGiveCallSign, "--callsign"},
    {ActionGiveLoginName, "--login"},
    {ActionAddNewEntry, "add writes a new entry"},
    {ActionImportSharedList, "Import it with: kestrune-channels import --keep-identity --callsign YOURS FILE"},
};

// The length is taken from the array, so a new row needs no second change.
const FaceWords kConsole = {kConsoleWords, std::size(kConsoleWords)};

}  // namespace

// The header's extern declaration gives this constant external linkage; without that include a
// const at namespace scope would be private to this source.
const CompanionFace FaceConsole = &kConsole;
