/*
 * Reads the configuration file into a StandinConfig, one line at a time. Each line loses its
 * comment, is split into words and goes to ApplyLine, which stores what it says or returns the
 * expected form. A bad line becomes an entry in Problems and reading goes on, so one mistake does
 * not lose the rest. Entry and field names are turned into enum values here, and these serve as
 * array indexes elsewhere.
 */
#include "StandinConfig.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// Indexed by StandinEntry, so the order must match the enum. An enumerator added without a name
// would leave a null pointer here, which the search by name cannot compare.
const char* const StandinEntryNames[StandinEntryCount] = {
    "tsrConnect",      "tsrSwitchChannelName", "tsrSwitchChannelID",
    "tsrGetChannelInfoByID", "tsrGetChannels", "tsrSendTextMessage",
    "tsrGetLastError", "tsrDisconnect",        "tsrGetServerInfo"};

// Indexed by StandinSharedField, in the same order as that enum. The same number also selects the
// 32-bit slot that a "store" action writes.
const char* const StandinSharedFieldNames[StandinSharedFieldCount] = {
    "PanelState",    "ExternalLamp",  "NextState",       "LastToken23",
    "LastFrequency", "RetunePending", "ChannelScanLimit"};

// The comparison is case-sensitive. The result for an unknown name is one past the last valid
// index, so callers must test for it before indexing Scripts.
StandinEntry StandinEntryNamed(const std::string& name)
{
    for (int entry = 0; entry < StandinEntryCount; ++entry)
        if (name == StandinEntryNames[entry])
            return static_cast<StandinEntry>(entry);
    return StandinEntryCount;
}

namespace {

// Accepts a whole decimal number within both limits and leaves value untouched otherwise. Empty
// text needs its own test because strtol would read it as 0 with nothing left over.
bool ParseNumber(const std::string& text, long minimum, long maximum, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    long parsed = std::strtol(text.c_str(), &end, 10);
    // For "12x" end points at the "x", so the text is refused and not read as 12.
    if (errno != 0 || *end != '\0' || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

StandinSharedField SharedFieldNamed(const std::string& name)
{
    for (int field = 0; field < StandinSharedFieldCount; ++field)
        if (name == StandinSharedFieldNames[field])
            return static_cast<StandinSharedField>(field);
    return StandinSharedFieldCount;
}

const char* const kDuringUsage =
    "during ENTRY SetKestrune VALUE | during ENTRY store FIELD VALUE | during ENTRY pause NAME";

// "during ENTRY SetKestrune VALUE", "during ENTRY store FIELD VALUE" or "during ENTRY pause NAME".
std::string ApplyDuringLine(const std::vector<std::string>& words, StandinConfig& config)
{
    StandinDuringAction action;
    // A line with fewer than four words is treated like an unknown entry, so words[1] to words[3]
    // are read only when they exist.
    action.Entry = words.size() >= 4 ? StandinEntryNamed(words[1]) : StandinEntryCount;
    long value = 0;
    if (action.Entry == StandinEntryCount)
        return kDuringUsage;
    // A pause takes a name and no number, so it is stored here before the common number check
    // below.
    if (words[2] == "pause" && words.size() == 4) {
        action.PauseName = words[3];
        config.DuringActions.push_back(action);
        return "";
    }
    if (words[2] == "SetKestrune" && words.size() == 4) {
        action.CallsSetKestrune = true;
    } else if (words[2] == "store" && words.size() == 5) {
        action.Field = SharedFieldNamed(words[3]);
        if (action.Field == StandinSharedFieldCount)
            return kDuringUsage;
    } else {
        return kDuringUsage;
    }
    // The value is the last word in both remaining forms: the fourth after SetKestrune, the fifth
    // after store. The lower limit is written as a subtraction because the literal 0x80000000
    // would be unsigned.
    if (!ParseNumber(words.back(), -0x7FFFFFFF - 1, 0x7FFFFFFF, value))
        return kDuringUsage;
    action.Value = static_cast<int32_t>(value);
    config.DuringActions.push_back(action);
    return "";
}

// Splits at spaces, tabs and line ends, so " server  a:1\r\n" gives "server" and "a:1". There is
// no quoting, so a name or password cannot contain a blank. A blank line gives an empty list.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    const char* blanks = " \t\r\n";
    std::string::size_type start = line.find_first_not_of(blanks);
    while (start != std::string::npos) {
        std::string::size_type end = line.find_first_of(blanks, start);
        words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(blanks, end);
    }
    return words;
}

// Returns an empty text when the line was understood, else what is wrong.
std::string ApplyLine(const std::vector<std::string>& words, StandinConfig& config)
{
    // The caller must have skipped empty lines, since the first word is read without a test.
    const std::string& keyword = words[0];
    long number = 0;
    if (keyword == "server") {
        // A login and its password come together or not at all, so three words are refused.
        if (words.size() != 2 && words.size() != 4)
            return "server ADDRESS [LOGIN PASSWORD]";
        StandinServer server;
        server.Address = words[1];
        if (words.size() == 4) {
            server.LoginName = words[2];
            server.Password = words[3];
        }
        config.Servers.push_back(server);
        return "";
    }
    if (keyword == "channel") {
        // Ids start at 1 because 0 stands for being in no channel.
        if ((words.size() != 3 && words.size() != 4) || !ParseNumber(words[1], 1, 0x7FFFFFFF, number))
            return "channel ID NAME [PASSWORD], ID from 1";
        StandinChannel channel;
        channel.Id = static_cast<int32_t>(number);
        channel.Name = words[2];
        if (words.size() == 4)
            channel.Password = words[3];
        config.Channels.push_back(channel);
        return "";
    }
    if (keyword == "fail") {
        // Kept when the line gives no RESULT: "fail tsrConnect 2" stores two failures that each
        // return 1.
        long result = 1;
        StandinEntry entry = words.size() >= 3 ? StandinEntryNamed(words[1]) : StandinEntryCount;
        if (entry == StandinEntryCount || words.size() > 4 || !ParseNumber(words[2], 0, 1000000, number) ||
            (words.size() == 4 && !ParseNumber(words[3], -0x7FFFFFFF - 1, 0x7FFFFFFF, result)))
            return "fail ENTRY COUNT [RESULT]";
        // A later "fail" line for the same entry replaces this one. A "result" line uses other
        // fields, so both can be set for one entry.
        config.Scripts[entry].FailuresLeft = static_cast<int>(number);
        config.Scripts[entry].FailureResult = static_cast<int32_t>(result);
        return "";
    }
    if (keyword == "result") {
        StandinEntry entry = words.size() == 3 ? StandinEntryNamed(words[1]) : StandinEntryCount;
        if (entry == StandinEntryCount || !ParseNumber(words[2], -0x7FFFFFFF - 1, 0x7FFFFFFF, number))
            return "result ENTRY VALUE";
        config.Scripts[entry].HasFixedResult = true;
        config.Scripts[entry].FixedResult = static_cast<int32_t>(number);
        return "";
    }
    if (keyword == "delay") {
        // The upper limit of 600000 ms is ten minutes per call.
        if (words.size() != 2 || !ParseNumber(words[1], 0, 600000, number))
            return "delay MILLISECONDS";
        config.DelayMilliseconds = static_cast<unsigned>(number);
        return "";
    }
    if (keyword == "during")
        return ApplyDuringLine(words, config);
    if (keyword == "note") {
        if (words.size() != 2 || words[1] != "records")
            return "note records";
        config.NotesChannelRecords = true;
        return "";
    }
    return "unknown keyword";
}

}  // namespace

StandinConfig LoadStandinConfig(const std::string& path)
{
    StandinConfig config;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        config.Problems.push_back("cannot open " + path + ": no servers, no channels");
        return config;
    }
    char buffer[1024];
    for (int lineNumber = 1; std::fgets(buffer, sizeof buffer, file); ++lineNumber) {
        std::string line = buffer;
        // A "#" starts a comment anywhere in the line, even inside a word, so no name or password
        // can contain one.
        std::string::size_type comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        std::string problem = ApplyLine(words, config);
        // The problem names the line number and the expected form but does not quote the line,
        // which keeps a password on a bad "server" line out of the log.
        if (!problem.empty())
            config.Problems.push_back(path + " line " + std::to_string(lineNumber) + " ignored: " + problem);
    }
    std::fclose(file);
    return config;
}
