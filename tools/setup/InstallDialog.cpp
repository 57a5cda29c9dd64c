/*
 * Collects a simulator, a panel file, a section, a position and a Gauges folder, previews the
 * lines an install would add, and installs or removes them. The controls hold the choices and are
 * read afresh for each action. Changes travel through their notifications: a new simulator or
 * aircraft folder refills the aircraft list, a selected variation sets the panel path, and a
 * changed path refills the sections and the preview. Only the simulators found and the aircraft
 * shown are kept beside the controls, because list selections are looked up in them.
 */
#include "tools/setup/InstallDialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "tools/companion/panel-config/GaugeInstall.h"
#include "tools/companion/panel-config/ModuleLocation.h"
#include "tools/companion/live/ModuleInUse.h"
#include "tools/companion/panel-config/PanelConfigFile.h"
#include "tools/companion/simulator/InstallTarget.h"
#include "tools/companion/simulator/SimulatorSearch.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/setup/AdministratorInstall.h"
#include "tools/setup/AircraftList.h"
#include "tools/setup/FileDialogs.h"
#include "tools/setup/DialogText.h"
#include "tools/setup/SetupControls.h"
#include "tools/setup/SetupMessages.h"
#include "tools/setup/WindowWording.h"

namespace {

// The dialog is modal and opened once at a time: what it shows lives here.
SimulatorSearch FoundSimulators;
// What the aircraft list was last filled from. ChooseVariation looks the selection up in it, so
// list and value must change together, as they do in ShowAircraft.
AircraftPanels ShownAircraft;

const wchar_t kPanelFilter[] = L"Panel configuration (panel.cfg)\0panel.cfg\0Configuration files (*.cfg)\0*.cfg\0"
                               L"All files\0*.*\0";

// Every message ends its line, the last one too, so the text suits a multi-line box and more can
// follow on a fresh line.
std::string Lines(const Outcome& outcome)
{
    std::string text;
    for (const OutcomeMessage& message : outcome.Messages)
        text += message.Text + "\r\n";
    return text;
}

// The messages as one text for a message box, a line each.
std::string Joined(const Outcome& outcome)
{
    std::string text;
    for (const OutcomeMessage& message : outcome.Messages)
        text += (text.empty() ? "" : "\n") + message.Text;
    return text;
}

// A Section item shows the window's title after its name: "Window00 (Main Panel)".
const wchar_t kTitleOpening[] = L" (";

// Cuts the item at the first " (": "Window00 (Main Panel)" gives "Window00". An item without a
// title has no such mark, find returns npos and the whole name stays. Empty when nothing is
// selected, as after a panel file that could not be read.
std::string SelectedSection(HWND dialog)
{
    HWND box = GetDlgItem(dialog, IDC_PANEL_SECTION);
    int item = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
    if (item < 0)
        return "";
    // Room for the NUL that CB_GETLBTEXT writes; its return value, the length without it, then
    // trims the string.
    std::wstring name(SendMessageW(box, CB_GETLBTEXTLEN, item, 0) + 1, L'\0');
    name.resize(SendMessageW(box, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(&name[0])));
    return WideToUtf8(name.substr(0, name.find(kTitleOpening)));
}

// The placement the dialog shows; false with the reason when the position is not X,Y.
bool ReadPlacement(HWND dialog, GaugePlacement* placement, std::string* problem)
{
    *placement = DefaultPlacement();
    placement->Face = FaceWindow;
    std::string section = SelectedSection(dialog);
    // With no section selected, the one from DefaultPlacement stays.
    if (!section.empty())
        placement->Section = section;
    std::string position = WideToUtf8(ControlText(dialog, IDC_PANEL_POSITION));
    // An empty box is no error: X, Y and PositionGiven keep what DefaultPlacement gave them.
    if (position.empty())
        return true;
    *problem = ParseGaugePosition(position, &placement->X, &placement->Y);
    placement->PositionGiven = problem->empty();
    return problem->empty();
}

// The sections that take gauges, the default one chosen when the file has it.
void ShowSections(HWND dialog, const PanelConfig& config)
{
    HWND box = GetDlgItem(dialog, IDC_PANEL_SECTION);
    // Read before the reset below drops the selection, so that a section chosen for the previous
    // panel stays chosen if the new one has it too.
    std::string chosen = SelectedSection(dialog);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    int select = 0;
    for (const PanelSectionSummary& section : ListPanelSections(config)) {
        if (!section.TakesGauges)
            continue;
        std::wstring name = Utf8ToWideForDisplay(section.Name);
        if (!section.Title.empty())
            name += kTitleOpening + Utf8ToWideForDisplay(section.Title) + L")";
        int item = static_cast<int>(SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
        // Compares the bare name, without the title shown in the item. If no section matches,
        // select stays 0 and the first item is chosen.
        if (section.Name == (chosen.empty() ? DefaultGaugeSection : chosen))
            select = item;
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the preview does not follow from here;
    // ReadChosenPanel calls ShowPreview afterwards.
    SendMessageW(box, CB_SETCURSEL, select, 0);
}

// The two lines an install adds, or why there are none, for the file as it is now.
void ShowPreview(HWND dialog)
{
    std::wstring path = ControlText(dialog, IDC_PANEL_PATH);
    if (path.empty()) {
        SetControlUtf8(dialog, IDC_PANEL_PREVIEW, "Choose the aircraft's panel.cfg.");
        return;
    }
    GaugePlacement placement;
    std::string problem;
    if (!ReadPlacement(dialog, &placement, &problem)) {
        SetControlUtf8(dialog, IDC_PANEL_PREVIEW, "Position: " + problem);
        return;
    }
    PanelEditPlan plan;
    Outcome preview = PreviewGaugeInstall(path, placement, &plan);
    // The lines are listed for OutcomeDone alone; any other status shows the outcome's own
    // messages in their place.
    if (preview.Status != OutcomeDone) {
        SetControlUtf8(dialog, IDC_PANEL_PREVIEW, Lines(preview));
        return;
    }
    std::string text = "These lines will be added:\r\n";
    for (const PanelPlanLine& line : plan.Lines)
        text += "line " + std::to_string(line.LineNumber) + " of " + line.Section + ": " + line.Text + "\r\n";
    SetControlUtf8(dialog, IDC_PANEL_PREVIEW, text);
}

// A new path: its sections, then the preview. The file is read again on each change.
void ReadChosenPanel(HWND dialog)
{
    PanelConfig config;
    // The sections come before the preview, which reads the selected one. For a file that cannot
    // be read the box is emptied, so that no section of the previous panel lingers.
    if (ReadPanelFile(ControlText(dialog, IDC_PANEL_PATH), &config).Succeeded())
        ShowSections(dialog, config);
    else
        SendDlgItemMessageW(dialog, IDC_PANEL_SECTION, CB_RESETCONTENT, 0, 0);
    ShowPreview(dialog);
}

// Setting the text sends EN_CHANGE, and OnCommand then calls ReadChosenPanel; calling it here as
// well would read the file twice.
void BrowsePanel(HWND dialog)
{
    std::wstring path;
    if (ChooseFileToOpen(dialog, L"Choose the aircraft's panel configuration", kPanelFilter, &path))
        SetDlgItemTextW(dialog, IDC_PANEL_PATH, path.c_str());
}

void BrowseGauges(HWND dialog)
{
    std::wstring path;
    if (ChooseFolder(dialog, L"Choose the simulator's Gauges folder", &path)) {
        SetDlgItemTextW(dialog, IDC_GAUGES_FOLDER, path.c_str());
        // The target check and the administrator's install take the folder only while this box is
        // ticked, so choosing a folder ticks it.
        CheckDlgButton(dialog, IDC_COPY_MODULE, BST_CHECKED);
    }
}

// Returns whether the panel step succeeded, which tells ShowInstallOutcome whether to go on to the
// module's copy.
bool ShowPanelOutcome(HWND dialog, const Outcome& result)
{
    std::string text = Lines(result);
    if (!result.Succeeded()) {
        ShowRefusal(dialog, text + "\nThe panel configuration was not changed.");
        return false;
    }
    ShowInformation(dialog, text);
    return true;
}

// A box for each part the install reached: why the module cannot be copied
// (then nothing was written), the panel configuration, the module's copy.
void ShowInstallOutcome(HWND dialog, const Outcome& install)
{
    // First and last step are the same, so this takes the module check alone out of the whole
    // outcome.
    Outcome check = StepsOutcome(install, InstallCheckModule, InstallCheckModule);
    if (!check.Succeeded()) {
        ShowRefusal(dialog, Joined(check) + "\n\nNothing was changed.");
        return;
    }
    if (!ShowPanelOutcome(dialog, StepsOutcome(install, InstallPlanPanel, InstallWritePanel)))
        return;
    Outcome copied = StepsOutcome(install, InstallCopyModule, InstallCopyModule);
    // No message from the copy step means there is nothing to report, and an empty box is avoided.
    if (copied.Messages.empty())
        return;
    if (copied.Succeeded())
        ShowInformation(dialog, Joined(copied));
    else
        ShowRefusal(dialog, Joined(copied));
}

// The position and the target are checked before InstallGauges is called, so both early refusals
// can say that nothing was changed.
void AddGauges(HWND dialog)
{
    GaugePlacement placement;
    std::string problem;
    if (!ReadPlacement(dialog, &placement, &problem)) {
        ShowRefusal(dialog, "Position: " + problem + "\n\nNothing was changed.");
        // WM_NEXTDLGCTL instead of SetFocus, so that the dialog manager keeps its default button
        // in step with the focus.
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_PANEL_POSITION)), TRUE);
        return;
    }
    const bool copy = IsDlgButtonChecked(dialog, IDC_COPY_MODULE) == BST_CHECKED;
    // Without the copy the folder is left empty here, so text standing in an unused box takes no
    // part in the check.
    InstallTarget target = {{}, ControlText(dialog, IDC_PANEL_PATH), copy ? ControlText(dialog, IDC_GAUGES_FOLDER) : L""};
    Outcome where = CheckInstallTarget(target, FaceWindow);
    if (!where.Succeeded()) {
        ShowRefusal(dialog, Joined(where) + "\n\nNothing was changed.");
        return;
    }
    // A target can pass and still have messages; they are shown as a warning and the install goes
    // on.
    if (!where.Messages.empty())
        ShowWarning(dialog, Joined(where));
    GaugeInstallRequest request = {ControlText(dialog, IDC_PANEL_PATH), placement, copy, ModuleBesideProgram(),
                                   ControlText(dialog, IDC_GAUGES_FOLDER), PreviewModuleCopyUnlessInUse,
                                   CopyModuleToGaugesUnlessInUse};
    ShowInstallOutcome(dialog, InstallGauges(request));
    // The preview is made from the file, which may just have changed, so it is renewed whatever
    // the outcome was.
    ShowPreview(dialog);
}

// The item's number is also its index in Candidates. That holds only while the box keeps the order
// in which ShowSimulators adds the items. With nothing selected CB_GETCURSEL gives -1 and the
// folder is empty.
std::wstring ChosenSimulator(HWND dialog)
{
    int item = static_cast<int>(SendDlgItemMessageW(dialog, IDC_SIMULATOR, CB_GETCURSEL, 0, 0));
    return item >= 0 && static_cast<size_t>(item) < FoundSimulators.Candidates.size()
               ? FoundSimulators.Candidates[static_cast<size_t>(item)].Folder
               : L"";
}

// The simulators found, the one a program would use chosen; its Gauges the copy's target.
void ShowSimulators(HWND dialog)
{
    FoundSimulators = FindSimulators(SimulatorSearchRoots());
    SimulatorChoice choice = ChooseSimulator(FoundSimulators, FaceWindow);
    HWND box = GetDlgItem(dialog, IDC_SIMULATOR);
    for (const SimulatorCandidate& candidate : FoundSimulators.Candidates) {
        std::wstring text = Utf8ToWideForDisplay(SimulatorChoiceText(candidate.Folder, candidate.Source));
        int item = static_cast<int>(SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
        // Selecting here sends no CBN_SELCHANGE, so the simulator chosen at the start does not
        // pass through RememberSimulator. If no candidate matches, nothing is selected.
        if (candidate.Folder == choice.Folder)
            SendMessageW(box, CB_SETCURSEL, item, 0);
    }
    if (!choice.Folder.empty())
        SetDlgItemTextW(dialog, IDC_GAUGES_FOLDER, JoinPath(choice.Folder, L"Gauges").c_str());
}

void ChooseSimulatorInList(HWND dialog)
{
    std::wstring folder = ChosenSimulator(dialog);
    if (folder.empty())
        return;
    // A message from remembering is only a warning: the simulator is used in this dialog all the
    // same.
    Outcome remembered = RememberSimulator(folder);
    if (!remembered.Messages.empty())
        ShowWarning(dialog, Joined(remembered));
    // Replaces a folder typed or browsed earlier, so the copy's target follows the simulator.
    SetDlgItemTextW(dialog, IDC_GAUGES_FOLDER, JoinPath(folder, L"Gauges").c_str());
}

// The variations of the aircraft folder given, a folder or a name in the simulator's aircraft.
void ShowAircraft(HWND dialog)
{
    std::wstring given = ControlText(dialog, IDC_AIRCRAFT_FOLDER);
    HWND list = GetDlgItem(dialog, IDC_AIRCRAFT_LIST);
    // Set before the list is refilled, because changes in the list can send LVN_ITEMCHANGED, and
    // ChooseVariation then reads this value. An empty box gives an empty list without any search.
    ShownAircraft = given.empty() ? AircraftPanels() : ReadAircraftPanels(LocateAircraftFolder(given, ChosenSimulator(dialog)));
    ShowAircraftRows(list, ShownAircraft);
    // The reason takes the preview's place until the next ShowPreview; an empty folder box is not
    // reported.
    if (!given.empty() && !ShownAircraft.Result.Succeeded())
        SetControlUtf8(dialog, IDC_PANEL_PREVIEW, Lines(ShownAircraft.Result));
}

void ChooseVariation(HWND dialog)
{
    // LVN_ITEMCHANGED comes for a row losing the selection as well as for one gaining it; when no
    // panel results, the path box is left alone.
    std::wstring panel = SelectedAircraftPanel(GetDlgItem(dialog, IDC_AIRCRAFT_LIST), ShownAircraft);
    if (!panel.empty())
        SetDlgItemTextW(dialog, IDC_PANEL_PATH, panel.c_str());
}

void BrowseAircraft(HWND dialog)
{
    std::wstring path;
    if (ChooseFolder(dialog, L"Choose the aircraft's folder (the one that holds aircraft.cfg)", &path))
        SetDlgItemTextW(dialog, IDC_AIRCRAFT_FOLDER, path.c_str());
}

// The installer's own arguments for what the dialog shows.
void InstallAsAdministrator(HWND dialog)
{
    // The panel path goes first, then an option for each choice made: "Window00" and "10,20" add
    // --section, Window00, --at and 10,20. Options not given are left out rather than passed
    // empty.
    std::vector<std::wstring> arguments = {ControlText(dialog, IDC_PANEL_PATH)};
    std::string section = SelectedSection(dialog);
    if (!section.empty())
        arguments.insert(arguments.end(), {L"--section", Utf8ToWideForDisplay(section)});
    std::wstring position = ControlText(dialog, IDC_PANEL_POSITION);
    if (!position.empty())
        arguments.insert(arguments.end(), {L"--at", position});
    if (IsDlgButtonChecked(dialog, IDC_COPY_MODULE) == BST_CHECKED)
        arguments.insert(arguments.end(), {L"--gauges", ControlText(dialog, IDC_GAUGES_FOLDER)});
    RunInstallAsAdministrator(dialog, arguments);
    ShowPreview(dialog);
}

void RemoveGauges(HWND dialog)
{
    // The result is not needed: the box has told the user, and the preview is renewed either way.
    ShowPanelOutcome(dialog, RemoveGaugesFromPanel(ControlText(dialog, IDC_PANEL_PATH)));
    ShowPreview(dialog);
}

// Returns whether the control is handled here. Edit and combo boxes also report focus and other
// events, so the notification is compared before any work is done.
bool OnCommand(HWND dialog, int control, int notification)
{
    switch (control) {
    case IDC_PANEL_PATH:
        if (notification == EN_CHANGE)
            ReadChosenPanel(dialog);
        return true;
    case IDC_PANEL_POSITION:
        if (notification == EN_CHANGE)
            ShowPreview(dialog);
        return true;
    case IDC_PANEL_SECTION:
        if (notification == CBN_SELCHANGE)
            ShowPreview(dialog);
        return true;
    case IDC_PANEL_BROWSE:
        BrowsePanel(dialog);
        return true;
    case IDC_GAUGES_BROWSE:
        BrowseGauges(dialog);
        return true;
    case IDC_INSTALL_ADD:
        AddGauges(dialog);
        return true;
    case IDC_INSTALL_REMOVE:
        RemoveGauges(dialog);
        return true;
    case IDC_SIMULATOR:
        if (notification == CBN_SELCHANGE) {
            ChooseSimulatorInList(dialog);
            // A bare aircraft name is looked up in the chosen simulator, so a new simulator can
            // change the variations listed.
            ShowAircraft(dialog);
        }
        return true;
    case IDC_AIRCRAFT_FOLDER:
        if (notification == EN_CHANGE)
            ShowAircraft(dialog);
        return true;
    case IDC_AIRCRAFT_BROWSE:
        BrowseAircraft(dialog);
        return true;
    case IDC_INSTALL_ELEVATED:
        InstallAsAdministrator(dialog);
        return true;
    // Esc and the window's close button arrive as IDCANCEL too.
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

INT_PTR CALLBACK InstallDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The columns must be there before any row is added; in a report list a row's further
        // texts need them.
        SetUpAircraftColumns(GetDlgItem(dialog, IDC_AIRCRAFT_LIST));
        ShowSimulators(dialog);
        ShowPreview(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND)
        return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Sent for each changed row, so one click can bring several; ChooseVariation reads the
        // selection itself and not the row in the message.
        if (header->idFrom == IDC_AIRCRAFT_LIST && header->code == LVN_ITEMCHANGED)
            ChooseVariation(dialog);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void RunInstallDialog(HWND owner)
{
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INSTALL), owner, InstallDialogProc, 0);
}
