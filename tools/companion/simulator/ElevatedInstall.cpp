/*
 * Builds the program path, verb and command line for starting the installer with administrator
 * rights, without starting anything itself; the report option goes last, after the caller's own
 * arguments.
 */
#include "tools/companion/simulator/ElevatedInstall.h"

#include "tools/companion/text/CommandLine.h"

// runas is the shell verb that makes Windows ask for elevation.
const wchar_t* const ElevatedVerb = L"runas";
const wchar_t* const InstallerFileName = L"kestrune-install.exe";

namespace {

const wchar_t kReportOption[] = L"--report";

}  // namespace

ElevatedStart ElevatedInstallStart(const std::wstring& setupFolder, const std::vector<std::wstring>& arguments,
                                   const std::wstring& reportFile)
{
    ElevatedStart start = {setupFolder + L"\\" + InstallerFileName, ElevatedVerb, L""};
    for (const std::wstring& argument : arguments)
        start.Parameters += (start.Parameters.empty() ? L"" : L" ") + QuotedArgument(argument);
    start.Parameters += L" " + std::wstring(kReportOption) + L" " + QuotedArgument(reportFile);
    return start;
}
