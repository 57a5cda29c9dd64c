// The panel configuration on disk: read it, plan a change, and write the new
// file whole so that it replaces the old one, after one backup of the
// original that no later change overwrites. Messages are UTF-8 lines.
#pragma once

#include <string>
#include <vector>

#include "tools/companion/panel-config/PanelConfigEdit.h"

enum PanelFileStatus {
    PanelFileChanged,
    PanelFileUnchanged,  // nothing to do: the gauges are there, or no line names Kestrune!
    PanelFileRefused,    // not a panel configuration, or the plan refused; nothing written
    PanelFileFailed,     // could not read, back up or write; the file is as it was
};

struct PanelFileResult {
    PanelFileStatus Status;
    std::vector<std::string> Messages;
    PanelEditPlan Plan;  // what was planned, when the file could be read
};

// panel.cfg -> panel.cfg.kestrune-backup
std::wstring PanelBackupPath(const std::wstring& panelPath);

// Reads and parses the file, its path made full for the messages. False, with
// *refusal saying why, when it cannot be read or is not a panel configuration.
bool ReadPanelFile(const std::wstring& path, PanelConfig* config, PanelFileResult* refusal);

// What an install or a removal would do, writing nothing (a window shows it).
PanelFileResult PreviewGaugeInstall(const std::wstring& path, const GaugePlacement& placement);
PanelFileResult PreviewGaugeRemoval(const std::wstring& path);

// Carries out a plan made from config: the backup when there is none yet, then the new file.
PanelFileResult ApplyPanelPlan(const PanelConfig& config, const PanelEditPlan& plan);

// Read, plan and apply in one.
PanelFileResult InstallGaugesInPanel(const std::wstring& path, const GaugePlacement& placement);
PanelFileResult RemoveGaugesFromPanel(const std::wstring& path);
