#include "tools/setup/ChannelList.h"

#include <commctrl.h>

#include "tools/companion/text/TextEncoding.h"

namespace {

int DialogUnitsToPixels(HWND list, int width)
{
    RECT rectangle = {0, 0, width, 0};
    MapDialogRect(GetParent(list), &rectangle);
    return rectangle.right;
}

// A column's title as the header draws it. Some headers draw the text into
// exactly its measured width and cut off the last letter's right edge (the
// stem of "Password"'s d under Wine at 100 %); a trailing space gives it room.
std::wstring HeaderTitle(const char* title)
{
    return Utf8ToWideForDisplay(title) + L" ";
}

void SetCell(HWND list, int item, int column, const std::string& text)
{
    std::wstring wide = Utf8ToWideForDisplay(text);
    LVITEMW cell = {};
    cell.iSubItem = column;
    cell.pszText = &wide[0];
    SendMessageW(list, LVM_SETITEMTEXTW, item, reinterpret_cast<LPARAM>(&cell));
}

void InsertRow(HWND list, int item, const ChannelRow& row)
{
    std::wstring key = Utf8ToWideForDisplay(row.Cells[ColumnKey]);
    LVITEMW line = {};
    line.mask = LVIF_TEXT;
    line.iItem = item;
    line.pszText = &key[0];
    int index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&line)));
    for (int column = 1; column < ChannelColumnCount; ++column)
        SetCell(list, index, column, row.Cells[column]);
}

void SelectItem(HWND list, int item)
{
    ListView_SetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, item, FALSE);
}

}  // namespace

void SetUpChannelColumns(HWND list)
{
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int column = 0; column < ChannelColumnCount; ++column) {
        std::wstring title = HeaderTitle(ChannelColumnTitle(column));
        LVCOLUMNW look = {};
        look.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        look.pszText = &title[0];
        look.cx = DialogUnitsToPixels(list, ChannelColumnWidth(column));
        look.iSubItem = column;
        SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&look));
    }
    // Never narrower than its title, as the header pads it; the last column would fill the rest.
    for (int column = 0; column + 1 < ChannelColumnCount; ++column) {
        int width = ListView_GetColumnWidth(list, column);
        ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE_USEHEADER);
        if (ListView_GetColumnWidth(list, column) < width)
            ListView_SetColumnWidth(list, column, width);
    }
}

void ShowChannelRows(HWND list, const std::vector<ChannelRow>& rows, const AnsiText& selectKey)
{
    // One repaint for the whole table, not one per line.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    // A chosen entry that another program removed leaves nothing chosen: a
    // button pressed next must never act on an entry the pilot did not choose.
    int selected = rows.empty() || !selectKey.Empty() ? -1 : 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        InsertRow(list, static_cast<int>(i), rows[i]);
        if (rows[i].Key == selectKey)
            selected = static_cast<int>(i);
    }
    if (selected >= 0)
        SelectItem(list, selected);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

AnsiText SelectedChannelKey(HWND list)
{
    int item = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    if (item < 0)
        return AnsiText();
    wchar_t key[64] = L"";
    LVITEMW cell = {};
    cell.iSubItem = ColumnKey;
    cell.pszText = key;
    cell.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&cell));
    AnsiText text;
    return WideToAnsi(key, &text).empty() ? text : AnsiText();
}
