// What to do about a finding. The core decides which action helps; each face
// says it in its own words (the console names its commands and options, the
// window its buttons and fields), and hands the core those words: the core
// knows no face's wording. FaceConsole is in console/ConsoleWording.h,
// FaceWindow in tools/setup/WindowWording.h.
#pragma once

#include <cstddef>
#include <string>

enum FaceAction {
    ActionNone,
    ActionAddMissingEntry,     // the check found no entry for KEY
    ActionRewriteEntry,        // the check found a value the module cannot read
    ActionShareDoctorReport,   // the check met a text it does not know
    ActionGiveSimulatorOrPanel,  // the doctor could not look for the module file
    ActionGivePanel,           // the doctor could not check the panel configuration
    ActionGiveBorrowedPanel,   // the panel configuration borrows another folder's panel
    ActionGiveSimulator,       // the doctor could not check where TSRemote.dll is found
    ActionInstallGauges,       // PATH lacks a gauge line
    ActionRemoveUnusedEntry,   // no frequency reaches the entry KEY
    ActionRewriteBadEntry,     // the doctor found the entry KEY broken
    ActionAddFirstEntry,       // the channel table is empty
    ActionTryLiveKey,          // the live key's last retune failed: show why outside the simulator
    ActionWatchLoadedCopy,     // only another Kestrune.gau (PATH) is loaded
    ActionAddLiveKey,          // the frequency the running gauge sees (KEY) has no entry
    ActionCheckAsTheSimulator,  // the check searched its own folders for TSRemote.dll
    ActionChooseKeyAsWritten,  // KEY exists as written and, dialled, reaches another entry
    ActionGiveSimulatorFolder,  // no simulator folder was found
    ActionChooseSimulator,     // several simulator folders were found
    ActionChooseVariation,     // an aircraft's variations use several panels
    ActionRunAsAdministrator,  // a folder refuses this program's writes for want of rights
    ActionReplaceOtherEntry,   // an add by a dialled frequency met another server's or channel's entry
    ActionGiveLowerPosition,   // the gauges would not show at that place: the core follows with the highest X
    ActionRemoveGaugeLines,    // the panel keeps gauge lines an install could not take back
    ActionGiveCallSign,        // where the call sign for new imported entries was given
    ActionGiveLoginName,       // where the login name for new imported entries was given
    ActionAddNewEntry,         // set met no entry: adding writes one
    ActionImportSharedList,    // a shared list's heading: how its readers import it
    FaceActionCount
};

// One action in a face's words (markdown: commands in backticks); "KEY" or
// "PATH" in it stands for the subject.
struct ActionWords {
    FaceAction Action;
    const char* Text;
};

// A face's words for every action.
struct FaceWords {
    const ActionWords* Words;
    size_t Count;
};

// Whose words the core's texts take: the face passes its own.
typedef const FaceWords* CompanionFace;

// The action in `face`'s words, with the wording's "KEY" or "PATH" replaced by
// `subject` unless that is empty; empty for a face without words for it.
std::string FaceActionText(FaceAction action, CompanionFace face, const std::string& subject = "");
