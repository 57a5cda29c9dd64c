/*
 * Puts a LiveSnapshot into lines of text, either in full or as the difference from an earlier one.
 * Both ways use the same helpers, where an empty line means nothing to say. Changes are found by
 * comparing the finished texts, so a difference that does not show in the words gives no line.
 */
#include "tools/companion/live/LiveReport.h"

#include "tools/companion/text/TextEncoding.h"

namespace {

std::string WatchingLine(const LiveSnapshot& snapshot)
{
    // Said only when the block comes from another file than the one asked for.
    if (snapshot.WatchedPath.empty() || snapshot.WatchedPath == snapshot.Sighting.AskedPath)
        return "";
    return "watching " + WideToUtf8(snapshot.WatchedPath) + " instead, the Kestrune.gau that is loaded";
}

std::string StateLine(const LiveSnapshot& snapshot, CompanionFace face)
{
    // Keeps the zeros of an unread block from being reported as a state.
    if (!LiveStateKnown(snapshot))
        return "";
    std::string entry = LiveEntryText(snapshot.Entry, face);
    return LiveSummary(snapshot.Fields) + (entry.empty() ? "" : " | " + entry);
}

void AddUnlessEmpty(std::vector<std::string>& lines, const std::string& line)
{
    if (!line.empty())
        lines.push_back(line);
}

bool Differs(const std::string& before, const std::string& now)
{
    // A text that became empty counts as no change: a problem that goes away gives no line of its
    // own.
    return now != before && !now.empty();
}

}  // namespace

bool LiveStateKnown(const LiveSnapshot& snapshot)
{
    return snapshot.FieldsRead && !snapshot.WatchedPath.empty();
}

std::vector<std::string> LiveReportLines(const LiveSnapshot& snapshot, CompanionFace face)
{
    std::vector<std::string> lines;
    AddUnlessEmpty(lines, snapshot.ListProblem);
    // The last argument tells SightingLines whether a watching line will follow.
    for (const std::string& line : SightingLines(snapshot.Sighting, face, !WatchingLine(snapshot).empty()))
        lines.push_back(line);
    AddUnlessEmpty(lines, WatchingLine(snapshot));
    AddUnlessEmpty(lines, snapshot.OpenProblem);
    // The problems above are still reported when there is no state to show.
    if (!LiveStateKnown(snapshot))
        return lines;
    for (const std::string& line : LiveStateLines(snapshot.Fields, face))
        lines.push_back(line);
    AddUnlessEmpty(lines, LiveEntryText(snapshot.Entry, face));
    return lines;
}

std::vector<std::string> LiveChangeLines(const LiveSnapshot* before, const LiveSnapshot& now, CompanionFace face)
{
    // Stands in for the missing earlier look, so that on the first call each text that is not
    // empty counts as new.
    static const LiveSnapshot kNothingSeen;
    const LiveSnapshot& earlier = before ? *before : kNothingSeen;
    std::vector<std::string> lines;
    if (Differs(earlier.ListProblem, now.ListProblem))
        lines.push_back(now.ListProblem);
    std::vector<std::string> processes = SightingLines(now.Sighting, face, !WatchingLine(now).empty());
    // The first look prints the process lines without comparing them, even if they match those of
    // an empty snapshot.
    if (!before || processes != SightingLines(earlier.Sighting, face, !WatchingLine(earlier).empty()))
        lines.insert(lines.end(), processes.begin(), processes.end());
    if (Differs(WatchingLine(earlier), WatchingLine(now)))
        lines.push_back(WatchingLine(now));
    if (Differs(earlier.OpenProblem, now.OpenProblem))
        lines.push_back(now.OpenProblem);
    // State and entry are compared as one line, so a changed table entry shows even when the block
    // stayed the same.
    if (Differs(StateLine(earlier, face), StateLine(now, face)))
        lines.push_back(StateLine(now, face));
    return lines;
}
