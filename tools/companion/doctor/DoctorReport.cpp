/*
 * Sorts findings into three levels, prints one line for each and ends with the totals. LevelOf
 * decides both the printed word and the counter, so the lines and the totals cannot disagree.
 */
#include "tools/companion/doctor/DoctorReport.h"

namespace {

enum FindingLevel { LevelOk, LevelWarning, LevelProblem, LevelCount };

// A message of another kind counts as what it means for the pilot: a result is ok, a refusal a problem.
FindingLevel LevelOf(MessageKind kind)
{
    switch (kind) {
    case MessageOk:
    case MessageResult: return LevelOk;
    case MessageWarning: return LevelWarning;
    case MessageProblem:
    case MessageRefusal: break;
    }
    return LevelProblem;
}

std::string Counted(int count, const char* what)
{
    // Only a count of 1 takes the singular: "0 problems", "1 problem", "2 problems".
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

const char* FindingLevelName(MessageKind level)
{
    switch (LevelOf(level)) {
    case LevelOk: return "ok";
    case LevelWarning: return "warning";
    case LevelProblem:
    case LevelCount: break;
    }
    return "problem";
}

std::string FormatDoctorReport(const std::string& heading, const Outcome& findings)
{
    std::string report = heading + "\n";
    // Indexed by FindingLevel, with LevelCount as its size. Two problems, one warning and five ok
    // findings end the report with "2 problems, 1 warning, 5 ok".
    int counts[LevelCount] = {0, 0, 0};
    for (const OutcomeMessage& finding : findings.Messages) {
        report += std::string(FindingLevelName(finding.Kind)) + ": " + finding.Text + "\n";
        ++counts[LevelOf(finding.Kind)];
    }
    return report + Counted(counts[LevelProblem], "problem") + ", " + Counted(counts[LevelWarning], "warning") +
           ", " + std::to_string(counts[LevelOk]) + " ok\n";
}
