// The install both faces call: Kestrune's two gauges into a panel
// configuration and, when a Gauges folder is given, Kestrune.gau into it.
#pragma once

#include <string>

#include "tools/companion/outcome/Outcome.h"
#include "tools/companion/panel-config/ModuleCopy.h"
#include "tools/companion/panel-config/PanelConfigEdit.h"

// The install's steps, in their order. Each message of its outcome has as its
// field the step that said it, so a face can tell what was written.
enum GaugeInstallStep {
    InstallCheckModule,  // the module and the folder can be used: nothing is written otherwise
    InstallPlanPanel,    // the panel configuration read and its change planned
    InstallWritePanel,   // the backup and the new file written, or why not
    InstallCopyModule,   // Kestrune.gau copied into the Gauges folder
};

// A preview or a copy of the module into a Gauges folder (ModuleCopy.h).
typedef Outcome (*ModuleCopyStep)(const std::wstring& modulePath, const std::wstring& gaugesFolder);

struct GaugeInstallRequest {
    std::wstring PanelPath;
    GaugePlacement Placement;
    bool CopiesModule;          // else the module and the folder are not looked at
    std::wstring ModulePath;    // the Kestrune.gau to copy
    std::wstring GaugesFolder;
    // How the module is previewed and copied: a face that can see running
    // processes gives the live room's, which refuse to replace a loaded module.
    ModuleCopyStep PreviewCopy = PreviewModuleCopy;
    ModuleCopyStep Copy = CopyModuleToGauges;
};

// Each step only after the one before it succeeded. Every file it will write
// (the panel, its backup, the module's place) is checked writable before the
// first write; when the module copy fails after the panel was written, the
// panel is put back as it was, and the outcome says what is so.
Outcome InstallGauges(const GaugeInstallRequest& request);

// What the steps from first to last of an install said: their messages, and
// the install's status when it stopped at one of them, else Done.
Outcome StepsOutcome(const Outcome& install, GaugeInstallStep first, GaugeInstallStep last);
