// The doctor's report: one line per finding, its level first, and the count.
#include <gtest/gtest.h>

#include "tools/companion/doctor/DoctorReport.h"

namespace {

// Checks the text FormatDoctorReport makes from a title and an Outcome: the title, a line for each
// message in the order given, then the count by level.
TEST(DoctorReport, OneLinePerFindingAndTheCounts)
{
    Outcome findings;
    findings.Status = OutcomeRefused;
    // The two problems stand apart with a warning between them, so a report that sorted or grouped
    // its lines by level would not match.
    findings.Messages = {
        {MessageOk, "the module is C:\\Sim\\Gauges\\Kestrune.gau (74240 bytes)"},
        {MessageProblem, "TSRemote.dll is in C:\\Sim\\Gauges: move it to C:\\Sim"},
        {MessageWarning, "the panel configuration was not checked: give --panel PANEL_CFG"},
        {MessageProblem, "entry 123.45: CallSign is empty"},
    };
    EXPECT_EQ(FormatDoctorReport("Kestrune doctor", findings),
              "Kestrune doctor\n"
              "ok: the module is C:\\Sim\\Gauges\\Kestrune.gau (74240 bytes)\n"
              "problem: TSRemote.dll is in C:\\Sim\\Gauges: move it to C:\\Sim\n"
              "warning: the panel configuration was not checked: give --panel PANEL_CFG\n"
              "problem: entry 123.45: CallSign is empty\n"
              "2 problems, 1 warning, 1 ok\n");
    // An Outcome without messages still gets its title and count line. Zero takes the plural.
    EXPECT_EQ(FormatDoctorReport("Kestrune doctor", Outcome()), "Kestrune doctor\n0 problems, 0 warnings, 0 ok\n");
}

}  // namespace
