// What to do about a finding, as each face says it. The core decides which
// action helps; the console names its commands and options, the window its
// buttons and fields. Each action's two wordings are written here only.
#pragma once

#include <string>

enum CompanionFace { FaceConsole, FaceWindow };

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
    FaceActionCount
};

// The action in `face`'s words (markdown: commands in backticks), with the
// wording's "KEY" or "PATH" replaced by `subject` unless that is empty.
std::string FaceActionText(FaceAction action, CompanionFace face, const std::string& subject = "");
