/*
 * Works out edits to a parsed panel configuration in memory and hands them back as plans; carrying
 * a plan out is left to the caller. An install passes a row of gates (section, gauges already
 * present, free numbers, position) and the first that fails becomes the refusal, after which the
 * new lines are spliced in at one byte offset. A removal rebuilds the bytes from the lines it
 * keeps. Both rest on the offsets Begin, ContentEnd and End, which point into config.Bytes, so
 * Bytes, Lines and Gauges must come from the same parse. Line indexes count from 0 inside and from
 * 1 in messages and plans.
 */
#include "tools/companion/panel-config/PanelConfigEdit.h"

#include <algorithm>
#include <map>

#include "tools/companion/text/WholeNumber.h"
#include "tools/companion/text/TextEncoding.h"
#include "module/GaugeNames.h"

// The extern declaration in the header must be seen first: without it this const pointer would be
// local to this file and other users would not link.
const char* const DefaultGaugeSection = "Window00";

namespace {

// The order is fixed: index 0 is the lamp and 1 the tuner in every found[2] array, and
// PlanGaugeInstall multiplies the index by TunerOffsetX to place the gauge.
const char* const kGaugeNames[] = {LampGaugeName, TunerGaugeName};

// Takes an unsigned value, so a negative int would come out as a huge number; check the sign
// before converting.
std::string Number(size_t value)
{
    return std::to_string(value);
}

// The module is a file name, found whatever its case.
bool NamesKestrune(const PanelGauge& gauge)
{
    return gauge.Qualified && SameAsciiName(gauge.Module, GaugeModuleName);
}

// 0 for the lamp, 1 for the tuner, -1 for any other gauge.
int KestruneGaugeIndex(const PanelGauge& gauge)
{
    // The gauge name is compared exactly while the module ignores case, so a line with the right
    // module but the wrong case in the gauge name gives -1. SectionRefusal relies on that to spot
    // such lines.
    for (int index = 0; index < 2; ++index)
        if (NamesKestrune(gauge) && gauge.Gauge == kGaugeNames[index])
            return index;
    return -1;
}

std::string SectionLabel(const PanelConfig& config, size_t section)
{
    return "[" + PanelSectionName(config, section) + "]";
}

PanelPlanLine PlanLine(const PanelConfig& config, size_t line, size_t section)
{
    return {line + 1, SectionLabel(config, section), PanelLineText(config, line)};
}

// The message goes in both places because ApplyPanelPlan reports DoneMessage even for a plan that
// changes nothing.
PanelEditPlan Refusal(const std::string& message)
{
    return {PanelPlanRefused, message, message, {}, ""};
}

std::string GaugeSectionList(const PanelConfig& config)
{
    std::string list;
    for (size_t index = 0; index < config.Sections.size(); ++index)
        if (IsGaugeSection(config.Sections[index].Name))
            list += (list.empty() ? "" : ", ") + SectionLabel(config, index);
    return list.empty() ? "none" : list;
}

std::string PathText(const PanelConfig& config)
{
    return WideToUtf8(config.Path);
}

// Where the panel names another aircraft's panel instead of having its own.
bool FindAlias(const PanelConfig& config, std::string* alias)
{
    // Without a [fltsim] section *alias stays as it was and the answer is false, so read *alias
    // only after true.
    int fltsim = FindPanelSection(config, "fltsim");
    bool found = false;
    if (fltsim >= 0)
        *alias = PanelSectionValue(config, fltsim, "alias", &found);
    return found;
}

// Starts at -1, not 0, so that a section without gauges differs from one whose only gauge is
// gauge00.
int HighestNumberIn(const PanelConfig& config, size_t section)
{
    int highest = -1;
    for (const PanelGauge& gauge : config.Gauges)
        if (gauge.Section == section)
            highest = std::max(highest, gauge.Number);
    return highest;
}

bool IsBlankOrComment(const std::string& ascii)
{
    // The first test must come before the indexing, since a blank line gives npos. compare stops
    // at the end of the text, so a line holding a single "/" is no comment and reads nothing past
    // its end.
    size_t first = ascii.find_first_not_of(" \t");
    return first == std::string::npos || ascii[first] == ';' || ascii.compare(first, 2, "//") == 0;
}

// The last gauge line of the section, else its last line that says anything.
size_t InsertionAnchor(const PanelConfig& config, size_t section)
{
    const PanelSection& range = config.Sections[section];
    // The header line doubles as the "no gauge found" mark. With the header at index 10 and gauges
    // at 12 and 15 the anchor is 15. With no gauges, a setting at 11 and a blank line at 12, it is
    // 11, so new lines go above the trailing blanks and comments.
    size_t anchor = range.HeaderLine;
    for (const PanelGauge& gauge : config.Gauges)
        if (gauge.Section == section)
            anchor = std::max(anchor, gauge.Line);
    if (anchor != range.HeaderLine)
        return anchor;
    for (size_t index = range.HeaderLine + 1; index < range.EndLine; ++index)
        if (!IsBlankOrComment(config.Lines[index].Ascii))
            anchor = index;
    return anchor;
}

// Widens each character with a zero byte on the side the encoding needs: "g" becomes 67 00 in
// little endian, 00 67 in big endian, and stays 67 otherwise. That holds for ASCII only, so the
// text passed in must be ASCII.
std::string EncodeAscii(const PanelConfig& config, const std::string& text)
{
    std::string bytes;
    for (char c : text) {
        if (config.Encoding == EncodingUtf16Be)
            bytes += '\0';
        bytes += c;
        if (config.Encoding == EncodingUtf16Le)
            bytes += '\0';
    }
    return bytes;
}

// The anchor's own line end; the file's first one when it has none; else CR LF.
std::string LineEndFor(const PanelConfig& config, const PanelLine& anchor)
{
    // Line ends copied from the file are raw bytes, already in its encoding, and must not go
    // through EncodeAscii again; only the CR LF fallback needs it.
    if (anchor.End > anchor.ContentEnd)
        return config.Bytes.substr(anchor.ContentEnd, anchor.End - anchor.ContentEnd);
    for (const PanelLine& line : config.Lines)
        if (line.End > line.ContentEnd)
            return config.Bytes.substr(line.ContentEnd, line.End - line.ContentEnd);
    return EncodeAscii(config, "\r\n");
}

// Holds for 0 to 99 only: 7 gives "07" and 42 gives "42", but 100 would give a character that is
// no digit.
std::string TwoDigits(int number)
{
    return std::string(1, static_cast<char>('0' + number / 10)) + static_cast<char>('0' + number % 10);
}

// Number 3 for the lamp at 10,10 gives "gauge03=Kestrune!Kestrune, 10, 10, 24, 24": position
// first, then width and height, which are both GaugeSize.
std::string GaugeLine(int number, int gauge, int x, int y)
{
    std::string size = std::to_string(GaugeSize);
    return "gauge" + TwoDigits(number) + "=" + QualifiedGaugeName(kGaugeNames[gauge]) + ", " + std::to_string(x) +
           ", " + std::to_string(y) + ", " + size + ", " + size;
}

// The window's size from its size_mm=W,H, in the units of the gauges' positions.
struct WindowSize {
    // When false, Width and Height are 0 and mean nothing; test this before using them.
    bool Known;
    int Width;
    int Height;
};

// Strips spaces and tabs only. The npos case has to be caught first, because text of nothing but
// blanks has no start for substr.
std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "640, 480" splits at the first comma and each half is trimmed, giving 640 by 480. A missing
// value, a missing comma or a half that does not parse all end as an unknown size, not as an
// error, so an odd size_mm does not by itself block an install. The upper limit keeps the casts to
// int exact.
WindowSize SectionSize(const PanelConfig& config, size_t section)
{
    bool found = false;
    std::string size = PanelSectionValue(config, section, "size_mm", &found);
    size_t comma = size.find(',');
    long long width = 0, height = 0;
    if (!found || comma == std::string::npos ||
        !ParseWholeNumber(Trimmed(size.substr(0, comma)), 0, HighestGaugePosition, width) ||
        !ParseWholeNumber(Trimmed(size.substr(comma + 1)), 0, HighestGaugePosition, height))
        return {false, 0, 0};
    return {true, static_cast<int>(width), static_cast<int>(height)};
}

// Both gauges side by side: the lamp, 6 pixels, the tuner.
const int kBothGaugesWidth = TunerOffsetX + GaugeSize;

// The top right corner, DefaultGaugeMargin in, or nearer the edge in a small window.
void DefaultPosition(const WindowSize& size, int* x, int* y)
{
    *x = DefaultGaugeMargin;
    *y = DefaultGaugeMargin;
    // Without a size there is no right edge to measure from, so the top left margin set above
    // stands.
    if (!size.Known)
        return;
    // The pair is 30 + 24 = 54 wide. A window 640 wide gives 640 - 10 - 54 = 576, so the pair ends
    // at 630, 10 short of the edge. At 60 wide this is -4, and the fallback takes min(10, 6) = 6,
    // ending exactly at 60. At 40 wide the result is held at 0 and PlacementRefusal then turns the
    // window down.
    const int rightmost = size.Width - DefaultGaugeMargin - kBothGaugesWidth;
    *x = rightmost >= DefaultGaugeMargin ? rightmost : std::max(0, std::min(DefaultGaugeMargin, size.Width - kBothGaugesWidth));
    *y = std::max(0, std::min(DefaultGaugeMargin, size.Height - GaugeSize));
}

std::string SizeText(const WindowSize& size)
{
    return Number(static_cast<size_t>(size.Width)) + " by " + Number(static_cast<size_t>(size.Height));
}

// Why the gauges added at x,y would not show, empty when they show; `from` and
// `to` are the left edge of the first gauge added and the right edge of the last.
std::string PlacementRefusal(const PanelConfig& config, size_t section, const WindowSize& size, int from, int to,
                             int y, CompanionFace face)
{
    const std::string lower = FaceActionText(ActionGiveLowerPosition, face);
    const std::string window = SectionLabel(config, section) + " of " + PathText(config);
    // Needs no window size, so it comes before the return for unknown sizes. `to` less GaugeSize
    // is the left edge of the last gauge: with both gauges added at X 32740 it is 32770, past
    // 32767, and the message offers 32767 - 30 = 32737.
    if (to - GaugeSize > HighestGaugePosition || y > HighestGaugePosition)
        return "the tuner would sit at " + Number(static_cast<size_t>(to - GaugeSize)) + "," +
               Number(static_cast<size_t>(y)) + ", past " + Number(HighestGaugePosition) +
               ", the highest position; " + lower + " " +
               Number(HighestGaugePosition - TunerOffsetX);
    if (!size.Known)
        return "";
    // Asks for room for both gauges, 54 by 24, even when just one is being added. It must stay
    // ahead of the next check, whose message subtracts these sizes from the window's and would go
    // below zero.
    if (size.Width < kBothGaugesWidth || size.Height < GaugeSize)
        return window + " is " + SizeText(size) + " (size_mm), too small for the two gauges, " +
               Number(kBothGaugesWidth) + " by " + Number(GaugeSize) + ": choose a larger window";
    // Touching the edge is allowed. In a 640 by 480 window both gauges at 600,10 reach 654 and are
    // refused, with X at most 640 - 54 = 586 and Y at most 480 - 24 = 456 as the advice.
    if (to > size.Width || y + GaugeSize > size.Height)
        return "the gauges at " + Number(static_cast<size_t>(from)) + "," + Number(static_cast<size_t>(y)) +
               " would reach " + Number(static_cast<size_t>(to)) + "," + Number(static_cast<size_t>(y + GaugeSize)) +
               ", outside " + window + ", which is " + SizeText(size) +
               " (size_mm): " + lower + " " + Number(static_cast<size_t>(size.Width - kBothGaugesWidth)) +
               " and Y at most " + Number(static_cast<size_t>(size.Height - GaugeSize));
    return "";
}

// The smallest numbers no gauge line of the section uses: the simulator reads
// a window's gauges up to the first missing number, so these are always read.
std::vector<int> FreeGaugeNumbers(const PanelConfig& config, size_t section, int count)
{
    // One flag per number from 0 to 99. Numbers outside that range are skipped so that they cannot
    // index past the flags, and a number used twice just sets its flag again. With 0, 1 and 3 in
    // use and a count of 2 the answer is 2 and 4. It can hold fewer than `count` numbers, which
    // callers must check.
    std::vector<bool> used(HighestGaugeNumber + 1, false);
    for (const PanelGauge& gauge : config.Gauges)
        if (gauge.Section == section && gauge.Number >= 0 && gauge.Number <= HighestGaugeNumber)
            used[static_cast<size_t>(gauge.Number)] = true;
    std::vector<int> free;
    for (int number = 0; number <= HighestGaugeNumber && static_cast<int>(free.size()) < count; ++number)
        if (!used[static_cast<size_t>(number)])
            free.push_back(number);
    return free;
}

// The header lines of every section called as the chosen one, when there are several.
std::string DuplicateSections(const PanelConfig& config, size_t chosen)
{
    std::string lines;
    int count = 0;
    for (size_t index = 0; index < config.Sections.size(); ++index)
        if (SameAsciiName(config.Sections[index].Name, config.Sections[chosen].Name)) {
            lines += (lines.empty() ? "" : " and ") + Number(config.Sections[index].HeaderLine + 1);
            ++count;
        }
    return count > 1 ? lines : "";
}

// What stops an install into the section, empty when nothing does.
std::string SectionRefusal(const PanelConfig& config, const GaugePlacement& placement, int* section)
{
    // The alias is looked at first, before any section, so *section is not yet set when that
    // refusal returns. Use *section only when the returned text is empty.
    std::string alias;
    if (FindAlias(config, &alias))
        return PathText(config) + " uses the panel of another aircraft (alias=" + alias +
               "); edit the panel.cfg in " + AliasedPanelFolder(PathText(config), alias) + " instead";
    *section = FindPanelSection(config, placement.Section);
    // Must come before the lines below, which use *section as an index.
    if (*section < 0)
        return "there is no section [" + placement.Section + "] in " + PathText(config) +
               "; its panel windows are " + GaugeSectionList(config);
    if (!IsGaugeSection(config.Sections[*section].Name))
        return SectionLabel(config, *section) + " of " + PathText(config) +
               " is not a panel window; its panel windows are " + GaugeSectionList(config);
    const std::string duplicates = DuplicateSections(config, static_cast<size_t>(*section));
    if (!duplicates.empty())
        return PathText(config) + " has more than one section " + SectionLabel(config, *section) + " (lines " +
               duplicates + "), and which one the simulator uses is not certain: make them one section first";
    // Looks through every section, not just the chosen one. FindInstalled passes over such a line,
    // so without this stop an install would count its gauge as missing and add another line beside
    // it.
    for (const PanelGauge& gauge : config.Gauges)
        if (NamesKestrune(gauge) && KestruneGaugeIndex(gauge) < 0)
            return "line " + Number(gauge.Line + 1) + " of " + PathText(config) + " names " +
                   PanelLineText(config, gauge.Line) +
                   ", a gauge Kestrune.gau does not have (gauge names are case-exact); take the Kestrune lines "
                   "out first";
    return "";
}

// Keeps the first match in file order from whichever section it is in. The pointers lead into
// config.Gauges, so they last only as long as config does and while that list is not changed.
void FindInstalled(const PanelConfig& config, const PanelGauge* found[2])
{
    found[0] = found[1] = nullptr;
    for (const PanelGauge& gauge : config.Gauges) {
        int index = KestruneGaugeIndex(gauge);
        if (index >= 0 && !found[index])
            found[index] = &gauge;
    }
}

// Both pointers must be set. Lines ends up with the lamp at 0 and the tuner at 1, which the
// message below counts on.
PanelEditPlan AlreadyInstalled(const PanelConfig& config, const PanelGauge* found[2])
{
    PanelEditPlan plan = {PanelPlanNothingToDo, "", "", {}, ""};
    for (int index = 0; index < 2; ++index)
        plan.Lines.push_back(PlanLine(config, found[index]->Line, found[index]->Section));
    plan.Message = "both gauges are in " + PathText(config) + " already: line " + Number(plan.Lines[0].LineNumber) +
                   " in " + plan.Lines[0].Section + " and line " + Number(plan.Lines[1].LineNumber) + " in " +
                   plan.Lines[1].Section + "; nothing changed";
    plan.DoneMessage = plan.Message;
    return plan;
}

// A Kestrune line as its section and its text, whatever the line's number.
std::string LineIdentity(const PanelConfig& config, const PanelGauge& gauge)
{
    // Section names are lowered because they match in any case, while the line itself is compared
    // byte for byte without its line end. A line whose position was edited since is therefore a
    // different line. The "\n" keeps the section name and the text from running together.
    std::string section = config.Sections[gauge.Section].Name;
    std::transform(section.begin(), section.end(), section.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return section + "\n" + config.Bytes.substr(config.Lines[gauge.Line].Begin,
                                                 config.Lines[gauge.Line].ContentEnd - config.Lines[gauge.Line].Begin);
}

// How many times each Kestrune line stands in the original.
std::map<std::string, int> OriginalKestruneLines(const PanelConfig* original)
{
    // A null original gives an empty map, and PlanGaugeRemoval then keeps no line.
    std::map<std::string, int> lines;
    if (original)
        for (const PanelGauge& gauge : original->Gauges)
            if (NamesKestrune(gauge))
                ++lines[LineIdentity(*original, gauge)];
    return lines;
}

std::string KeptLinesText(const std::vector<PanelPlanLine>& kept)
{
    std::string text;
    for (const PanelPlanLine& line : kept)
        text += (text.empty() ? "" : ", ") + std::string("line ") + Number(line.LineNumber) + " " + line.Section +
                " " + line.Text;
    return text;
}

}  // namespace

std::string QualifiedGaugeName(const char* gauge)
{
    return std::string(GaugeModuleName) + "!" + gauge;
}


GaugePlacement DefaultPlacement()
{
    // The zeros are placeholders: with PositionGiven false PlanGaugeInstall replaces them through
    // DefaultPosition.
    return {DefaultGaugeSection, false, 0, 0};
}

std::string ParseGaugePosition(const std::string& text, int* x, int* y)
{
    // Both numbers are parsed into locals first, so *x and *y are untouched when the text is
    // refused.
    size_t comma = text.find(',');
    long long values[2] = {-1, -1};
    if (comma == std::string::npos ||
        !ParseWholeNumber(text.substr(0, comma), 0, HighestGaugePosition, values[0]) ||
        !ParseWholeNumber(text.substr(comma + 1), 0, HighestGaugePosition, values[1]))
        return "the position \"" + text + "\" is not X,Y with two whole numbers from 0 to " +
               Number(HighestGaugePosition);
    *x = static_cast<int>(values[0]);
    *y = static_cast<int>(values[1]);
    return "";
}

std::vector<PanelSectionSummary> ListPanelSections(const PanelConfig& config)
{
    std::vector<PanelSectionSummary> summaries;
    for (size_t index = 0; index < config.Sections.size(); ++index) {
        const PanelSection& section = config.Sections[index];
        PanelSectionSummary summary = {PanelSectionName(config, index), section.HeaderLine + 1, IsGaugeSection(section.Name),
                                       0, HighestNumberIn(config, index), false, ""};
        for (const PanelGauge& gauge : config.Gauges)
            if (gauge.Section == index) {
                ++summary.GaugeCount;
                summary.HasKestrune = summary.HasKestrune || NamesKestrune(gauge);
            }
        // Titles are kept under the window's own name as the key, so the section name is what is
        // looked up, and only for sections that take gauges.
        const int titles = FindPanelSection(config, "Window Titles");
        bool titled = false;
        if (titles >= 0 && summary.TakesGauges)
            summary.Title = PanelSectionValue(config, static_cast<size_t>(titles), section.Name.c_str(), &titled);
        summaries.push_back(summary);
    }
    return summaries;
}

std::vector<PanelGauge> GaugesPastAGap(const PanelConfig& config, size_t section, int* firstMissing)
{
    // Gauges 0, 1, 3 and 4 give a first missing number of 2 and return 3 and 4. When all hundred
    // numbers are taken there is no gap, and *firstMissing becomes 100.
    std::vector<int> free = FreeGaugeNumbers(config, section, 1);
    *firstMissing = free.empty() ? HighestGaugeNumber + 1 : free[0];
    std::vector<PanelGauge> hidden;
    for (const PanelGauge& gauge : config.Gauges)
        if (gauge.Section == section && gauge.Number > *firstMissing)
            hidden.push_back(gauge);
    return hidden;
}

std::string AliasedPanelFolder(const std::string& panelPath, const std::string& alias)
{
    // panel.cfg, its panel folder, the aircraft's folder: what is left holds the aircraft.
    size_t end = panelPath.size();
    // Each pass cuts one name off the end. From "C:\Sim\Airplanes\A\panel\panel.cfg" three passes
    // leave "C:\Sim\Airplanes", and with the separator put back the alias "B\panel" gives
    // "C:\Sim\Airplanes\B\panel". A path with fewer than three separators has no such folder, so
    // the alias is returned alone.
    for (int level = 0; level < 3; ++level) {
        size_t slash = end == 0 ? std::string::npos : panelPath.find_last_of("\\/", end - 1);
        if (slash == std::string::npos)
            return alias;
        end = slash;
    }
    return panelPath.substr(0, end + 1) + alias;
}

PanelEditPlan PlanGaugeInstall(const PanelConfig& config, const GaugePlacement& placement)
{
    int section = -1;
    std::string refusal = SectionRefusal(config, placement, &section);
    if (!refusal.empty())
        return Refusal(refusal);
    const PanelGauge* found[2];
    FindInstalled(config, found);
    // The whole panel counts here, so gauges standing in another section than the chosen one also
    // mean nothing to do.
    if (found[0] && found[1])
        return AlreadyInstalled(config, found);
    // One gauge may be there already, perhaps in another section; then only the other is added and
    // only one number is needed.
    int missing = !found[0] && !found[1] ? 2 : 1;
    std::vector<int> numbers = FreeGaugeNumbers(config, static_cast<size_t>(section), missing);
    if (static_cast<int>(numbers.size()) < missing)
        return Refusal(SectionLabel(config, section) + " of " + PathText(config) +
                       " has no free gauge number: every number from gauge00 to gauge" + Number(HighestGaugeNumber) +
                       " but " + Number(numbers.size()) + " is in use");
    const WindowSize size = SectionSize(config, static_cast<size_t>(section));
    int x = placement.X, y = placement.Y;
    if (!placement.PositionGiven)
        DefaultPosition(size, &x, &y);
    // X is the lamp's place even when the lamp is not being added. At X 100 both gauges span 100
    // to 154, the tuner alone 130 to 154, and the lamp alone 100 to 124.
    const int from = x + (found[0] ? TunerOffsetX : 0);
    const int to = x + (found[1] ? GaugeSize : kBothGaugesWidth);
    refusal = PlacementRefusal(config, static_cast<size_t>(section), size, from, to, y, placement.Face);
    if (!refusal.empty())
        return Refusal(refusal);

    size_t anchor = InsertionAnchor(config, section);
    const PanelLine& line = config.Lines[anchor];
    std::string lineEnd = LineEndFor(config, line);
    // When the anchor is the file's last line and has no line end, each new line gets its line end
    // in front instead of behind. Otherwise the new text would run on from the anchor, and the
    // file would gain a line end it never had.
    bool anchorEnded = line.End > line.ContentEnd;
    PanelEditPlan plan = {PanelPlanChanges, "", "", {}, ""};
    std::string inserted;
    for (int gauge = 0; gauge < 2; ++gauge) {
        if (found[gauge])
            continue;
        // `numbers` has one entry per missing gauge, so it is indexed by how many lines are
        // planned so far, not by `gauge`: with the lamp present the tuner takes numbers[0].
        std::string text = GaugeLine(numbers[plan.Lines.size()], gauge, x + gauge * TunerOffsetX, y);
        inserted += anchorEnded ? EncodeAscii(config, text) + lineEnd : lineEnd + EncodeAscii(config, text);
        plan.Lines.push_back({anchor + 2 + plan.Lines.size(), SectionLabel(config, section), text});
    }
    // Everything before and after the anchor's end is copied as raw bytes, so the encoding and
    // mixed line ends elsewhere survive.
    plan.NewBytes = config.Bytes.substr(0, line.End) + inserted + config.Bytes.substr(line.End);
    std::string where = SectionLabel(config, section) + " of " + PathText(config) + ", after line " + Number(anchor + 1);
    plan.Message = "adds to " + where + ":";
    plan.DoneMessage = "added to " + where + ":";
    return plan;
}

PanelEditPlan PlanGaugeRemoval(const PanelConfig& config, const PanelConfig* original)
{
    std::vector<bool> removed(config.Lines.size(), false);
    std::map<std::string, int> before = OriginalKestruneLines(original);
    std::vector<PanelPlanLine> kept;
    PanelEditPlan plan = {PanelPlanChanges, "", "", {}, ""};
    for (const PanelGauge& gauge : config.Gauges) {
        if (!NamesKestrune(gauge))
            continue;
        // A line that is not in the map is entered with 0 and so is taken out. Counting matters
        // for identical lines: if the original held one and the file now holds two, the first in
        // file order is kept and the second goes.
        int& standing = before[LineIdentity(config, gauge)];
        if (standing > 0) {
            --standing;
            kept.push_back(PlanLine(config, gauge.Line, gauge.Section));
            continue;
        }
        removed[gauge.Line] = true;
        plan.Lines.push_back(PlanLine(config, gauge.Line, gauge.Section));
    }
    const std::string keeping = kept.empty() ? "" : " (keeping " + KeptLinesText(kept) +
                                                        ", which it held before the first change)";
    if (plan.Lines.empty())
    {
        std::string nothing = kept.empty() ? "no line of " + PathText(config) + " names Kestrune!; nothing changed"
                                           : "the Kestrune lines of " + PathText(config) +
                                                 " were there before the first change: " + KeptLinesText(kept) +
                                                 "; nothing changed";
        return {PanelPlanNothingToDo, nothing, nothing, {}, ""};
    }

    // One past the last index stands for "no line kept", which makes the line-end check below
    // false when there is nothing to trim.
    size_t lastKept = config.Lines.size();
    // Carries over whatever bytes stand before the first line. front() is valid because a gauge
    // line was found, so there is at least one line.
    plan.NewBytes = config.Bytes.substr(0, config.Lines.front().Begin);
    for (size_t index = 0; index < config.Lines.size(); ++index)
        if (!removed[index]) {
            const PanelLine& line = config.Lines[index];
            plan.NewBytes += config.Bytes.substr(line.Begin, line.End - line.Begin);
            lastKept = index;
        }
    // A file that ended without a line end still does, as it did before the install.
    const PanelLine& last = config.Lines.back();
    // Applies only when the last line had no line end and was itself taken out. The last kept
    // line's end is then the tail of NewBytes and is cut by its length in bytes, which covers
    // UTF-16 line ends too.
    if (last.End == last.ContentEnd && lastKept < config.Lines.size() - 1) {
        const PanelLine& kept = config.Lines[lastKept];
        plan.NewBytes.resize(plan.NewBytes.size() - (kept.End - kept.ContentEnd));
    }
    plan.Message = "takes out of " + PathText(config) + keeping + ":";
    plan.DoneMessage = "took out of " + PathText(config) + keeping + ":";
    return plan;
}
