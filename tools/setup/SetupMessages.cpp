#include "tools/setup/SetupMessages.h"

#include "tools/setup/WideText.h"

namespace {

const wchar_t* const kProgramTitle = L"Kestrune Setup";

int ShowBox(HWND owner, const std::string& message, UINT style)
{
    return MessageBoxW(owner, TableTextToWide(message).c_str(), kProgramTitle, style);
}

}  // namespace

void ShowRefusal(HWND owner, const std::string& message)
{
    ShowBox(owner, message, MB_OK | MB_ICONERROR);
}

void ShowWarning(HWND owner, const std::string& message)
{
    ShowBox(owner, message, MB_OK | MB_ICONWARNING);
}

void ShowInformation(HWND owner, const std::string& message)
{
    ShowBox(owner, message, MB_OK | MB_ICONINFORMATION);
}

bool AskYesNo(HWND owner, const std::string& question)
{
    return ShowBox(owner, question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
