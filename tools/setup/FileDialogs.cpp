/*
 * Wraps the common file dialogs and the shell's folder browser so that each gives back a plain
 * path. The caller's path is written only when something was chosen. Opening and saving share one
 * request and differ in their flags and the default extension.
 */
#include "tools/setup/FileDialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

namespace {

// Long enough for the longest wide path Windows takes.
const DWORD kPathChars = 32768;

// The request points into the buffer, which must therefore outlive the dialog call and keep its
// size until then.
OPENFILENAMEW FileDialogRequest(HWND owner, const wchar_t* title, const wchar_t* filter, std::vector<wchar_t>& buffer)
{
    OPENFILENAMEW request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter;
    request.lpstrFile = buffer.data();
    request.nMaxFile = static_cast<DWORD>(buffer.size());
    request.lpstrTitle = title;
    return request;
}

}  // namespace

bool ChooseFileToOpen(HWND owner, const wchar_t* title, const wchar_t* filter, std::wstring* path)
{
    // All NUL, so the dialog opens with no file name filled in.
    std::vector<wchar_t> buffer(kPathChars, L'\0');
    OPENFILENAMEW request = FileDialogRequest(owner, title, filter, buffer);
    request.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&request))
        return false;
    *path = buffer.data();
    return true;
}

bool ChooseFileToSave(HWND owner, const wchar_t* title, const wchar_t* filter, const wchar_t* extension,
                      std::wstring* path)
{
    std::vector<wchar_t> buffer(kPathChars, L'\0');
    OPENFILENAMEW request = FileDialogRequest(owner, title, filter, buffer);
    // Added to a name typed without an extension.
    request.lpstrDefExt = extension;
    request.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&request))
        return false;
    *path = buffer.data();
    return true;
}

void StartComForShell()
{
    // A local static, so OleInitialize runs at the first call only and a failure is not tried
    // again. It counts for the calling thread, which must be the one that shows the dialogs.
    static const bool started = SUCCEEDED(OleInitialize(nullptr));
    (void)started;
}

bool ChooseFolder(HWND owner, const wchar_t* title, std::wstring* path)
{
    // Has to come first: the browser's new look (BIF_USENEWUI) needs OLE running on this thread.
    StartComForShell();
    BROWSEINFOW request = {};
    request.hwndOwner = owner;
    request.lpszTitle = title;
    request.ulFlags = BIF_RETURNONLYFSDIRS | BIF_USENEWUI;
    PIDLIST_ABSOLUTE folder = SHBrowseForFolderW(&request);
    if (!folder)
        return false;
    wchar_t chosen[MAX_PATH] = L"";
    // False for a shell item without a file system path; the caller's path then stays as it was.
    bool found = SHGetPathFromIDListW(folder, chosen);
    // The item list belongs to the caller of the browser and is no longer needed once the path is
    // taken.
    CoTaskMemFree(folder);
    if (found)
        *path = chosen;
    return found;
}
