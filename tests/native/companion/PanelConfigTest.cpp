// Installing the gauges into panel configurations and taking them out, byte
// for byte, on the fixtures the Wine tests give the real installer too.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/companion/panel-config/PanelConfigEdit.h"

namespace {

// Takes panel.cfg bytes through reading, planning an install and planning a removal, and judges
// each plan by its Status, Message, Lines and NewBytes. Read turns bytes into a PanelConfig, which
// Install and Remove hand to the planners. Many tests feed the NewBytes of one plan into the next,
// so that a removal has to give back exactly what an install started from. Fixtures are read in
// binary mode because line ends and byte order marks are part of what is compared.
std::string Fixture(const std::string& name)
{
    std::ifstream file(std::string(KESTRUNE_PANEL_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One path in two forms: the wide one goes into ReadPanelConfig, the narrow one is what messages
// are expected to show. Change both together. The alias refusal also depends on its folders.
const std::wstring kPath = L"C:\\Sim\\Aircraft\\Club Trainer\\panel\\panel.cfg";
const std::string kPathText = "C:\\Sim\\Aircraft\\Club Trainer\\panel\\panel.cfg";

// An empty string from ReadPanelConfig means success. A failure is recorded with EXPECT, as
// gtest's ASSERT macros cannot be used in a function that returns a value, so the test goes on
// with the config as it is.
PanelConfig Read(const std::string& bytes)
{
    PanelConfig config;
    std::string problem = ReadPanelConfig(kPath, bytes, nullptr, &config);
    EXPECT_TRUE(problem.empty()) << problem;
    return config;
}

// Reads the bytes afresh on each call, so nothing carries over from an earlier plan except what
// the caller passes in as bytes.
PanelEditPlan Install(const std::string& bytes, const GaugePlacement& placement = DefaultPlacement())
{
    return PlanGaugeInstall(Read(bytes), placement);
}

// Gives the planner no earlier configuration, so all lines naming the module go. To keep those a
// pilot had before, PlanGaugeRemoval needs that configuration as its second argument.
PanelEditPlan Remove(const std::string& bytes)
{
    return PlanGaugeRemoval(Read(bytes));
}

// gauge00 to gaugeN-1 in use, N and above free.
std::string AllGaugesBut(int first)
{
    // Numbers below ten are padded to two digits: a first of 98 yields gauge00 to gauge97 and
    // leaves 98 and 99 free.
    std::string lines;
    for (int number = 0; number < first; ++number)
        lines += "gauge" + std::string(number < 10 ? "0" : "") + std::to_string(number) + "=A!B,0,0,1,1\n";
    return lines;
}

// The true marks the position as given, so x and y are used instead of the window's default
// corner.
GaugePlacement At(const char* section, int x, int y)
{
    return {section, true, x, y};
}

// The same ASCII text as UTF-16 with its byte order mark.
std::string Utf16(const std::string& text, bool bigEndian)
{
    // Each character gets a zero byte before or after it, which is right for ASCII alone. The
    // braces build a two-character string; a literal holding the zero byte would be cut short
    // there.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text)
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

// Original and Expected are fixture names. The same rows serve the install, the repeated install
// and the removal, so one new row is checked in all three.
struct InstallCase {
    const char* Original;
    const char* Expected;
    GaugePlacement Placement;
};

// The cockpit row asks for VCockpit02 although the file spells it Vcockpit02, so it also shows
// that section names match in any case.
const InstallCase kInstallCases[] = {
    {"plain.cfg", "plain.installed.cfg", DefaultPlacement()},
    {"crlf-comments.cfg", "crlf-comments.installed.cfg", DefaultPlacement()},
    {"virtual-cockpit.cfg", "virtual-cockpit.installed.cfg", At("VCockpit02", 100, 200)},
    {"lf-last-line.cfg", "lf-last-line.installed.cfg", DefaultPlacement()},
    {"mark-comment.cfg", "mark-comment.installed.cfg", DefaultPlacement()},
};

TEST(PanelInstall, AddsTwoLinesAndKeepsEveryOtherByte)
{
    for (const InstallCase& c : kInstallCases) {
        // The whole file is compared, not just the added lines, so a changed line end or blank
        // anywhere else fails too.
        PanelEditPlan plan = Install(Fixture(c.Original), c.Placement);
        ASSERT_EQ(plan.Status, PanelPlanChanges) << c.Original << ": " << plan.Message;
        EXPECT_EQ(plan.NewBytes, Fixture(c.Expected)) << c.Original;
        ASSERT_EQ(plan.Lines.size(), 2u) << c.Original;
        // The pair has to stand together: the second line directly follows the first.
        EXPECT_EQ(plan.Lines[1].LineNumber, plan.Lines[0].LineNumber + 1) << c.Original;
    }
}

TEST(PanelInstall, PlanNamesTheLinesAndWhere)
{
    PanelEditPlan plan = Install(Fixture("plain.cfg"));
    EXPECT_EQ(plan.Message, "adds to [Window00] of " + kPathText + ", after line 15:");
    EXPECT_EQ(plan.DoneMessage, "added to [Window00] of " + kPathText + ", after line 15:");
    ASSERT_EQ(plan.Lines.size(), 2u);
    EXPECT_EQ(plan.Lines[0].LineNumber, 16u);
    EXPECT_EQ(plan.Lines[0].Section, "[Window00]");
    EXPECT_EQ(plan.Lines[0].Text, "gauge04=Kestrune!Kestrune, 960, 10, 24, 24");
    EXPECT_EQ(plan.Lines[1].Text, "gauge05=Kestrune!Pallomer, 990, 10, 24, 24");
}

// With nothing to do, NewBytes is empty and not a copy of the file. A caller must look at Status
// first, or it would write an empty file.
TEST(PanelInstall, SecondInstallDoesNothingAndSaysWhere)
{
    for (const InstallCase& c : kInstallCases) {
        PanelEditPlan plan = Install(Fixture(c.Expected), c.Placement);
        EXPECT_EQ(plan.Status, PanelPlanNothingToDo) << c.Expected;
        EXPECT_TRUE(plan.NewBytes.empty()) << c.Expected;
    }
    // Here both gauges are in Window01, while a default install goes to Window00. They still count
    // as installed, so the search covers more than the target section.
    PanelEditPlan plan = Install(Fixture("installed.cfg"));
    EXPECT_EQ(plan.Status, PanelPlanNothingToDo);
    EXPECT_EQ(plan.Message, "both gauges are in " + kPathText +
                                " already: line 12 in [Window01] and line 13 in [Window01]; nothing changed");
}

TEST(PanelInstall, RemovalGivesBackTheOriginalBytes)
{
    for (const InstallCase& c : kInstallCases) {
        PanelEditPlan plan = Remove(Fixture(c.Expected));
        ASSERT_EQ(plan.Status, PanelPlanChanges) << c.Expected;
        EXPECT_EQ(plan.NewBytes, Fixture(c.Original)) << c.Expected;
        // A second removal finds nothing left, which makes repeating it harmless to the bytes.
        EXPECT_EQ(Remove(plan.NewBytes).Status, PanelPlanNothingToDo) << c.Expected;
    }
}

TEST(PanelInstall, RemovalTakesOutExactlyTheKestruneLines)
{
    std::string original = Fixture("installed.cfg");
    std::string expected = original;
    // The expected text is cut by hand from the fixture. Both strings must match its bytes
    // exactly: if one is not found, erase throws. The first names the module in lower case and
    // must go as well.
    for (const char* line : {"gauge01=kestrune!Kestrune,5,5,24,24\n", "gauge02=Kestrune!Pallomer,35,5,24,24\n"})
        expected.erase(expected.find(line), std::string(line).size());
    PanelEditPlan plan = Remove(original);
    EXPECT_EQ(plan.NewBytes, expected);
    ASSERT_EQ(plan.Lines.size(), 2u);
    // For a removal, LineNumber counts in the file as it was before the lines were taken out.
    EXPECT_EQ(plan.Lines[0].LineNumber, 12u);
    EXPECT_EQ(plan.Lines[1].Text, "gauge02=Kestrune!Pallomer,35,5,24,24");

    // A comment that mentions the module, and a module of a longer name, stay.
    std::string kept = "[Window00]\n// gauge01=Kestrune!Kestrune, 1, 1, 24, 24\ngauge00=KestruneX!Kestrune, 1, 1, 2, 2\n";
    // The match is on the module's whole name in a live gauge line, so neither a commented line
    // nor KestruneX counts.
    EXPECT_EQ(Remove(kept).Status, PanelPlanNothingToDo);
}

TEST(PanelInstall, RemovalAfterAnInstallKeepsTheLinesTheOriginalHeld)
{
    // The pilot already has a lamp in each window, one of them with the module in lower case. An
    // install has just the tuner to add, and a removal that knows the original must take out just
    // that tuner.
    const std::string original = "[Window00]\r\ngauge00=A!B, 0, 0, 9, 9\r\ngauge01=Kestrune!Kestrune, 40, 8, 24, 24\r\n"
                                 "[Window01]\r\ngauge00=kestrune!Kestrune, 1, 1, 24, 24\r\n";
    PanelEditPlan install = Install(original);
    ASSERT_EQ(install.Status, PanelPlanChanges);
    ASSERT_EQ(install.Lines.size(), 1u);  // the tuner: the lamp is there
    PanelConfig before = Read(original);
    // The earlier configuration is what tells the pilot's lines from the added one; the text of a
    // line alone cannot.
    PanelEditPlan removal = PlanGaugeRemoval(Read(install.NewBytes), &before);
    ASSERT_EQ(removal.Status, PanelPlanChanges);
    EXPECT_EQ(removal.NewBytes, original);
    ASSERT_EQ(removal.Lines.size(), 1u);
    EXPECT_EQ(removal.Lines[0].Text, install.Lines[0].Text);
    // The kept lines are named with their line numbers, so the user can see why they are still
    // there.
    EXPECT_NE(removal.Message.find("keeping line 3 [Window00] gauge01=Kestrune!Kestrune, 40, 8, 24, 24"),
              std::string::npos) << removal.Message;

    // Once only the pilot's own lines are left, there is nothing to take out.
    PanelEditPlan again = PlanGaugeRemoval(Read(removal.NewBytes), &before);
    // Kestrune lines remain in the file, yet the status is nothing to do, because those left are
    // all in the earlier configuration.
    EXPECT_EQ(again.Status, PanelPlanNothingToDo);
    EXPECT_NE(again.Message.find("were there before the first change"), std::string::npos) << again.Message;
    // Without the original, every Kestrune line goes, as before.
    EXPECT_EQ(Remove(install.NewBytes).Lines.size(), 3u);
}

TEST(PanelInstall, EncodingAndByteOrderMarkStay)
{
    // Each case encodes the same pair of fixtures, so the expected bytes differ in encoding alone.
    // Lines added in the wrong encoding, or a lost mark, would break the comparison.
    std::string original = Fixture("plain.cfg");
    std::string expected = Fixture("plain.installed.cfg");
    struct Case {
        const char* Name;
        std::string Original;
        std::string Expected;
        TextFileEncoding Encoding;
    } cases[] = {
        {"UTF-8 BOM", "\xEF\xBB\xBF" + original, "\xEF\xBB\xBF" + expected, EncodingUtf8Bom},
        {"UTF-16 LE", Utf16(original, false), Utf16(expected, false), EncodingUtf16Le},
        {"UTF-16 BE", Utf16(original, true), Utf16(expected, true), EncodingUtf16Be},
    };
    for (const Case& c : cases) {
        // Checked apart from the bytes, as a wrong guess at the encoding could otherwise show up
        // only as an unexplained mismatch further down.
        EXPECT_EQ(Read(c.Original).Encoding, c.Encoding) << c.Name;
        PanelEditPlan plan = Install(c.Original);
        EXPECT_EQ(plan.NewBytes, c.Expected) << c.Name;
        EXPECT_EQ(Remove(c.Expected).NewBytes, c.Original) << c.Name;
    }
}

TEST(PanelInstall, NonAsciiTextIsKeptAndShownDecoded)
{
    // Window titles in UTF-8 and in UTF-16 beyond the basic plane.
    std::string utf8 = "[Window Titles]\nWindow00=H\xC3\xB6henmesser\n\n[Window00]\ngauge00=Caf\xC3\xA9!Clock, 0, 0, 9, 9\n";
    // The section is asked for as window00 and found as Window00. The tuner lands at 5 + 30 = 35.
    PanelEditPlan plan = Install(utf8, At("window00", 5, 6));
    EXPECT_EQ(plan.NewBytes, utf8 + "gauge01=Kestrune!Kestrune, 5, 6, 24, 24\ngauge02=Kestrune!Pallomer, 35, 6, 24, 24\n");
    PanelConfig config = Read(utf8);
    EXPECT_EQ(config.Encoding, EncodingUtf8);
    // ANSI bytes that are no UTF-8 stay as they were; a decoder given shows them.
    std::string ansi = "[Window00]\r\n// Fl\xFCgel\r\ngauge00=A!B, 0, 0, 9, 9\r\n";
    PanelConfig ansiConfig;
    // The decoder returns a fixed word whatever it is given, which proves that the shown text came
    // from it and not from a built-in guess.
    ASSERT_EQ(ReadPanelConfig(kPath, ansi, [](const std::string&) { return std::wstring(L"decoded"); }, &ansiConfig), "");
    EXPECT_EQ(ansiConfig.Encoding, EncodingAnsi);
    // PanelLineText counts lines from 0, so 1 is the second line, while LineNumber in a plan
    // counts from 1.
    EXPECT_EQ(PanelLineText(ansiConfig, 1), "decoded");
    // Without a decoder the byte FC is shown as the replacement character U+FFFD. That is for
    // display; the next check shows that the file's own byte survives.
    EXPECT_EQ(PanelLineText(Read(ansi), 1), "// Fl\xEF\xBF\xBDgel");
    EXPECT_EQ(Remove(Install(ansi).NewBytes).NewBytes, ansi);

    std::string named = "[Fenster \xC3\x9C]\n[Window00]\n";
    // The section exists but is no panel window, so the message differs from the one for a missing
    // section and lists the windows that can be used.
    EXPECT_EQ(Install(named, At("Fenster \xC3\x9C", 0, 0)).Message,
              "[Fenster \xC3\x9C] of " + kPathText + " is not a panel window; its panel windows are [Window00]");
    EXPECT_EQ(ListPanelSections(Read(named))[0].Name, "Fenster \xC3\x9C");
    EXPECT_EQ(PanelLineText(config, 1), "Window00=H\xC3\xB6henmesser");

    // The four bytes are one character as a surrogate pair, low byte first. Their length is given
    // because one of them is zero. The substr(2) drops the second byte order mark, which would
    // otherwise stand in the middle of the text.
    std::string utf16 = Utf16("[Window00]\ngauge00=X!Y, 0, 0, 9, 9 // ", false) + std::string("\x3D\xD8\x00\xDE", 4) +
                        Utf16("\n", false).substr(2);
    EXPECT_EQ(PanelLineText(Read(utf16), 1), "gauge00=X!Y, 0, 0, 9, 9 // \xF0\x9F\x98\x80");
    EXPECT_EQ(Remove(Install(utf16).NewBytes).NewBytes, utf16);
}

TEST(PanelInstall, LastLineWithoutLineEnd)
{
    // Added lines take the line end used elsewhere in the file, or CR LF if there is none. A file
    // whose last line had no end keeps it that way: the old last line gains one and the last added
    // line goes without.
    struct Case {
        const char* Name;
        std::string Original;
        std::string Expected;
    } cases[] = {
        {"CR LF elsewhere", "[Window00]\r\ngauge00=A!B, 1, 2, 3, 4",
         "[Window00]\r\ngauge00=A!B, 1, 2, 3, 4\r\ngauge01=Kestrune!Kestrune, 10, 10, 24, 24\r\n"
         "gauge02=Kestrune!Pallomer, 40, 10, 24, 24"},
        {"no line end at all", "[Window00]",
         "[Window00]\r\ngauge00=Kestrune!Kestrune, 10, 10, 24, 24\r\ngauge01=Kestrune!Pallomer, 40, 10, 24, 24"},
        {"CR alone", "[Window00]\rgauge03=A!B, 1, 2, 3, 4\r[Views]\rx=1",
         "[Window00]\rgauge03=A!B, 1, 2, 3, 4\rgauge00=Kestrune!Kestrune, 10, 10, 24, 24\r"
         "gauge01=Kestrune!Pallomer, 40, 10, 24, 24\r[Views]\rx=1"},
        {"LF elsewhere", "[Window00]\ngauge00=A!B, 1, 2, 3, 4",
         "[Window00]\ngauge00=A!B, 1, 2, 3, 4\ngauge01=Kestrune!Kestrune, 10, 10, 24, 24\n"
         "gauge02=Kestrune!Pallomer, 40, 10, 24, 24"},
        {"LF, a setting last", "[Window00]\nsize_mm=74,60",
         "[Window00]\nsize_mm=74,60\ngauge00=Kestrune!Kestrune, 10, 10, 24, 24\n"
         "gauge01=Kestrune!Pallomer, 40, 10, 24, 24"},
    };
    for (const Case& c : cases) {
        PanelEditPlan plan = Install(c.Original);
        EXPECT_EQ(plan.NewBytes, c.Expected) << c.Name;
        // The removal must also take back the line end that the install put after the old last
        // line, or the original would come back longer by one or two bytes.
        EXPECT_EQ(Remove(c.Expected).NewBytes, c.Original) << c.Name;
    }
}

// The lines go after the section's last gauge line; in a section without
// gauges after its last setting, never below the comments and blank lines
// that end it (they belong to what follows); a byte order mark is no part of
// the first line.
TEST(PanelInstall, WhereTheLinesGo)
{
    // A window without a size gets the lamp at 10,10, and so does one with size_mm=74,60, as 74 -
    // 54 - 10 = 10. These two lines serve sections without gauges; where gauge00 is taken, the
    // rows spell out gauge01 and gauge02.
    const std::string lamp = "gauge00=Kestrune!Kestrune, 10, 10, 24, 24";
    const std::string tuner = "gauge01=Kestrune!Pallomer, 40, 10, 24, 24";
    struct Case {
        const char* Name;
        std::string Original;
        std::string Expected;
    } cases[] = {
        {"byte order mark, then the section at once", "\xEF\xBB\xBF[Window00]\r\ngauge00=A!B, 0, 0, 9, 9\r\n",
         "\xEF\xBB\xBF[Window00]\r\ngauge00=A!B, 0, 0, 9, 9\r\ngauge01=Kestrune!Kestrune, 10, 10, 24, 24\r\n"
         "gauge02=Kestrune!Pallomer, 40, 10, 24, 24\r\n"},
        {"byte order mark and a section alone", "\xEF\xBB\xBF[Window00]\n",
         "\xEF\xBB\xBF[Window00]\n" + lamp + "\n" + tuner + "\n"},
        {"no gauges, a comment last", "[Window00]\nsize_mm=74,60\n// the clock comes here\n",
         "[Window00]\nsize_mm=74,60\n" + lamp + "\n" + tuner + "\n// the clock comes here\n"},
        {"no gauges, comments and a blank line before the next section",
         "[Window00]\r\nvisible=1\r\n; spare\r\n\r\n[Window01]\r\n",
         "[Window00]\r\nvisible=1\r\n" + lamp + "\r\n" + tuner + "\r\n; spare\r\n\r\n[Window01]\r\n"},
        {"no settings at all, a comment", "[Window00]\n; nothing yet\n\n[Views]\n",
         "[Window00]\n" + lamp + "\n" + tuner + "\n; nothing yet\n\n[Views]\n"},
        {"gauges, then a setting and a comment", "[Window00]\ngauge00=A!B, 0, 0, 9, 9\nvisible=1\n// end\n",
         "[Window00]\ngauge00=A!B, 0, 0, 9, 9\ngauge01=Kestrune!Kestrune, 10, 10, 24, 24\n"
         "gauge02=Kestrune!Pallomer, 40, 10, 24, 24\nvisible=1\n// end\n"},
    };
    for (const Case& c : cases) {
        PanelEditPlan plan = Install(c.Original);
        ASSERT_EQ(plan.Status, PanelPlanChanges) << c.Name << ": " << plan.Message;
        EXPECT_EQ(plan.NewBytes, c.Expected) << c.Name;
        // Taking the lines out has to work from any of these places, with comments and blank lines
        // around them untouched.
        EXPECT_EQ(Remove(c.Expected).NewBytes, c.Original) << c.Name;
    }
}

// Any line that names the module, in any case, with any gauge name, goes:
// otherwise a line in the wrong case stays and every later install refuses.
TEST(PanelInstall, RemovalTakesOutLinesInAnyCase)
{
    // The rows vary the case of the key, the module and the gauge name, the blanks around the
    // equals sign, and one gauge name the installer does not write.
    const char* const lines[] = {
        "gauge02=Kestrune!pallomer, 1, 1, 24, 24",
        "gauge02=KESTRUNE!Kestrune, 1, 1, 24, 24",
        "gauge02=kestrune!PALLOMER, 1, 1, 24, 24",
        "GAUGE02 = Kestrune!Pallomer, 1, 1, 24, 24",
        "gauge02=Kestrune!Kestrune2, 1, 1, 24, 24",
    };
    const std::string before = "[Window00]\r\ngauge00=A!B, 0, 0, 9, 9\r\n";
    // The second window holds one more Kestrune line, so each removal takes out two lines from two
    // sections while gauge03 and the blank line between them stay.
    const std::string after = "gauge03=C!D, 0, 0, 9, 9\r\n\r\n[Window01]\r\ngauge00=Kestrune!Pallomer, 1, 1, 2, 2\r\n";
    const std::string left = before + "gauge03=C!D, 0, 0, 9, 9\r\n\r\n[Window01]\r\n";
    for (const char* line : lines) {
        PanelEditPlan plan = Remove(before + line + "\r\n" + after);
        ASSERT_EQ(plan.Status, PanelPlanChanges) << line;
        EXPECT_EQ(plan.NewBytes, left) << line;
        ASSERT_EQ(plan.Lines.size(), 2u) << line;
        // The plan shows a line as it was written, wrong case and blanks included, so the user can
        // find it in the file.
        EXPECT_EQ(plan.Lines[0].Text, line);
        EXPECT_EQ(plan.Lines[0].LineNumber, 3u) << line;
        // The remaining file must accept an install, which a leftover line in the wrong case would
        // prevent.
        EXPECT_EQ(Install(plan.NewBytes).Status, PanelPlanChanges) << line << ": " << Install(plan.NewBytes).Message;
    }
}

// Bytes above 0x7F that are no UTF-8 make an ANSI file, whichever they are:
// a lone 0x80 (the euro sign in code page 1252) as much as a letter.
TEST(PanelInstall, AnyHighByteThatIsNoUtf8IsAnsi)
{
    // The counter is an int because an unsigned char would wrap after 0xFF and never end the loop.
    for (int high = 0x80; high <= 0xFF; ++high) {
        // The space after the byte matters: it is no UTF-8 continuation byte, so even a valid lead
        // byte such as 0xC3 stays incomplete and the file cannot pass as UTF-8.
        const std::string comment = "// " + std::string(1, static_cast<char>(high)) + " 5";
        const std::string ansi = "[Window00]\r\n" + comment + "\r\ngauge00=A!B, 0, 0, 9, 9\r\n";
        PanelConfig config = Read(ansi);
        EXPECT_EQ(config.Encoding, EncodingAnsi) << std::hex << high;
        EXPECT_EQ(Remove(Install(ansi).NewBytes).NewBytes, ansi) << std::hex << high;
    }
}

TEST(PanelInstall, OneGaugeThereAddsTheOther)
{
    // The tuner stands at 70, which is where it belongs for a lamp at 40. Only the lamp is added,
    // at the position asked for and under the next free number.
    std::string tunerOnly = "[Window00]\ngauge00=A!B, 0, 0, 9, 9\ngauge01=Kestrune!Pallomer, 70, 8, 24, 24\n";
    PanelEditPlan plan = Install(tunerOnly, At("Window00", 40, 8));
    ASSERT_EQ(plan.Lines.size(), 1u);
    EXPECT_EQ(plan.NewBytes, tunerOnly + "gauge02=Kestrune!Kestrune, 40, 8, 24, 24\n");

    // The other way round: the position given is the lamp's, so the missing tuner goes to 40 + 30
    // = 70.
    std::string lampOnly = "[Window00]\ngauge00=Kestrune!Kestrune, 40, 8, 24, 24\n";
    EXPECT_EQ(Install(lampOnly, At("Window00", 40, 8)).NewBytes,
              lampOnly + "gauge01=Kestrune!Pallomer, 70, 8, 24, 24\n");
}

TEST(PanelInstall, NumbersAreTheFirstFreeOnesWhichTheSimulatorReads)
{
    // An install needs two free numbers from 0 to 99. Both refused rows leave just one: 99 in the
    // first, 98 in the second. With gauges 0, 2 and 4 the pair need not be adjacent and gets 1 and
    // 3. One-digit keys use up their numbers, while gauge100 uses none.
    struct Case {
        const char* Name;
        std::string Gauges;
        const char* FirstAdded;  // null when refused
        const char* SecondAdded;
    } cases[] = {
        {"none", "", "gauge00=", "gauge01="},
        // The simulator stops reading at the first missing number: the gap is where they are read.
        {"a gap is filled", "gauge00=A!B,0,0,1,1\ngauge05=A!B,0,0,1,1\n", "gauge01=", "gauge02="},
        {"gaps of one", "gauge00=A!B,0,0,1,1\ngauge02=A!B,0,0,1,1\ngauge04=A!B,0,0,1,1\n", "gauge01=", "gauge03="},
        {"one digit", "GAUGE0=A!B,0,0,1,1\nGAUGE1=A!B,0,0,1,1\n", "gauge02=", "gauge03="},
        {"three digits", "gauge100=A!B,0,0,1,1\n", "gauge00=", "gauge01="},
        {"only the last free", AllGaugesBut(99), nullptr, nullptr},
        {"the last two free", AllGaugesBut(98) + "gauge99=A!B,0,0,1,1\n", nullptr, nullptr},
        {"two free at the end", AllGaugesBut(98), "gauge98=", "gauge99="},
    };
    for (const Case& c : cases) {
        PanelEditPlan plan = Install("[Window00]\n" + c.Gauges);
        if (!c.FirstAdded) {
            EXPECT_EQ(plan.Status, PanelPlanRefused) << c.Name;
            continue;
        }
        ASSERT_EQ(plan.Status, PanelPlanChanges) << c.Name;
        // rfind with position 0 tests for a start: it can match at the beginning or not at all, so
        // the number is checked and the rest of the line is left open.
        EXPECT_EQ(plan.Lines[0].Text.rfind(c.FirstAdded, 0), 0u) << c.Name << ": " << plan.Lines[0].Text;
        EXPECT_EQ(plan.Lines[1].Text.rfind(c.SecondAdded, 0), 0u) << c.Name << ": " << plan.Lines[1].Text;
    }
}

TEST(PanelInstall, GaugesStayInsideTheWindowAndWithinTheLimits)
{
    const std::string window = "[Window00]\nsize_mm=1024,768\n";
    // The pair is 54 wide and 24 high: the tuner starts 30 after the lamp and is 24 wide. At
    // 970,744 it ends at 1024,768 and just fits. Without a size the limit is on the tuner's own
    // position: 32737 + 30 = 32767 passes, 32767 + 30 = 32797 does not. With the lamp already
    // there, 46 + 30 + 24 = 100 still fits a window 100 wide.
    struct Case {
        const char* Name;
        std::string Bytes;
        GaugePlacement Placement;
        const char* Refusal;  // the start of what it says; null when the gauges go in
    } cases[] = {
        {"the last place inside", window, At("Window00", 970, 744), nullptr},
        {"one pixel too far right", window, At("Window00", 971, 10), "the gauges at 971,10 would reach 1025,34, outside"},
        {"one pixel too low", window, At("Window00", 10, 745), "the gauges at 10,745 would reach 64,769, outside"},
        {"far outside", window, At("Window00", 5000, 5000), "the gauges at 5000,5000 would reach 5054,5024, outside"},
        {"the tuner past the limit", "[Window00]\n", At("Window00", 32767, 32767),
         "the tuner would sit at 32797,32767, past 32767"},
        {"the last place without a size", "[Window00]\n", At("Window00", 32737, 32767), nullptr},
        {"too small a window", "[Window00]\nsize_mm=40,30\n", DefaultPlacement(),
         "[Window00] of C:\\Sim\\Aircraft\\Club Trainer\\panel\\panel.cfg is 40 by 30 (size_mm), too small"},
        {"the lamp there: only the tuner must fit", "[Window00]\nsize_mm=100,30\ngauge00=Kestrune!Kestrune, 0, 0, 24, 24\n",
         At("Window00", 46, 0), nullptr},
        {"two sections of one name", "[Window00]\ngauge00=A!B,0,0,1,1\n[Other]\n[WINDOW00]\ngauge01=A!B,0,0,1,1\n",
         DefaultPlacement(), "C:\\Sim\\Aircraft\\Club Trainer\\panel\\panel.cfg has more than one section [Window00] (lines 1 and 4)"},
    };
    for (const Case& c : cases) {
        PanelEditPlan plan = Install(c.Bytes, c.Placement);
        if (!c.Refusal) {
            EXPECT_EQ(plan.Status, PanelPlanChanges) << c.Name << ": " << plan.Message;
            continue;
        }
        EXPECT_EQ(plan.Status, PanelPlanRefused) << c.Name;
        EXPECT_EQ(plan.Message.rfind(c.Refusal, 0), 0u) << c.Name << ": " << plan.Message;
        // A refused plan carries no bytes, so there is nothing that could be written by mistake.
        EXPECT_TRUE(plan.NewBytes.empty()) << c.Name;
    }
}

TEST(PanelInstall, GaugesPastAGapAreTheOnesTheSimulatorNeverShows)
{
    // The gauges stand out of order in the file: 0, 3, 1, 5. Numbers decide, not positions, so 1
    // is found although it comes after 3; the first missing number is 2, and 3 and 5 lie past it.
    PanelConfig config = Read("[Window00]\ngauge00=A!B,0,0,1,1\ngauge03=A!B,0,0,1,1\ngauge01=A!B,0,0,1,1\n"
                              "gauge05=Kestrune!Kestrune,0,0,24,24\n[Window01]\ngauge00=A!B,0,0,1,1\n");
    int firstMissing = -1;
    std::vector<PanelGauge> hidden = GaugesPastAGap(config, 0, &firstMissing);
    EXPECT_EQ(firstMissing, 2);
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0].Number, 3);
    EXPECT_EQ(hidden[1].Number, 5);
    // The second argument is the section's index. With gauge00 alone there is no gap, yet
    // firstMissing is still set, to 1. Whether gauges are hidden must be read from the list.
    EXPECT_TRUE(GaugesPastAGap(config, 1, &firstMissing).empty());
    EXPECT_EQ(firstMissing, 1);
}

TEST(PanelInstall, RefusalsSayWhyAndChangeNothing)
{
    // Messages are compared whole, since they have to tell the user what to do next: which panel
    // to edit, which sections there are, or what to take out first. The full fixture has one free
    // number, one short of the pair. The wrong-case row is refused rather than given a second
    // lamp.
    struct Case {
        const char* Name;
        std::string Bytes;
        GaugePlacement Placement;
        std::string Message;
    } cases[] = {
        {"alias", Fixture("alias.cfg"), DefaultPlacement(),
         kPathText + " uses the panel of another aircraft (alias=Trainer\\panel); edit the panel.cfg in "
                 "C:\\Sim\\Aircraft\\Trainer\\panel instead"},
        {"no such section", Fixture("virtual-cockpit.cfg"), At("Window05", 0, 0),
         "there is no section [Window05] in " + kPathText +
             "; its panel windows are [Window00], [Vcockpit01], [Vcockpit02]"},
        {"not a window", Fixture("plain.cfg"), At("Views", 0, 0),
         "[Views] of " + kPathText + " is not a panel window; its panel windows are [Window00], [Window01]"},
        {"full", Fixture("full.cfg"), DefaultPlacement(),
         "[Window00] of " + kPathText +
             " has no free gauge number: every number from gauge00 to gauge99 but 1 is in use"},
        {"wrong case", "[Window00]\ngauge00=Kestrune!kestrune, 1, 1, 24, 24\n", DefaultPlacement(),
         "line 2 of " + kPathText +
             " names gauge00=Kestrune!kestrune, 1, 1, 24, 24, a gauge Kestrune.gau does not have (gauge names are "
             "case-exact); take the Kestrune lines out first"},
    };
    for (const Case& c : cases) {
        PanelEditPlan plan = Install(c.Bytes, c.Placement);
        EXPECT_EQ(plan.Status, PanelPlanRefused) << c.Name;
        EXPECT_EQ(plan.Message, c.Message) << c.Name << ": " << plan.Message;
        EXPECT_TRUE(plan.NewBytes.empty()) << c.Name;
    }
}

TEST(PanelInstall, WhatIsNotAPanelConfiguration)
{
    // Bytes with zeros in them are given their length, or the string would end at the first zero.
    // In the UTF-16 row, \x30 writes the digit 0, because a plain 0 after \0 would be read as part
    // of the same octal escape. The binary row contains [Window00] and must still be rejected.
    struct Case {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"empty", ""},
        {"aircraft configuration", "[fltsim.0]\ntitle=Trainer\n\n[General]\natc_type=TRAINER\n"},
        {"fltsim without alias", "[fltsim]\ntitle=Trainer\n"},
        {"binary", std::string("MZ\x90\0\x03\0\0\0[Window00]\n", 19)},
        {"UTF-16 without its mark", std::string("[\0W\0i\0n\0d\0o\0w\0\x30\0\x30\0]\0", 20)},
        {"UTF-16 of an odd length", Utf16("[Window00]\n", false) + "]"},
    };
    for (const Case& c : cases) {
        PanelConfig config;
        EXPECT_FALSE(ReadPanelConfig(kPath, c.Bytes, nullptr, &config).empty()) << c.Name;
    }
    // The titles section alone is enough for a file to be read as a panel configuration, even with
    // no window to install into.
    PanelConfig config;
    EXPECT_TRUE(ReadPanelConfig(kPath, "[Window Titles]\nWindow00=Main\n", nullptr, &config).empty());
}

TEST(PanelInstall, DefaultPositionIsTheWindowsTopRightCorner)
{
    // The lamp's X is the width less 54 for the pair and 10 for the margin: 200 - 64 = 136. At 60
    // wide the margin gives way and X is 60 - 54 = 6; at 54 by 24 there is no room to spare and
    // both coordinates are 0. Without a size the position is 10,10.
    struct Case {
        const char* Section;
        const char* LampLine;
    } cases[] = {
        {"[Window00]\nsize_mm=1024,768\n", "gauge00=Kestrune!Kestrune, 960, 10, 24, 24"},
        {"[Window00]\nSIZE_MM = 200, 100\n", "gauge00=Kestrune!Kestrune, 136, 10, 24, 24"},
        {"[Window00]\n", "gauge00=Kestrune!Kestrune, 10, 10, 24, 24"},
        {"[Window00]\nsize_mm=74,60\n", "gauge00=Kestrune!Kestrune, 10, 10, 24, 24"},
        // Too narrow for the margin: still inside, as near the right edge as the margin allows.
        {"[Window00]\nsize_mm=60,60\n", "gauge00=Kestrune!Kestrune, 6, 10, 24, 24"},
        {"[Window00]\nsize_mm=54,24\n", "gauge00=Kestrune!Kestrune, 0, 0, 24, 24"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Install(c.Section).Lines[0].Text, c.LampLine) << c.Section;
}

TEST(PanelInstall, PositionText)
{
    // X and Y of the invalid rows are fillers and are not compared. Blanks, signs, hexadecimal and
    // a third number are refused, and 32767 is the highest value taken.
    struct Case {
        const char* Text;
        bool Valid;
        int X;
        int Y;
    } cases[] = {{"600,20", true, 600, 20}, {"0,0", true, 0, 0},         {"32767,1", true, 32767, 1},
                 {"32768,1", false, 0, 0},  {"600", false, 0, 0},        {"600,", false, 0, 0},
                 {"-1,5", false, 0, 0},     {"600, 20", false, 0, 0},    {"1,2,3", false, 0, 0},
                 {"0x10,5", false, 0, 0}};
    for (const Case& c : cases) {
        // Starting from -1 makes a position of 0,0 prove that both numbers were really written.
        int x = -1, y = -1;
        std::string problem = ParseGaugePosition(c.Text, &x, &y);
        EXPECT_EQ(problem.empty(), c.Valid) << c.Text;
        if (c.Valid) {
            EXPECT_EQ(x, c.X) << c.Text;
            EXPECT_EQ(y, c.Y) << c.Text;
        }
    }
}

TEST(PanelInstall, SectionsOfAFile)
{
    std::vector<PanelSectionSummary> sections = ListPanelSections(Read(Fixture("virtual-cockpit.installed.cfg")));
    // The size is asserted first because the loop below uses the same index for the expected rows.
    ASSERT_EQ(sections.size(), 4u);
    // Line counts from 1. Highest is the highest gauge number and not a count, so one gauge gives
    // 0 and none gives -1. Just the cockpit section that was installed into reports Kestrune.
    struct Expected {
        const char* Name;
        size_t Line;
        bool TakesGauges;
        int Count;
        int Highest;
        bool Kestrune;
    } expected[] = {{"Window Titles", 1, false, 0, -1, false},
                    {"Window00", 4, true, 1, 0, false},
                    {"Vcockpit01", 9, true, 2, 1, false},
                    {"Vcockpit02", 19, true, 2, 1, true}};
    for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].Name, expected[i].Name);
        EXPECT_EQ(sections[i].LineNumber, expected[i].Line) << i;
        EXPECT_EQ(sections[i].TakesGauges, expected[i].TakesGauges) << i;
        EXPECT_EQ(sections[i].GaugeCount, expected[i].Count) << i;
        EXPECT_EQ(sections[i].HighestGauge, expected[i].Highest) << i;
        EXPECT_EQ(sections[i].HasKestrune, expected[i].Kestrune) << i;
    }
}

TEST(PanelInstall, AliasFolderBesideTheAircraft)
{
    // The alias is taken from the folder that holds the aircraft: panel.cfg, panel and Mine are
    // dropped, then Other\panel is added. A path too short to drop all three leaves the alias as
    // it was given.
    EXPECT_EQ(AliasedPanelFolder("D:\\Sim\\Aircraft\\Mine\\panel\\panel.cfg", "Other\\panel"),
              "D:\\Sim\\Aircraft\\Other\\panel");
    EXPECT_EQ(AliasedPanelFolder("panel\\panel.cfg", "Other\\panel"), "Other\\panel");
}

}  // namespace
