/*
 * Fills a three-column list view with an aircraft's variations and unused panel folders, and turns
 * the selected row back into a panel.cfg path. The link between the two is each row's item data,
 * an index into aircraft.Variations. SelectedAircraftPanel therefore has to be given the same
 * aircraft data that ShowAircraftRows last showed. The columns must be set up once, before rows
 * are added.
 */
#include "tools/setup/AircraftList.h"

#include <commctrl.h>

#include "tools/companion/text/TextEncoding.h"

namespace {

const int kColumnCount = 3;
const wchar_t* const kColumnTitles[kColumnCount] = {L"Variation", L"Panel it uses", L"Shared with"};
const int kColumnWidths[kColumnCount] = {70, 180, 60};  // dialog units
const LPARAM kUnusedFolder = -1;

int DialogUnits(HWND list, int units)
{
    // MapDialogRect scales by the dialog's font and writes pixels back into the same rectangle, so
    // the width goes in and comes out as `right`. The list's parent must be a dialog.
    RECT box = {0, 0, units, 8};
    MapDialogRect(GetParent(list), &box);
    return box.right;
}

void AddRow(HWND list, int row, LPARAM data, const std::string (&texts)[kColumnCount])
{
    std::wstring first = Utf8ToWideForDisplay(texts[0]);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    // The structure wants a writable pointer, which c_str() would not give; &first[0] is valid for
    // an empty string too, where it points at the terminator.
    item.pszText = &first[0];
    item.lParam = data;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Column 0 was set by the insert; the others can only be filled once the row exists.
    for (int column = 1; column < kColumnCount; ++column) {
        std::wstring text = Utf8ToWideForDisplay(texts[column]);
        LVITEMW cell = {};
        cell.iSubItem = column;
        cell.pszText = &text[0];
        SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell));
    }
}

// With an alias and a problem the text reads "FOLDER: PATH (alias=NAME): PROBLEM"; each of the
// last two parts is left out when empty.
std::string PanelColumn(const AircraftPanel& panel, const std::string& folderName)
{
    std::string text = folderName + ": " + WideToUtf8(panel.PanelConfig);
    if (!panel.Alias.empty())
        text += " (alias=" + panel.Alias + ")";
    return panel.Problem.empty() ? text : text + ": " + panel.Problem;
}

}  // namespace

void SetUpAircraftColumns(HWND list)
{
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int column = 0; column < kColumnCount; ++column) {
        LVCOLUMNW look = {};
        look.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        // The structure's text pointer is not const, but inserting a column only reads the title.
        look.pszText = const_cast<wchar_t*>(kColumnTitles[column]);
        look.cx = DialogUnits(list, kColumnWidths[column]);
        look.iSubItem = column;
        SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&look));
    }
}

void ShowAircraftRows(HWND list, const AircraftPanels& aircraft)
{
    ListView_DeleteAllItems(list);
    int row = 0;
    for (size_t index = 0; index < aircraft.Variations.size(); ++index) {
        int panel = PanelOfVariation(aircraft, index);
        const std::string texts[kColumnCount] = {
            aircraft.Variations[index].Title,
            PanelColumn(aircraft.Panels[static_cast<size_t>(panel)], aircraft.Variations[index].PanelFolder),
            SharingVariations(aircraft, index)};
        AddRow(list, row++, static_cast<LPARAM>(index), texts);
    }
    // `row` runs on from the loop above, which puts these rows after the variations.
    for (const std::wstring& unused : aircraft.UnusedPanels) {
        const std::string texts[kColumnCount] = {"(no variation)", WideToUtf8(unused),
                                                 "used by no variation: the simulator never reads it"};
        AddRow(list, row++, kUnusedFolder, texts);
    }
}

std::wstring SelectedAircraftPanel(HWND list, const AircraftPanels& aircraft)
{
    // Starting from -1 makes the search include row 0.
    int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    if (row < 0)
        return L"";
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Must be tested before the cast to size_t below, where -1 would become a huge index.
    if (item.lParam == kUnusedFolder)
        return L"";
    int panel = PanelOfVariation(aircraft, static_cast<size_t>(item.lParam));
    // A variation whose panel has a problem is listed with its reason but yields no path, just as
    // if nothing were selected.
    if (panel < 0 || !aircraft.Panels[static_cast<size_t>(panel)].Problem.empty())
        return L"";
    return aircraft.Panels[static_cast<size_t>(panel)].PanelConfig;
}
