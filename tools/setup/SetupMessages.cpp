/*
 * Shows UTF-8 texts in message boxes under one title. For an operation's Outcome it sorts the
 * messages by kind and merges them into a single box, whose icon follows the gravest kind present,
 * or shows none when there is nothing to say.
 */
#include "tools/setup/SetupMessages.h"

#include "tools/companion/outcome/ExitStatus.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

const wchar_t* const kProgramTitle = L"Kestrune Setup";

int ShowBox(HWND owner, const std::string& message, UINT style)
{
    return MessageBoxW(owner, Utf8ToWideForDisplay(message).c_str(), kProgramTitle, style);
}

// The lines of one kind; a long list is cut so that the box fits on the screen.
std::string MessageLines(const Outcome& result, MessageKind kind)
{
    const size_t kShownLines = 25;
    std::string text;
    size_t count = 0;
    for (const OutcomeMessage& message : result.Messages) {
        if (message.Kind != kind)
            continue;
        // Counting goes on past the limit so that the rest can be numbered: 30 messages of a kind
        // give 25 lines and "... and 5 more".
        if (++count <= kShownLines)
            text += message.Text + "\n";
    }
    if (count > kShownLines)
        text += "... and " + std::to_string(count - kShownLines) + " more\n";
    return text;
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

// Warnings are shown after a refusal too, below it in the same box. On success they follow the
// results, and without warnings or reported results no box opens.
bool ShowOperationOutcome(HWND owner, const Outcome& result, bool reportResults)
{
    std::string warnings = MessageLines(result, MessageWarning);
    if (!result.Succeeded()) {
        ShowRefusal(owner, MessageLines(result, MessageRefusal) + warnings);
        return false;
    }
    std::string results = reportResults ? MessageLines(result, MessageResult) : "";
    if (!warnings.empty())
        ShowWarning(owner, results + (results.empty() ? "" : "\n") + "Warning:\n" + warnings);
    else if (!results.empty())
        ShowInformation(owner, results);
    return true;
}

bool AskYesNo(HWND owner, const std::string& question)
{
    return ShowBox(owner, question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int AskYesNoCancel(HWND owner, const std::string& question)
{
    // The third button, Cancel, is the default, so Enter alone chooses neither Yes nor No.
    return ShowBox(owner, question, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
}
