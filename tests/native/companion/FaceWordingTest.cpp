// Each face's words for what to do: the console names its commands, the
// window its controls, and both speak of the same subject.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tools/companion/channels/SharedChannelList.h"
#include "tools/companion/check/CheckAdvice.h"
#include "tools/companion/outcome/FaceWording.h"
#include "tools/companion/panel-config/PanelConfigEdit.h"
#include "tools/companion/console/ConsoleWording.h"
#include "tools/setup/WindowWording.h"

namespace {

bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

TEST(FaceWording, EveryActionHasBothWordsAndTheWindowNamesNoConsoleCommand)
{
    for (int i = ActionNone + 1; i < FaceActionCount; ++i) {
        const FaceAction action = static_cast<FaceAction>(i);
        const std::string console = FaceActionText(action, FaceConsole);
        const std::string window = FaceActionText(action, FaceWindow);
        EXPECT_FALSE(console.empty()) << "action " << i;
        EXPECT_NE(console, window) << "action " << i;
        // A command of its own, an option, or the name of the console's command.
        EXPECT_TRUE(Has(console, "kestrune-") || Has(console, "--") || console.rfind("add ", 0) == 0) << console;
        for (const char* consoleOnly : {"kestrune-", "--", "`", "DIR", "PANEL_CFG"})
            EXPECT_FALSE(Has(window, consoleOnly)) << window;
        // What the console fills in, the window fills in too.
        for (const char* placeholder : {"KEY", "PATH"})
            EXPECT_EQ(Has(console, placeholder), Has(window, placeholder)) << console << " / " << window;
    }
}

TEST(FaceWording, TheSubjectTakesThePlaceholdersPlace)
{
    struct Case {
        FaceAction Action;
        CompanionFace Face;
        const char* Subject;
        const char* Text;
    } cases[] = {
        {ActionAddMissingEntry, FaceConsole, "124.10", "add it: `kestrune-channels add 124.10 ...`"},
        {ActionAddMissingEntry, FaceConsole, "", "add it: `kestrune-channels add KEY ...`"},
        {ActionAddMissingEntry, FaceWindow, "124.10",
         "add it: click Add... in the Kestrune Setup window and give 124.10 as its Frequency or key"},
        {ActionInstallGauges, FaceConsole, "C:\\Sim\\panel.cfg", "add it with kestrune-install C:\\Sim\\panel.cfg"},
        {ActionInstallGauges, FaceWindow, "C:\\Sim\\panel.cfg",
         "add it: click Install... in the Kestrune Setup window, choose C:\\Sim\\panel.cfg and click Add the gauges"},
        {ActionGiveSimulator, FaceConsole, "", "give --simulator DIR"},
        {ActionGiveSimulator, FaceWindow, "", "choose the Simulator folder above, then click Check again"},
        {ActionNone, FaceWindow, "124.10", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FaceActionText(c.Action, c.Face, c.Subject), c.Text);
}

TEST(FaceWording, TheAdviceSaysWhatToDoInTheFacesWords)
{
    const AdviceRow& missing = FindAdvice("Status: Power-D:(-2)Msg:ROK:2");
    EXPECT_EQ(AdviceAction(missing, FaceConsole, "124.10"), "add it: `kestrune-channels add 124.10 ...`");
    EXPECT_EQ(AdviceAction(missing, FaceWindow, "124.10"),
              FaceActionText(ActionAddMissingEntry, FaceWindow, "124.10"));
    // A row whose action is the same everywhere.
    const AdviceRow& off = FindAdvice("Status: Power Off");
    EXPECT_EQ(AdviceAction(off, FaceConsole), AdviceAction(off, FaceWindow));
    EXPECT_EQ(AdviceAction(off, FaceWindow), "switch the battery and avionics on");
}

// The core's refusals say what to do in the words of the face that asked; the
// console's stay as its users know them.
TEST(FaceWording, ThePlacementRefusalsAndTheSharedHeadingTakeTheFacesWords)
{
    struct Case {
        const char* Bytes;
        int X;
        CompanionFace Face;
        const char* Ending;
    } cases[] = {
        {"[Window00]\n", 32767, FaceConsole, "the highest position; give --at X,Y with X at most 32737"},
        {"[Window00]\n", 32767, FaceWindow,
         "the highest position; give the Position X,Y in the Install window with X at most 32737"},
        {"[Window00]\nsize_mm=100,50\n", 90, FaceConsole, "(size_mm): give --at X,Y with X at most 46 and Y at most 26"},
        {"[Window00]\nsize_mm=100,50\n", 90, FaceWindow,
         "(size_mm): give the Position X,Y in the Install window with X at most 46 and Y at most 26"},
    };
    for (const Case& c : cases) {
        PanelConfig config;
        ASSERT_EQ(ReadPanelConfig(L"C:\\Sim\\panel.cfg", c.Bytes, nullptr, &config), "");
        GaugePlacement placement = DefaultPlacement();
        placement.PositionGiven = true;
        placement.X = c.X;
        placement.Y = 0;
        placement.Face = c.Face;
        const std::string message = PlanGaugeInstall(config, placement).Message;
        EXPECT_EQ(message.substr(message.size() - std::min(message.size(), std::string(c.Ending).size())), c.Ending)
            << message;
    }
    const char* const consoleImport =
        "# passwords. Import it with: kestrune-channels import --keep-identity --callsign YOURS FILE\n";
    EXPECT_TRUE(Has(SharedTableTextHeading(FaceConsole), consoleImport));
    EXPECT_TRUE(Has(SharedTableTextHeading(FaceWindow), FaceActionText(ActionImportSharedList, FaceWindow).c_str()));
}

// The core knows no face: no face's wording of an action is written in the
// core's sources, but for the console's own words in the console room.
TEST(FaceWording, TheCoreWritesNoFacesWords)
{
    namespace fs = std::filesystem;
    const fs::path consoleWords = fs::path(KESTRUNE_CORE_DIR) / "console" / "ConsoleWording.cpp";
    for (const auto& file : fs::recursive_directory_iterator(KESTRUNE_CORE_DIR)) {
        const std::string extension = file.path().extension().string();
        if (!file.is_regular_file() || (extension != ".cpp" && extension != ".h") || file.path() == consoleWords)
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (int i = ActionNone + 1; i < FaceActionCount; ++i)
            for (CompanionFace face : {FaceConsole, FaceWindow}) {
                const std::string words = FaceActionText(static_cast<FaceAction>(i), face);
                // The first 30 characters: a long wording is written over two lines.
                EXPECT_FALSE(Has(source, words.substr(0, 30).c_str())) << file.path() << " holds \"" << words << "\"";
            }
    }
}

// Nor does a core text name a console option: the --spellings the core itself
// parses or hands a child process are in these files, and are no message.
TEST(FaceWording, NoCoreTextNamesAConsoleOption)
{
    namespace fs = std::filesystem;
    const fs::path core = KESTRUNE_CORE_DIR;
    const fs::path commandLines[] = {core / "console" / "ConsoleWording.cpp", core / "text" / "Version.cpp",
                                     core / "simulator" / "ElevatedInstall.cpp", core / "check" / "ChannelCheckChild.cpp"};
    const std::regex literal(R"("(?:[^"\\\n]|\\.)*")");
    const std::regex option("--[a-z]");
    for (const auto& file : fs::recursive_directory_iterator(core)) {
        const std::string extension = file.path().extension().string();
        if (!file.is_regular_file() || (extension != ".cpp" && extension != ".h") ||
            std::find(std::begin(commandLines), std::end(commandLines), file.path()) != std::end(commandLines))
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator text(source.begin(), source.end(), literal), end; text != end; ++text)
            EXPECT_FALSE(std::regex_search(text->str(), option)) << file.path() << " says " << text->str();
    }
}

}  // namespace
