// The panel configuration on disk: read it, plan a change, and write the new
// file whole so that it replaces the old one, after one backup of the
// original that no later change overwrites. Each operation's outcome is Done
// (changed), NothingToDo (the gauges are there, or no line names Kestrune!),
// Refused (not a panel configuration, or the plan refused; nothing written)
// or Failed (could not read, back up or write; the file is as it was).
#pragma once

#include <functional>
#include <string>

#include "tools/companion/outcome/Outcome.h"
#include "tools/companion/panel-config/PanelConfigEdit.h"

// panel.cfg -> panel.cfg.kestrune-backup
std::wstring PanelBackupPath(const std::wstring& panelPath);

// Reads and parses the file, its path made full for the messages. Refused or
// Failed, saying why, when it cannot be read or is not a panel configuration.
Outcome ReadPanelFile(const std::wstring& path, PanelConfig* config);

// What an install or a removal would do, writing nothing (a window shows it);
// *plan is what was planned, when the file could be read.
Outcome PreviewGaugeInstall(const std::wstring& path, const GaugePlacement& placement, PanelEditPlan* plan);
Outcome PreviewGaugeRemoval(const std::wstring& path, PanelEditPlan* plan);

// Carries out a plan made from config: the backup when there is none yet, then the new file.
Outcome ApplyPanelPlan(const PanelConfig& config, const PanelEditPlan& plan);

// Makes the plan for a file as it was read.
typedef std::function<PanelEditPlan(const PanelConfig& config)> PanelPlanner;

// Reads the file, plans and carries the plan out, as the file's one writer:
// a second change waits, then plans on what the first one wrote.
Outcome ChangePanelFile(const std::wstring& path, const PanelPlanner& plan);

// Read, plan and apply in one.
Outcome InstallGaugesInPanel(const std::wstring& path, const GaugePlacement& placement);
Outcome RemoveGaugesFromPanel(const std::wstring& path);
