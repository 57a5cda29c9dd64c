/*
 * Turns a tuner text into advice by prefix matching against one constant table. A leading "Status:
 * " is stripped first, so lookup and the connected test accept the text with or without it.
 * FindAdvice picks the row, and AdviceAction then takes the row's own action text or asks
 * FaceActionText for wording that suits the face. AdviceMarkdownTable walks the same rows in table
 * order and uses AdviceAction for its last column. The table is constant and no other state is
 * kept, so calls may come in any order.
 */
#include "tools/companion/check/CheckAdvice.h"

#include <cstring>

namespace {

// The trailing space is part of the prefix: "Status:" without it is left unstripped and ends up at
// the row for unknown texts.
const char* const kStatusPrefix = "Status: ";
// Shared by the first row and IsConnectedStatus, so the advice and the success test agree on the
// same text.
const char* const kConnected = "Power-Connected";

// In the order the README shows them.
const AdviceRow kAdviceRows[] = {
    {kConnected, true, "`Power-Connected`",
     "the retune worked: the voice client joined the server and the channel",
     "nothing; in the simulator the tuner lamp turns green at the next frame", ActionNone},
    {"Power Off", true, "`Power Off`", "the panel had no power; the voice client was disconnected",
     "switch the battery and avionics on", ActionNone},
    {"Power-D:(-1)Msg:", false, "`Power-D:(-1)Msg:F:...`",
     "the COM frequency (hex digits after `F:`) is outside 118.00 to 136.97",
     "dial a frequency from 118.000 to 136.975", ActionNone},
    {"Power-D:(-2)Msg:ROK:", false, "`Power-D:(-2)Msg:ROK:2`",
     "the channel table has no entry for this frequency (2: not found; 5: access denied)",
     nullptr, ActionAddMissingEntry},
    {"Power-D:(-2)Msg:", false, "`Power-D:(-2)Msg:IP:...`, `P:...`, `LN:...`, `PW:...`, `NN:...`, `CN:...`, `CP:...`",
     "that value (IpAddress, Port, LoginName, Password, CallSign, ChannelName, ChannelPassword) is missing or "
     "longer than 63 characters; the first number is the registry's error code",
     nullptr, ActionRewriteEntry},
    {"Power-D:(-2)Msg:IP:TooLong", false, "`Power-D:(-2)Msg:IP:TooLong N`",
     "address and port together are N characters, more than 62", "use a shorter address", ActionNone},
    {"Power-D:(-2)Msg:LN:Corrupt", false, "`Power-D:(-2)Msg:LN:Corrupt`", "`LoginName` is not a text value",
     nullptr, ActionRewriteEntry},
    {"Power-D:(-3)Msg:TSRemote.dll", false, "`Power-D:(-3)Msg:TSRemote.dll`",
     "the voice client library was not found",
     "put `TSRemote.dll` into the simulator's program folder or a folder on the `PATH` (not into `Gauges`), "
     "then retune", ActionNone},
    {"Power-D:(-3)Msg:", false, "`Power-D:(-3)Msg:tsrConnect`, `GetServerInfo`, ...",
     "the library lacks that entry point: it is not the remote-control library, or a wrong version",
     "install the voice client's own `TSRemote.dll` and restart the simulator", ActionNone},
    {"Power-D:(-5)Msg:Check", false, "`Power-D:(-5)Msg:Check`",
     "the voice client did not confirm the connection within five tries",
     "is the voice client running? are server, port, login and password right?", ActionNone},
    {"Power-D:(-5)Msg:None", false, "`Power-D:(-5)Msg:None`", "the library has no `tsrConnect`",
     "as for a missing entry point", ActionNone},
    {"Power-D:(-6)Msg:(", false, "`Power-D:(-6)Msg:(Tower)(Tower)`",
     "the channel was found but the client would not switch into it", "check the channel password", ActionNone},
    {"Power-D:(-6)Msg:", false, "`Power-D:(-6)Msg:...`",
     "the voice client could not list its channels or switch", "is the voice client still connected? retune",
     ActionNone},
    {nullptr, false, "green, but the client stays in its first channel",
     "the channel name matched no channel with ids 1 to 30 (names are case-sensitive), or no channel name is "
     "configured",
     "check the name's spelling and case", ActionNone},
    {nullptr, false, "`Power-Connected` after `ID:5` texts",
     "some channel ids did not answer (`ID:` shows the client's last result); the channel was still found",
     "nothing, or check the voice client", ActionNone},
    {"", true, "`Status: ` (empty)",
     "nothing has happened yet: the module ran no retune, because no new frequency or power cycle asked for one",
     "dial the frequency again (or check again); if it stays empty, share the doctor's report", ActionNone},
    {"", false, "anything else", "a text this version of the channel tool does not know",
     nullptr, ActionShareDoctorReport},
};

std::string WithoutPrefix(const std::string& statusText)
{
    // A text shorter than the prefix is compared at its own length and simply differs; exactly
    // "Status: " gives an empty string.
    size_t length = std::strlen(kStatusPrefix);
    if (statusText.compare(0, length, kStatusPrefix) == 0)
        return statusText.substr(length);
    return statusText;
}

}  // namespace

// The reference points into the constant table, so it stays valid after the call and the caller
// frees nothing.
const AdviceRow& FindAdvice(const std::string& statusText)
{
    const std::string text = WithoutPrefix(statusText);
    const AdviceRow* best = nullptr;
    for (const AdviceRow& row : kAdviceRows) {
        // The null test must come first, because strlen may not be given a null pointer; those
        // rows appear only in the markdown table.
        if (row.Match == nullptr || text.compare(0, std::strlen(row.Match), row.Match) != 0 ||
            (row.WholeText && text != row.Match))
            continue;
        // The longest match wins: "Power-D:(-2)Msg:IP:TooLong 70" fits the 16-character
        // "Power-D:(-2)Msg:" and the 26-character row, and gets the latter. Equal lengths keep the
        // earlier row, so for an empty text the whole-text "" row must stand before the catch-all
        // "" row.
        if (best == nullptr || std::strlen(row.Match) > std::strlen(best->Match))
            best = &row;
    }
    return *best;  // the last row matches every text
}

std::string AdviceAction(const AdviceRow& row, CompanionFace face, const std::string& key)
{
    // A row with a null Action must have a How other than ActionNone, since a string cannot be
    // built from a null pointer.
    return row.How == ActionNone ? row.Action : FaceActionText(row.How, face, key);
}

std::string AdviceMarkdownTable(CompanionFace face)
{
    std::string table = "| Tooltip shows | What happened | What to do |\n|---|---|---|\n";
    // Cells are pasted unescaped, so a vertical bar or line break in a row's text would break the
    // table. No key is passed, so the actions are worded without a particular channel.
    for (const AdviceRow& row : kAdviceRows)
        table += std::string("| ") + row.Shown + " | " + row.Meaning + " | " + AdviceAction(row, face) + " |\n";
    return table;
}

bool IsConnectedStatus(const std::string& statusText)
{
    // Equality, not a prefix test: "Power-Connected" followed by anything more does not count as
    // connected.
    return WithoutPrefix(statusText) == kConnected;
}
