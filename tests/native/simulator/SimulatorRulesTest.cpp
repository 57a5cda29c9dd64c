// The simulator room's rules: an aircraft's variations and the panels they
// share, shadow copy paths, [Window Titles] breaks, which simulator folder is
// used, and the elevated installer's command line.
#include <gtest/gtest.h>

#include "tools/companion/simulator/AircraftPanels.h"
#include "tools/companion/simulator/AircraftVariations.h"
#include "tools/companion/simulator/ElevatedInstall.h"
#include "tools/companion/simulator/ShadowCopy.h"
#include "tools/companion/simulator/SimulatorChoice.h"
#include "tools/companion/simulator/WindowTitles.h"
#include "tools/companion/text/CommandLine.h"
#include "tools/companion/console/ConsoleWording.h"
#include "tools/setup/WindowWording.h"

namespace {

// Parses the given bytes under an example path, so a test can write its config as a string. It
// serves aircraft.cfg sections and [Window Titles] alike.
PanelConfig ReadConfig(const std::string& bytes)
{
    PanelConfig config;
    ReadPanelConfig(L"C:\\Sim\\Aircraft\\Trio\\aircraft.cfg", bytes, nullptr, &config);
    return config;
}

// Each section tries one rule of reading: an empty panel, a comment after a title, a section name
// in capitals, blanks round a value, a section number that is not a number, and a variation
// without a title. The first three sections are the ones that count, and Trio() refers to them by
// the indices 0 to 2.
const char kTrio[] =
    "[fltsim.0]\r\ntitle=Trio Blue\r\npanel=\r\n\r\n"
    "[fltsim.1]\r\ntitle = Trio Red // the red one\r\n\r\n"
    "[FLTSIM.2]\r\ntitle=Trio IFR\r\npanel= IFR \r\n\r\n"
    "[fltsim.x]\r\ntitle=not a variation\r\n"
    "[fltsim.3]\r\npanel=untitled\r\n"
    "[General]\r\natc_type=TRIO\r\n";

TEST(AircraftVariations, TitlesAndPanelFoldersInFileOrder)
{
    std::vector<AircraftVariation> variations = ReadAircraftVariations(ReadConfig(kTrio));
    // Fatal on a mismatch, because the loop below indexes three elements. [fltsim.x] is left out
    // for its number and [fltsim.3] for its missing title.
    ASSERT_EQ(3u, variations.size());
    // A panel that is empty, as in [fltsim.0], or absent, as in [fltsim.1], means the folder
    // "panel". The value " IFR " is trimmed and gives "panel.IFR".
    const struct {
        int Number;
        const char* Title;
        const char* Folder;
    } expected[] = {{0, "Trio Blue", "panel"}, {1, "Trio Red", "panel"}, {2, "Trio IFR", "panel.IFR"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i].Number, variations[i].Number) << i;
        EXPECT_EQ(expected[i].Title, variations[i].Title) << i;
        EXPECT_EQ(expected[i].Folder, variations[i].PanelFolder) << i;
    }
    // A title matches without regard to case but only in full: "trio red" finds index 1, while
    // "Trio", the start of all three titles, finds nothing and gives -1.
    EXPECT_EQ(1, FindVariation(variations, "trio red"));
    EXPECT_EQ(-1, FindVariation(variations, "Trio"));
    // After "panel" comes either the end of the name or a dot with something behind it, so
    // "panels" and "panel." are both refused.
    EXPECT_TRUE(IsPanelFolderName("Panel.IFR") && IsPanelFolderName("panel") && !IsPanelFolderName("panels") &&
                !IsPanelFolderName("panel."));
}

// Three variations over two panel folders, the second an alias, and a folder nobody uses.
AircraftPanels Trio()
{
    AircraftPanels aircraft;
    aircraft.Folder = L"C:\\Sim\\Aircraft\\Trio";
    aircraft.Variations = ReadAircraftVariations(ReadConfig(kTrio));
    // The numbers at the end of each panel are indices into Variations, so they must be kept in
    // step with kTrio. The second panel's config lies under Solo because its alias leads there.
    aircraft.Panels = {{L"C:\\Sim\\Aircraft\\Trio\\panel", L"C:\\Sim\\Aircraft\\Trio\\panel\\panel.cfg", "", "", {0, 1}},
                       {L"C:\\Sim\\Aircraft\\Trio\\panel.IFR", L"C:\\Sim\\Aircraft\\Solo\\panel\\panel.cfg",
                        "Solo\\panel", "", {2}}};
    aircraft.UnusedPanels = {L"C:\\Sim\\Aircraft\\Trio\\panel.old"};
    return aircraft;
}

// Puts the messages into one text, each ended by a newline, so that a test can compare the whole
// wording or search it without knowing which message holds a phrase.
std::string Joined(const Outcome& outcome)
{
    std::string text;
    for (const OutcomeMessage& message : outcome.Messages)
        text += message.Text + "\n";
    return text;
}

TEST(AircraftChoice, ListsSharingAliasAndUnusedFolders)
{
    AircraftPanels aircraft = Trio();
    std::vector<std::string> lines = AircraftListLines(aircraft);
    // Three variations and one unused folder make four lines, with the unused folder last.
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("  \"Trio Blue\" uses panel: C:\\Sim\\Aircraft\\Trio\\panel\\panel.cfg; shared with \"Trio Red\"", lines[0]);
    EXPECT_EQ("  \"Trio IFR\" uses panel.IFR: C:\\Sim\\Aircraft\\Solo\\panel\\panel.cfg (alias=Solo\\panel in "
              "C:\\Sim\\Aircraft\\Trio\\panel.IFR)",
              lines[2]);
    EXPECT_EQ("  C:\\Sim\\Aircraft\\Trio\\panel.old is used by no variation: the simulator never reads it", lines[3]);
}

TEST(AircraftChoice, ATitleLeadsToOnePanelAndNoneIsRefusedWhenPanelsDiffer)
{
    AircraftPanels aircraft = Trio();
    // With no title given, the three variations leave two different panels to choose from, so the
    // answer is a refusal and PanelConfig stays empty.
    AircraftTarget none = ChooseAircraftPanel(aircraft, "", FaceConsole);
    EXPECT_EQ(OutcomeRefused, none.Result.Status);
    EXPECT_NE(std::string::npos, Joined(none.Result).find("use 2 panels: choose one with --variation TITLE"));
    EXPECT_TRUE(none.PanelConfig.empty());

    // The title is matched without regard to case. The message names both variations on this
    // panel, not just the one asked for, since what is done to the panel affects both.
    AircraftTarget red = ChooseAircraftPanel(aircraft, "TRIO RED", FaceConsole);
    EXPECT_EQ(OutcomeDone, red.Result.Status);
    EXPECT_EQ(L"C:\\Sim\\Aircraft\\Trio\\panel\\panel.cfg", red.PanelConfig);
    EXPECT_NE(std::string::npos, Joined(red.Result).find("\"Trio Blue\", \"Trio Red\" use "));

    // The path returned is the borrowed file in Solo's folder, not one in Trio's own panel.IFR,
    // and the message has to say so.
    AircraftTarget ifr = ChooseAircraftPanel(aircraft, "Trio IFR", FaceConsole);
    EXPECT_EQ(L"C:\\Sim\\Aircraft\\Solo\\panel\\panel.cfg", ifr.PanelConfig);
    EXPECT_NE(std::string::npos, Joined(ifr.Result).find("borrows that panel (alias=Solo\\panel)"));

    AircraftTarget wrong = ChooseAircraftPanel(aircraft, "Trio Green", FaceConsole);
    EXPECT_EQ(OutcomeRefused, wrong.Result.Status);
    EXPECT_NE(std::string::npos, Joined(wrong.Result).find("has no variation titled \"Trio Green\""));

    // Both lists lose their last element together, because the removed panel refers to variation
    // 2. One panel then remains for two variations, so no title is needed.
    aircraft.Panels.pop_back();
    aircraft.Variations.pop_back();
    EXPECT_EQ(L"C:\\Sim\\Aircraft\\Trio\\panel\\panel.cfg", ChooseAircraftPanel(aircraft, "", FaceConsole).PanelConfig);
}

TEST(ShadowCopy, PathsUnderProtectedFoldersOnly)
{
    const std::wstring local = L"C:\\Users\\Pilot\\AppData\\Local";
    const std::vector<std::wstring> protectedFolders = {L"C:\\Program Files", L"C:\\Program Files (x86)",
                                                        L"C:\\Windows"};
    // A shadow path is the local folder, VirtualStore, and the original path without its drive, in
    // the spelling the caller gave. Folders match without regard to case but as whole names:
    // "Program Files Extra" begins like a protected folder and still has no shadow. Another drive
    // or a network path gives an empty string.
    const struct {
        const wchar_t* Path;
        const wchar_t* Shadow;
    } cases[] = {
        {L"C:\\Program Files\\Sim\\Gauges\\Kestrune.gau",
         L"C:\\Users\\Pilot\\AppData\\Local\\VirtualStore\\Program Files\\Sim\\Gauges\\Kestrune.gau"},
        {L"c:\\program files (x86)\\Sim\\aircraft.cfg",
         L"C:\\Users\\Pilot\\AppData\\Local\\VirtualStore\\program files (x86)\\Sim\\aircraft.cfg"},
        {L"C:\\Program Files Extra\\Sim\\panel.cfg", L""},
        {L"D:\\Sim\\panel.cfg", L""},
        {L"\\\\server\\Program Files\\panel.cfg", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Shadow, ShadowCopyPath(c.Path, local, protectedFolders)) << c.Path;
}

TEST(ShadowCopy, DifferenceSaysSizesAndFirstDifferingByte)
{
    // The shadow's bytes come first and the real file's second. The flag tells a real file that is
    // absent from one that is empty, which the bytes alone could not.
    EXPECT_EQ("", ShadowDifference("abc", "abc", true));
    // Positions count from 1: "abXY" and "abc" share two bytes, so they differ from byte 3. When
    // one is the start of the other, as in the next check, the difference begins one past the
    // shorter one's end, at byte 4.
    EXPECT_EQ("it is 4 bytes, the real file 3; they differ from byte 3", ShadowDifference("abXY", "abc", true));
    EXPECT_EQ("it is 3 bytes, the real file 4; they differ from byte 4", ShadowDifference("abc", "abcd", true));
    EXPECT_EQ("it is 2 bytes, and the real file is not there", ShadowDifference("ab", "", false));
}

TEST(WindowTitles, ABreakLeavesTheLaterWindowsUncreated)
{
    // Titles are counted from Window00 up to the first number that is absent. With 00, 01, 03 and
    // 04 the gap is 2, and both later windows are listed, "window04" in its normal spelling.
    // Missing is -1 when there is no gap, which includes a section with no titles.
    const struct {
        const char* Titles;
        int Missing;
        std::vector<std::string> NotCreated;
    } cases[] = {
        {"Window00=Main\r\nWindow01=Radio\r\n", -1, {}},
        {"Window00=Main\r\nWindow01=Radio\r\nWindow03=GPS\r\nwindow04=Map\r\n", 2, {"Window03", "Window04"}},
        {"Window01=Radio\r\n", 0, {"Window01"}},
        {"", -1, {}},
    };
    for (const auto& c : cases) {
        // The [Window00] section behind the titles must not be taken for a title: in the third
        // case it is there, and window 0 is still the missing one.
        WindowTitleGap gap = FindWindowTitleGap(ReadConfig(std::string("[Window Titles]\r\n") + c.Titles +
                                                           "\r\n[Window00]\r\nsize_mm=100,100\r\n"));
        EXPECT_EQ(c.Missing, gap.Missing) << c.Titles;
        EXPECT_EQ(c.NotCreated, gap.NotCreated) << c.Titles;
    }
}

TEST(SimulatorChoice, RunningThenRememberedThenTheOnlyOneFound)
{
    SimulatorSearch search;
    // The folder that was merely found is added first, so the remembered one has to win by its
    // kind and not by its place in the list.
    AddSimulatorCandidate(&search, L"D:\\Sim B", SimulatorFound);
    AddSimulatorCandidate(&search, L"C:\\Sim A", SimulatorRemembered);
    AddSimulatorCandidate(&search, L"d:\\sim b", SimulatorRemembered);  // the same folder: not twice
    ASSERT_EQ(2u, search.Candidates.size());
    SimulatorChoice choice = ChooseSimulator(search, FaceConsole);
    EXPECT_EQ(L"C:\\Sim A", choice.Folder);
    EXPECT_EQ("simulator: C:\\Sim A (remembered from last time)\n", Joined(choice.Result));

    // Added last, yet it goes before the remembered folder.
    AddSimulatorCandidate(&search, L"E:\\Live", SimulatorRunning);
    EXPECT_EQ(L"E:\\Live", ChooseSimulator(search, FaceConsole).Folder);

    // A single folder that was found is taken without asking, even though it is neither running
    // nor remembered.
    SimulatorSearch one;
    AddSimulatorCandidate(&one, L"D:\\Sim B", SimulatorFound);
    EXPECT_EQ(L"D:\\Sim B", ChooseSimulator(one, FaceConsole).Folder);
}

TEST(SimulatorChoice, SeveralFoundOrNoneIsRefusedWithWhatToDo)
{
    SimulatorSearch several;
    // A remembered folder that has gone is no candidate. It is reported ahead of the refusal, so
    // the user learns why the old choice no longer holds.
    several.RememberedGone = L"C:\\Old Sim";
    AddSimulatorCandidate(&several, L"C:\\Program Files\\Sim A", SimulatorFound);
    AddSimulatorCandidate(&several, L"D:\\Sim B", SimulatorFound);
    SimulatorChoice choice = ChooseSimulator(several, FaceConsole);
    EXPECT_EQ(OutcomeRefused, choice.Result.Status);
    EXPECT_TRUE(choice.Folder.empty());
    EXPECT_EQ("the simulator folder remembered from last time, C:\\Old Sim, is no simulator folder any more\n"
              "found 2 simulator folders: choose one with --simulator DIR (it is remembered for next time)\n"
              "  1  C:\\Program Files\\Sim A\n  2  D:\\Sim B\n",
              Joined(choice.Result));

    // With no candidates at all, the refusal names the places that were searched.
    SimulatorSearch none;
    none.Looked = {L"C:\\Program Files", L"C:\\"};
    SimulatorChoice nothing = ChooseSimulator(none, FaceWindow);
    EXPECT_EQ(OutcomeRefused, nothing.Result.Status);
    EXPECT_NE(std::string::npos, Joined(nothing.Result).find("in C:\\Program Files, C:\\: "));
}

TEST(ElevatedInstall, TheInstallerBesideSetupWithTheSameArgumentsQuoted)
{
    // A word without blanks or quotes is passed as it is, while an empty argument needs its quotes
    // or it would vanish from the command line.
    EXPECT_EQ(L"plain", QuotedArgument(L"plain"));
    EXPECT_EQ(L"\"\"", QuotedArgument(L""));
    // The last backslash is doubled, since a single one would escape the closing quote and run
    // this argument into the next.
    EXPECT_EQ(L"\"C:\\Program Files\\Sim\\\\\"", QuotedArgument(L"C:\\Program Files\\Sim\\"));
    EXPECT_EQ(L"\"say \\\"hi\\\"\"", QuotedArgument(L"say \"hi\""));
    // A backslash in front of a quote is doubled and the quote gets one of its own, so one
    // backslash becomes three.
    EXPECT_EQ(L"\"a\\\\\\\"b c\"", QuotedArgument(L"a\\\"b c"));
    // The installer gets the caller's arguments in their order, each quoted where it needs to be,
    // and then --report with the report path. "runas" is the shell verb that asks Windows for
    // elevation.
    ElevatedStart start = ElevatedInstallStart(L"C:\\Kestrune", {L"--aircraft", L"C:\\Program Files\\Sim\\Aircraft\\Trio",
                                                                  L"--variation", L"Trio IFR"},
                                               L"C:\\Temp\\report.txt");
    EXPECT_EQ(L"C:\\Kestrune\\kestrune-install.exe", start.Program);
    EXPECT_EQ(L"runas", start.Verb);
    EXPECT_EQ(L"--aircraft \"C:\\Program Files\\Sim\\Aircraft\\Trio\" --variation \"Trio IFR\" --report "
              L"C:\\Temp\\report.txt",
              start.Parameters);
}

}  // namespace
