// doctor: the core's report on the installation, printed as it is.
#include "tools/channel-table/Commands.h"
#include "tools/companion/console/ConsoleWording.h"
#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/doctor/Doctor.h"
#include "tools/companion/outcome/ExitStatus.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"

// Turns the options into a DoctorRequest, runs the report and prints it to standard output,
// whatever the findings are.
int DoctorCommand(const CommandLine& line)
{
    DoctorRequest request;
    request.SimulatorFolder = OptionValue(line, "--simulator");
    request.PanelConfigPath = OptionValue(line, "--panel");
    // Makes a relative path full. A folder that was not given stays empty and skips FullPath, as
    // does the panel path below.
    if (!request.SimulatorFolder.empty())
        request.SimulatorFolder = FullPath(request.SimulatorFolder);
    if (!request.PanelConfigPath.empty())
        request.PanelConfigPath = FullPath(request.PanelConfigPath);
    request.ProgramPath = OwnProgramPath();
    request.Face = FaceConsole;
    const Outcome findings = RunDoctor(request);
    WriteConsoleText(ConsoleOutput,
                     Utf8ToWideForDisplay(FormatDoctorReport(DoctorHeading(request, "kestrune-channels"), findings)));
    // The status comes from the same findings as the printed report, so the two agree.
    return ExitStatusOf(findings);
}
