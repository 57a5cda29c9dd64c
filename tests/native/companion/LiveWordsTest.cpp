// The shared block's fields in a pilot's words, who has which module loaded,
// and which lines a running watch prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/companion/live/LiveReport.h"
#include "tools/companion/console/ConsoleWording.h"
#include "tools/setup/WindowWording.h"

namespace {

// PanelState, ExternalLamp, NextState, LastToken23, LastFrequency, RetunePending, ChannelScanLimit
LiveFields Fields(int panel, int lamp, int next, int frequency, int pending)
{
    // The values go in by position, so their order must stay that of the list above. LastToken23
    // is fixed at 0 and ChannelScanLimit at 30; a test that needs another token sets it through
    // Values afterwards.
    return LiveFields{{panel, lamp, next, 0, frequency, pending, 30}};
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Ends each line with a line feed, so that one search covers a whole report and a failed check can
// print it readably.
std::string AllLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(LiveWords, TheComFrequencyIsReadAsTheModuleKeysIt)
{
    // The four hexadecimal digits are the frequency's last four decimal digits, with the leading 1
    // left out: 0x2345 reads as 123.45. Shown and Key differ on purpose: 136.98 and 117.95 can be
    // displayed but have no channel key, while 0x23A5 and 0x12345 give neither.
    struct Case { uint32_t Bcd; const char* Key; const char* Shown; } cases[] = {
        {0x2345, "123.45", "123.45"},
        {0x1800, "118.00", "118.00"},
        {0x3697, "136.97", "136.97"},
        {0x3698, "", "136.98"},   // a name of the band's last block, but no key
        {0x1795, "", "117.95"},
        {0x23A5, "", ""},         // no BCD digit
        {0x12345, "", ""},        // five digits
    };
    for (const Case& row : cases) {
        EXPECT_EQ(ComBcdText(row.Bcd), row.Shown) << std::hex << row.Bcd;
        EXPECT_EQ(LiveChannelKey(Fields(1, 1, 1, static_cast<int>(row.Bcd), 0)), row.Key) << std::hex << row.Bcd;
    }
}

// Feeds raw field values to LiveSummary and LiveStateLines and looks for the expected words as
// parts of the result, so other wording around them may change freely.
TEST(LiveWords, EachStateSaysWhatTheTunerShowsAndWhatRetunes)
{
    // The arguments are panel, lamp, next, frequency and pending. With a frequency set and nothing
    // pending, a NextState of 1 reads here as a retune that did not work and 2 as one that did;
    // pending 1 reads as waiting. Frequency 0 means no frame yet, so the power is not known
    // although PanelState is 1. 0x2345 stands for both dialled forms, 123.450 and 123.455.
    struct Case {
        const char* Name;
        LiveFields State;
        const char* Summary;
        const char* Line;  // one of the report's lines
    } cases[] = {
        {"loaded, no frame", Fields(1, 1, 1, 0, 0), "no frame yet | lamp red (1)", "Power: not known yet"},
        {"new frequency", Fields(1, 1, 1, 0x2345, 1),
         "power on | COM 123.45 (123.450, 123.455) | tuner red, retune waiting | lamp red (1)",
         "Retune: waits; it runs when the pointer rests on the red tuner lamp"},
        {"tuned", Fields(2, 1, 2, 0x2345, 0),
         "power on | COM 123.45 (123.450, 123.455) | tuner green, last retune worked | lamp red (1)",
         "Last retune: worked"},
        {"retune failed", Fields(1, 1, 1, 0x2460, 0),
         "power on | COM 124.60 (124.600, 124.605) | tuner red, last retune did not work | lamp red (1)",
         "kestrune-channels check 124.60 shows it here"},
        {"power off", Fields(0, 2, 2, 0x2345, 1), "power off | COM 123.45 (123.450, 123.455) | tuner grey, "
                                                  "retune waiting | lamp grey (2)",
         "Retune: waits for the power"},
        {"lamp 3", Fields(3, 3, 2, 0x2346, 0), "COM 123.46 (123.460, 123.465) | tuner green, last retune worked | "
                                               "lamp no picture (3)",
         "COM frequency: 123.46, dialled as 123.460 or 123.465"},
        {"outside the band", Fields(1, 1, 1, 0x1795, 1), "COM outside 118.00 to 136.97", "117.95, outside"},
    };
    for (const Case& row : cases) {
        EXPECT_TRUE(Has(LiveSummary(row.State), row.Summary)) << row.Name << ": " << LiveSummary(row.State);
        // Line may be any line of the report, so the lines are joined before the search.
        std::string report = AllLines(LiveStateLines(row.State, FaceConsole));
        EXPECT_TRUE(Has(report, row.Line)) << row.Name << ":\n" << report;
    }
}

TEST(LiveWords, EachFaceNamesItsOwnWayToSeeWhyAndToAdd)
{
    // Nothing is pending and NextState is 1, which is the failed retune: that is the state in
    // which the report says where to see why.
    LiveFields failed = Fields(1, 1, 1, 0x2345, 0);
    EXPECT_TRUE(Has(AllLines(LiveStateLines(failed, FaceWindow)), "Try for 123.45 shows it here"));
    // Found stays unset here, so a key alone reads as a missing entry and brings the advice to add
    // it.
    LiveEntry missing;
    missing.Key = "123.45";
    EXPECT_EQ(LiveEntryText(missing, FaceConsole), "no entry for 123.45: add it: kestrune-channels add 123.45 ...");
    EXPECT_TRUE(Has(LiveEntryText(missing, FaceWindow), "click Add this frequency... in the Live window"));
    LiveEntry found = missing;
    found.Found = true;
    found.Summary = "127.0.0.1:8768, call sign KST123, channel Approach";
    EXPECT_EQ(LiveEntryText(found, FaceConsole), "entry 123.45: 127.0.0.1:8768, call sign KST123, channel Approach");
    // Without a key there is no frequency to speak of, and the text is empty rather than advice
    // about a nameless entry.
    EXPECT_EQ(LiveEntryText(LiveEntry(), FaceConsole), "");
}

// SameFile is taken from the caller and not worked out from the paths, so each test must keep it
// in step with the module path it gives.
ModuleHolder Holder(unsigned long id, const wchar_t* program, const wchar_t* module, bool same)
{
    ModuleHolder holder;
    holder.ProcessId = id;
    holder.ProgramPath = program;
    holder.ModulePath = module;
    holder.SameFile = same;
    return holder;
}

// Adds holders to one sighting step by step, so the case moves from none to another copy to
// loaded. The order of the steps matters, as each check builds on the holders already there.
TEST(ModuleSighting, TellsTheFileAskedAboutFromACopyAndFromNone)
{
    ModuleSighting sighting;
    sighting.AskedPath = L"C:\\Kestrune\\Kestrune.gau";
    EXPECT_EQ(SightingCaseOf(sighting), SightingNone);
    // With no holders the result is null, so a caller has to test it before reading a process id.
    EXPECT_EQ(MainHolder(sighting), nullptr);
    EXPECT_TRUE(Has(AllLines(SightingLines(sighting, FaceConsole)), "no process has any Kestrune.gau loaded"));

    // A module of the same file name in another folder is no match for AskedPath; it only turns
    // the case into another copy.
    sighting.Holders.push_back(
        Holder(40, L"C:\\Sim\\sim.exe", L"C:\\Sim\\SimObjects\\Kite\\panel\\Kestrune.gau", false));
    EXPECT_EQ(SightingCaseOf(sighting), SightingOtherCopy);
    std::string copy = AllLines(SightingLines(sighting, FaceConsole));
    EXPECT_TRUE(Has(copy, "no process has C:\\Kestrune\\Kestrune.gau loaded")) << copy;
    EXPECT_TRUE(Has(copy, "C:\\Sim\\sim.exe (process 40) has another Kestrune.gau loaded: "
                          "C:\\Sim\\SimObjects\\Kite\\panel\\Kestrune.gau, in an aircraft's panel folder, "
                          "which the simulator searches first")) << copy;
    // The advice repeats the copy's full path in quotes, ready to be used as the option's value.
    EXPECT_TRUE(Has(copy, "kestrune-channels watch --module \"C:\\Sim\\SimObjects\\Kite\\panel\\Kestrune.gau\""));

    sighting.Holders.push_back(Holder(41, L"C:\\Tools\\lamp.exe", L"C:\\Kestrune\\Kestrune.gau", true));
    EXPECT_EQ(SightingCaseOf(sighting), SightingLoaded);
    // The matching holder was added second, yet it is the main one: process 41 wins over 40
    // because its file is the one asked about.
    EXPECT_EQ(MainHolder(sighting)->ProcessId, 41u);
    // Once the asked file is loaded somewhere, the advice to watch the other copy goes, even
    // though process 40 still holds it.
    EXPECT_FALSE(Has(AllLines(SightingLines(sighting, FaceConsole)), "watch --module"));
}

// Builds a snapshot in which the simulator holds the watched file and the fields were read. The
// key follows from the frequency and Found is not set, so a valid frequency reads as having no
// entry.
LiveSnapshot Watched(const LiveFields& fields)
{
    LiveSnapshot snapshot;
    snapshot.Sighting.AskedPath = L"C:\\Sim\\Gauges\\Kestrune.gau";
    snapshot.Sighting.Holders.push_back(Holder(40, L"C:\\Sim\\sim.exe", L"C:\\Sim\\Gauges\\Kestrune.gau", true));
    snapshot.WatchedPath = snapshot.Sighting.AskedPath;
    snapshot.FieldsRead = true;
    snapshot.Fields = fields;
    snapshot.Entry.Key = LiveChannelKey(fields);
    return snapshot;
}

TEST(LiveChanges, OneLineForEachChangeAndNoneWithout)
{
    LiveSnapshot first = Watched(Fields(1, 1, 1, 0x2345, 1));
    // A null previous snapshot means the watch has just begun, so both the holder's line and the
    // state's line are printed.
    std::vector<std::string> lines = LiveChangeLines(nullptr, first, FaceConsole);
    ASSERT_EQ(lines.size(), 2u) << AllLines(lines);
    EXPECT_EQ(lines[0], "C:\\Sim\\sim.exe (process 40) has C:\\Sim\\Gauges\\Kestrune.gau loaded");
    EXPECT_TRUE(Has(lines[1], "tuner red, retune waiting | lamp red (1) | no entry for 123.45")) << lines[1];

    EXPECT_TRUE(LiveChangeLines(&first, first, FaceConsole).empty());

    // The holder is the same as before, so just the state's line comes back.
    LiveSnapshot tuned = Watched(Fields(2, 1, 2, 0x2345, 0));
    lines = LiveChangeLines(&first, tuned, FaceConsole);
    ASSERT_EQ(lines.size(), 1u) << AllLines(lines);
    EXPECT_TRUE(Has(lines[0], "tuner green, last retune worked")) << lines[0];

    // A field that the words do not show (variable 23) changes nothing printed.
    LiveSnapshot token = tuned;
    token.Fields.Values[LiveLastToken23] = 7;
    EXPECT_TRUE(LiveChangeLines(&tuned, token, FaceConsole).empty());

    // The holder has gone and no fields were read. One line says so, and no state line with stale
    // values follows it.
    LiveSnapshot gone;
    gone.Sighting.AskedPath = tuned.Sighting.AskedPath;
    lines = LiveChangeLines(&tuned, gone, FaceConsole);
    ASSERT_EQ(lines.size(), 1u) << AllLines(lines);
    EXPECT_TRUE(Has(lines[0], "no process has any Kestrune.gau loaded"));
}

}  // namespace
