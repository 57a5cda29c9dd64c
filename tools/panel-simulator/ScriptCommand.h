// One line of a panel script, or of the interactive prompt, parsed.
#pragma once

#include <cstdint>
#include <string>

#include "module/GaugeNames.h"

enum CommandKind {
    CommandPower,     // power on|off: variables 753 and 755
    CommandCom,       // com 122.80: variable 870 in BCD
    CommandVar23,     // var23 N
    CommandFrame,     // frame [N]: N icon updates of both gauges, lamp first
    CommandHover,     // hover lamp|tuner|NAME: tooltip request
    CommandClick,     // click lamp|tuner|NAME
    CommandLamp,      // lamp N: SetKestrune through the export
    CommandPicture,   // picture [NAME]
    CommandSleep,     // sleep MS
    CommandHelp,
    CommandQuit
};

struct ScriptCommand {
    CommandKind Kind = CommandHelp;
    std::string Text;        // the command as typed, without comment and outer blanks
    bool PowerOn = false;
    uint32_t Bcd = 0;        // com: four BCD digits, leading 1 and point dropped
    std::string Flown;       // com given three decimals: what the digits carry, "122.80"
    int32_t Number = 0;      // var23, lamp, frame count, sleep milliseconds
    std::string Gauge;       // hover, click: the gauge name
    std::string Name;        // picture: file name, empty for the step's own name
};

// False with `error` for a bad line; true with `empty` set for a blank or comment line.
bool ParseScriptLine(const std::string& line, ScriptCommand& command, bool& empty, std::string& error);

// "122.80" -> 0x2280; "122.805", as a radio shows an 8.33 kHz channel, is
// flown as 122.80 (the variable keeps two decimals), `flown` then "122.80",
// else empty. Refuses anything outside
// 100.00-199.99 or with more than three decimals.
bool ComFrequencyToBcd(const std::string& text, uint32_t& bcd, std::string& flown, std::string& error);

// The command list for the interactive prompt.
const char* ScriptHelpText();
