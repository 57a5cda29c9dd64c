#include "tools/companion/simulator/ElevatedInstall.h"

const wchar_t* const ElevatedVerb = L"runas";
const wchar_t* const InstallerFileName = L"kestrune-install.exe";

namespace {

const wchar_t kReportOption[] = L"--report";

}  // namespace

std::wstring QuotedArgument(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double only before a quote.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

ElevatedStart ElevatedInstallStart(const std::wstring& setupFolder, const std::vector<std::wstring>& arguments,
                                   const std::wstring& reportFile)
{
    ElevatedStart start = {setupFolder + L"\\" + InstallerFileName, ElevatedVerb, L""};
    for (const std::wstring& argument : arguments)
        start.Parameters += (start.Parameters.empty() ? L"" : L" ") + QuotedArgument(argument);
    start.Parameters += L" " + std::wstring(kReportOption) + L" " + QuotedArgument(reportFile);
    return start;
}
