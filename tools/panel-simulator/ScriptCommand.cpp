/*
 * Turns one line of text into a ScriptCommand. The comment and the outer blanks go first, the rest
 * is split into words, and the first word, matched exactly in lower case, picks the branch that
 * checks the others. In that branch an argument is read only after the word count has passed, and
 * a refusal leaves its message in `error`. Nothing is kept between calls. Success means that form
 * and ranges hold, not that a named gauge exists in the module.
 */
#include "tools/panel-simulator/ScriptCommand.h"

#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/console/ProgramConventions.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

const int32_t kMostFrames = 100000;
const int32_t kLongestSleep = 60000;
const size_t kLongestPictureName = 64;
const size_t kComDecimalsShown = 3;
const size_t kComDecimalsKept = 2;

std::vector<std::string> WordsOf(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

std::string Trimmed(const std::string& text)
{
    // Without this test a text of blanks only would give npos as the start, and substr would
    // throw.
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Needs words[1], so callers check the word count first. The limits they pass lie within int32_t,
// which is why the narrowing cast loses nothing.
bool NumberArgument(const std::vector<std::string>& words, long long lowest, long long highest,
                    int32_t& value, std::string& error)
{
    long long number = 0;
    if (ParseWholeNumber(words[1], lowest, highest, number)) {
        value = static_cast<int32_t>(number);
        return true;
    }
    error = words[0] + ": " + WholeNumberProblem(words[1], lowest, highest);
    return false;
}

std::string LowerCase(const std::string& word)
{
    std::string lower = word;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The names the help writes for the two gauges, in any letter case, also as
// panel.cfg joins them with the module's name; any other name goes to the
// module as typed, where names are case-exact as in the simulator.
std::string GaugeByRole(const std::string& word)
{
    const std::string modulePrefix = LowerCase(GaugeModuleName) + "!";
    std::string lower = LowerCase(word);
    // A word shorter than the prefix compares as unequal, so no length check is needed. With the
    // names in the help, "KESTRUNE!pallomer" is cut to "pallomer" and then matches the tuner.
    if (lower.compare(0, modulePrefix.size(), modulePrefix) == 0)
        lower.erase(0, modulePrefix.size());
    if (lower == "lamp" || lower == LowerCase(LampGaugeName))
        return LampGaugeName;
    if (lower == "tuner" || lower == LowerCase(TunerGaugeName))
        return TunerGaugeName;
    // The original word, not the lowered copy, and with any module prefix still on it.
    return word;
}

// Accepts a bare file name only: without slashes, backslashes, colons or a leading dot it cannot
// lead to another folder. The 64 characters are counted before the ending is added, so the result
// can have 68.
bool PictureName(const std::string& word, std::string& name, std::string& error)
{
    bool plain = !word.empty() && word.size() <= kLongestPictureName && word[0] != '.';
    for (char c : word)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.');
    if (!plain) {
        error = "picture: \"" + word + "\" is not a plain file name (letters, digits, - _ . up to 64)";
        return false;
    }
    name = word;
    // The size test comes first because size() - 4 would wrap round for a shorter name and make
    // compare throw. "panel" becomes "panel.png", and "panel.png" stays as it is.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0)
        name += ".png";
    return true;
}

bool CheckWordCount(const std::vector<std::string>& words, size_t fewest, size_t most, const char* usage,
                    std::string& error)
{
    if (words.size() >= fewest && words.size() <= most)
        return true;
    error = std::string("usage: ") + usage;
    return false;
}

// Needs at least one word. Kind is set before the arguments are checked, so after a refusal the
// command is partly filled and must not be run.
bool ParseWords(const std::vector<std::string>& words, ScriptCommand& command, std::string& error)
{
    const std::string& verb = words[0];
    if (verb == "power") {
        command.Kind = CommandPower;
        if (!CheckWordCount(words, 2, 2, "power on|off", error))
            return false;
        if (words[1] != "on" && words[1] != "off") {
            error = "power: \"" + words[1] + "\" is neither on nor off";
            return false;
        }
        command.PowerOn = words[1] == "on";
        return true;
    }
    if (verb == "com") {
        command.Kind = CommandCom;
        // The && matters: it stops at a wrong word count, before words[1] is read.
        return CheckWordCount(words, 2, 2, "com FREQUENCY (100.000 to 199.995)", error) &&
               ComFrequencyToBcd(words[1], command.Bcd, command.Flown, error);
    }
    if (verb == "var23") {
        command.Kind = CommandVar23;
        return CheckWordCount(words, 2, 2, "var23 N", error) &&
               NumberArgument(words, INT32_MIN, INT32_MAX, command.Number, error);
    }
    if (verb == "frame") {
        command.Kind = CommandFrame;
        // Stands when no count is typed; NumberArgument replaces it otherwise.
        command.Number = 1;
        return CheckWordCount(words, 1, 2, "frame [N]", error) &&
               (words.size() == 1 || NumberArgument(words, 1, kMostFrames, command.Number, error));
    }
    if (verb == "hover" || verb == "click") {
        command.Kind = verb == "hover" ? CommandHover : CommandClick;
        if (!CheckWordCount(words, 2, 2, verb == "hover" ? "hover lamp|tuner" : "click lamp|tuner", error))
            return false;
        // Any word passes here, so a misspelt gauge is not a syntax error but a name handed on as
        // typed.
        command.Gauge = GaugeByRole(words[1]);
        return true;
    }
    if (verb == "lamp") {
        command.Kind = CommandLamp;
        return CheckWordCount(words, 2, 2, "lamp N", error) &&
               NumberArgument(words, INT32_MIN, INT32_MAX, command.Number, error);
    }
    if (verb == "picture") {
        command.Kind = CommandPicture;
        return CheckWordCount(words, 1, 2, "picture [NAME]", error) &&
               (words.size() == 1 || PictureName(words[1], command.Name, error));
    }
    if (verb == "sleep") {
        command.Kind = CommandSleep;
        return CheckWordCount(words, 2, 2, "sleep MILLISECONDS", error) &&
               NumberArgument(words, 0, kLongestSleep, command.Number, error);
    }
    if (verb == "help" || verb == "quit" || verb == "exit") {
        command.Kind = verb == "help" ? CommandHelp : CommandQuit;
        return CheckWordCount(words, 1, 1, verb.c_str(), error);
    }
    error = "unknown command \"" + verb + "\" (try help)";
    return false;
}

}  // namespace

bool ParseScriptLine(const std::string& line, ScriptCommand& command, bool& empty, std::string& error)
{
    // A command object used for an earlier line must not carry its values into this one.
    command = ScriptCommand();
    // With no '#' find gives npos, and substr then takes the whole line. "frame 5 # warm up"
    // leaves "frame 5".
    command.Text = Trimmed(line.substr(0, line.find('#')));
    std::vector<std::string> words = WordsOf(command.Text);
    empty = words.empty();
    // For an empty line ParseWords is skipped, as it reads words[0] unasked.
    return empty || ParseWords(words, command, error);
}

// Works in whole hundredths to avoid floating point. "122.805" splits into "122" and "805", gives
// 122 * 100 + 80 = 12280, and sets `flown` to "122.80" because a third digit was typed. "122.8"
// gives the same 12280 with `flown` empty.
bool ComFrequencyToBcd(const std::string& text, uint32_t& bcd, std::string& flown, std::string& error)
{
    size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // At most six digits before the point keep stol from throwing and the product below within a
    // 32-bit long: 999999 * 100 + 99 still fits. "122" passes without a point, but "122." does
    // not.
    bool digitsOnly = !whole.empty() && whole.size() <= 6 && (point == std::string::npos || !fraction.empty());
    for (char c : whole + fraction)
        digitsOnly = digitsOnly && std::isdigit(static_cast<unsigned char>(c));
    if (!digitsOnly) {
        error = "com: \"" + text + "\" is not a frequency like 122.80 or 122.805";
        return false;
    }
    // Must come before the resize below, which would otherwise cut extra digits off without a
    // word.
    if (fraction.size() > kComDecimalsShown) {
        error = "com: " + text + " has more than three digits after the point";
        return false;
    }
    // The radio shows three decimals; the COM variable keeps the first two.
    bool thirdDecimal = fraction.size() == kComDecimalsShown;
    // Pads with zeros so that two digits can be taken: "8" becomes "800" and counts as 80
    // hundredths, not 8.
    fraction.resize(kComDecimalsShown, '0');
    long hundredths = std::stol(whole) * 100 + std::stol(fraction.substr(0, kComDecimalsKept));
    // The third digit is already gone, dropped and not rounded, so "199.995" gives 19999 and
    // passes, while "200" gives 20000 and is refused.
    if (hundredths < 10000 || hundredths > 19999) {
        error = "com: " + text + " is outside 100.00 to 199.99";
        return false;
    }
    bcd = ComBcdOfHundredths(static_cast<int>(hundredths));
    // Built from the number and not from the typed text, so leading zeros disappear: "0122.805"
    // also gives "122.80".
    flown = thirdDecimal ? std::to_string(hundredths / 100) + "." + fraction.substr(0, kComDecimalsKept) : "";
    return true;
}

const char* ScriptHelpText()
{
    return "commands, one a line ('#' starts a comment):\n"
           "  power on|off          power variables 753 and 755\n"
           "  com 122.80            COM frequency, variable 870 in BCD (100.00 to 199.99);\n"
           "  com 122.805           three decimals as the radio shows them: flown as 122.80\n"
           "  var23 N               variable 23\n"
           "  frame [N]             N icon updates of both gauges, lamp first (default 1)\n"
           "  hover lamp|tuner      tooltip request\n"
           "  click lamp|tuner      click on the gauge's click area (the tuner has one)\n"
           "  lamp N                SetKestrune(N) through the module's export\n"
           "  picture [NAME]        PNG of the panel into the pictures folder\n"
           "  sleep MS              pause, at most 60000 ms\n"
           "  help, quit\n"
           "gauges: lamp or Kestrune, tuner or Pallomer (any letter case, also Kestrune!Pallomer)\n";
}
