// The panel script's lines, parsed: what each command carries, and the
// lines that are refused with the reason.

#include "tools/panel-simulator/ScriptCommand.h"

#include "tests/wine/common/WineCheck.h"

#include <cstring>

namespace {

// Feeds single script lines to ParseScriptLine and compares what comes back with tables of
// accepted and refused lines, then tries lines that hold no command. An accepted row must match in
// every field, so those its command does not use are expected to be zero or empty. A refused row
// must fail with a given piece of text in its error. Each line gets a fresh command and error, so
// rows do not affect one another and can be added in any order.
struct GoodLine {
    const char* Line;
    CommandKind Kind;
    uint32_t Bcd;
    int32_t Number;
    const char* Gauge;
    const char* Name;
};

// Bcd holds the frequency without its leading 1, one decimal digit per hex digit: 122.80 becomes
// 0x2280. A third decimal is dropped, not rounded: 136.975 gives 0x3697, and 199.995 gives 0x9999
// where rounding would leave the range. A bare "frame" means 1. The names lamp and tuner turn into
// Kestrune and Pallomer, while an unknown gauge such as Radio passes through, so the parser does
// not refuse it.
const GoodLine kGoodLines[] = {
    {"com 122.80", CommandCom, 0x2280, 0, "", ""},
    {"com 122.8", CommandCom, 0x2280, 0, "", ""},
    {"com 118", CommandCom, 0x1800, 0, "", ""},
    {"com 100.00", CommandCom, 0x0000, 0, "", ""},
    {"com 199.99", CommandCom, 0x9999, 0, "", ""},
    {"com 136.97  # top of the band", CommandCom, 0x3697, 0, "", ""},
    // Three decimals as a radio shows them: the variable keeps two.
    {"com 122.805", CommandCom, 0x2280, 0, "", ""},
    {"com 118.205", CommandCom, 0x1820, 0, "", ""},
    {"com 136.975", CommandCom, 0x3697, 0, "", ""},
    {"com 199.995", CommandCom, 0x9999, 0, "", ""},
    {"power on", CommandPower, 0, 0, "", ""},
    {"frame", CommandFrame, 0, 1, "", ""},
    {"frame 250", CommandFrame, 0, 250, "", ""},
    {"var23 -7", CommandVar23, 0, -7, "", ""},
    {"lamp 4", CommandLamp, 0, 4, "", ""},
    {"lamp -2147483648", CommandLamp, 0, INT32_MIN, "", ""},
    {"hover lamp", CommandHover, 0, 0, "Kestrune", ""},
    {"\thover tuner\r", CommandHover, 0, 0, "Pallomer", ""},
    {"click Pallomer", CommandClick, 0, 0, "Pallomer", ""},
    // Gauge names as the help writes them, in any letter case, and as panel.cfg joins them.
    {"hover Kestrune", CommandHover, 0, 0, "Kestrune", ""},
    {"hover Lamp", CommandHover, 0, 0, "Kestrune", ""},
    {"click TUNER", CommandClick, 0, 0, "Pallomer", ""},
    {"hover pallomer", CommandHover, 0, 0, "Pallomer", ""},
    {"hover Kestrune!Pallomer", CommandHover, 0, 0, "Pallomer", ""},
    {"click kestrune!lamp", CommandClick, 0, 0, "Kestrune", ""},
    {"hover Radio", CommandHover, 0, 0, "Radio", ""},
    {"picture", CommandPicture, 0, 0, "", ""},
    {"picture approach", CommandPicture, 0, 0, "", "approach.png"},
    {"picture final.png", CommandPicture, 0, 0, "", "final.png"},
    {"sleep 0", CommandSleep, 0, 0, "", ""},
};

// Message is only a part of the expected error text, so the rest of the wording may change.
struct BadLine {
    const char* Line;
    const char* Message;
};

// Several rows sit just past a limit: frame takes 1 to 100000, sleep goes up to 60000, and
// 2147483648 is one more than an int32_t holds. Command words are case-sensitive, unlike gauge
// names, so "Power" is unknown. 99.995 is refused for its range, while a fourth decimal has a
// message of its own.
const BadLine kBadLines[] = {
    {"com 136.9751", "more than three digits after the point"},
    {"com 99.995", "outside 100.00 to 199.99"},
    {"com 99.99", "outside 100.00 to 199.99"},
    {"com 200.00", "outside 100.00 to 199.99"},
    {"com 1e2", "not a frequency"},
    {"com 122.", "not a frequency"},
    {"com .80", "not a frequency"},
    {"com 122,80", "not a frequency"},
    {"com 122.80 119.10", "usage: com"},
    {"power", "usage: power"},
    {"power 1", "neither on nor off"},
    {"Power on", "unknown command \"Power\""},
    {"frame 0", "not a whole number from 1 to 100000"},
    {"frame 100001", "not a whole number from 1 to 100000"},
    {"frame 2x", "not a whole number"},
    {"lamp 2147483648", "not a whole number"},
    {"lamp", "usage: lamp"},
    {"var23 0x10", "not a whole number"},
    {"lamp +2", "lamp: \"+2\" is not a whole number"},
    {"var23 --1", "not a whole number"},
    {"frame \xEF\xBC\x92", "not a whole number"},
    {"hover", "usage: hover"},
    {"picture ../up", "not a plain file name"},
    {"picture a\\b", "not a plain file name"},
    {"sleep 60001", "not a whole number from 0 to 60000"},
};

void CheckGoodLine(const GoodLine& row)
{
    ScriptCommand command;
    // Starts as true, so the line passes only if the parser clears it.
    bool empty = true;
    std::string error;
    // After a refusal the command's fields say nothing useful, so the comparisons are skipped.
    if (!ok(ParseScriptLine(row.Line, command, empty, error) && !empty, "'%s' refused: %s", row.Line, error.c_str()))
        return;
    ok(command.Kind == row.Kind, "'%s': kind %d, expected %d", row.Line, command.Kind, row.Kind);
    ok(command.Bcd == row.Bcd, "'%s': BCD 0x%X, expected 0x%X", row.Line, command.Bcd, row.Bcd);
    ok(command.Number == row.Number, "'%s': number %ld", row.Line, static_cast<long>(command.Number));
    // The left sides are std::string, so == compares the text and not the pointers.
    ok(command.Gauge == row.Gauge && command.Name == row.Name, "'%s': gauge '%s', name '%s'", row.Line,
       command.Gauge.c_str(), command.Name.c_str());
}

void CheckBadLine(const BadLine& row)
{
    ScriptCommand command;
    bool empty = true;
    std::string error;
    ok(!ParseScriptLine(row.Line, command, empty, error), "'%s' accepted", row.Line);
    // Checked even when the line was wrongly accepted, so such a row can report two failures.
    ok(error.find(row.Message) != std::string::npos, "'%s': message '%s', expected '%s'", row.Line, error.c_str(),
       row.Message);
}

// A blank or comment-only line is a success with empty set, not an error, so callers must look at
// both the return value and the flag.
void CheckEmptyLines()
{
    for (const char* line : {"", "   \r", "# power on", "  # comment only"}) {
        ScriptCommand command;
        // Starts as false, the opposite of the other checks, so the parser has to set it.
        bool empty = false;
        std::string error;
        ok(ParseScriptLine(line, command, empty, error) && empty, "'%s' not taken as empty: %s", line, error.c_str());
    }
    ScriptCommand command;
    bool empty = true;
    std::string error;
    // Text must come back without the outer spaces and the comment: "  frame 3   # settle" becomes
    // "frame 3".
    ok(ParseScriptLine("  frame 3   # settle", command, empty, error) && command.Text == "frame 3",
       "command text '%s'", command.Text.c_str());
}

}  // namespace

int main()
{
    for (const GoodLine& row : kGoodLines)
        CheckGoodLine(row);
    for (const BadLine& row : kBadLines)
        CheckBadLine(row);
    CheckEmptyLines();
    return WineCheckSummary();
}
