#include "tools/companion/doctor/DoctorReport.h"

namespace {

std::string Counted(int count, const char* what)
{
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

const char* FindingLevelName(FindingLevel level)
{
    switch (level) {
    case FindingOk: return "ok";
    case FindingWarning: return "warning";
    case FindingProblem: return "problem";
    }
    return "problem";
}

std::string FormatDoctorReport(const std::string& heading, const std::vector<DoctorFinding>& findings)
{
    std::string report = heading + "\n";
    int counts[3] = {0, 0, 0};
    for (const DoctorFinding& finding : findings) {
        report += std::string(FindingLevelName(finding.Level)) + ": " + finding.Text + "\n";
        ++counts[finding.Level];
    }
    return report + Counted(counts[FindingProblem], "problem") + ", " + Counted(counts[FindingWarning], "warning") +
           ", " + std::to_string(counts[FindingOk]) + " ok\n";
}
