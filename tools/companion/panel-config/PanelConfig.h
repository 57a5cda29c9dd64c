// A panel configuration (panel.cfg) read as the simulator reads it, without
// decoding it: every line keeps the byte range it came from, so that an edit
// can give back every byte it did not mean to change.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/companion/text/TextEncoding.h"

// Turns ANSI bytes into wide text (DecodeAnsiFileBytes), for messages only:
// the file is never re-encoded.
typedef std::wstring (*AnsiDecoder)(const std::string& bytes);

// The decoder the programs use: the file's bytes taken as being in the code page.
std::wstring DecodeAnsiFileBytes(const std::string& bytes);

struct PanelLine {
    size_t Begin;       // byte offset of the line's first code unit
    size_t ContentEnd;  // byte offset of its line end (CR LF, LF or CR)
    size_t End;         // past the line end; equals ContentEnd on a last line without one
    std::string Ascii;  // the content, one char per code unit; units above 0x7F as 0x80
};

struct PanelSection {
    std::string Name;  // between the brackets, blanks trimmed; in Ascii's form (PanelSectionName decodes it)
    size_t HeaderLine;
    size_t EndLine;    // one past the section's last line
};

// A line gaugeNN=MODULE!GAUGE, X, Y, ... of a section.
struct PanelGauge {
    size_t Line;
    size_t Section;
    int Number;          // NN
    std::string Module;  // the module's file name without .gau
    std::string Gauge;   // the gauge's name inside the module
    bool Qualified;      // the value names MODULE!GAUGE, not a module alone
};

struct PanelConfig {
    std::wstring Path;  // for messages
    std::string Bytes;  // the file exactly as read
    TextFileEncoding Encoding;
    size_t UnitSize;    // 1, or 2 for UTF-16
    std::vector<PanelLine> Lines;     // the byte order mark is before the first line
    std::vector<PanelSection> Sections;
    std::vector<PanelGauge> Gauges;
    AnsiDecoder DecodeAnsi;
};

// The longest panel configuration read; real ones are a few tens of kilobytes.
const size_t PanelConfigMaxBytes = 4 * 1024 * 1024;

// Reads the bytes of a file named path. Returns why they are not a panel
// configuration (UTF-8), empty when they are. decodeAnsi may be null: other
// than ASCII then shows as U+FFFD in messages.
std::string ReadPanelConfig(const std::wstring& path, const std::string& bytes, AnsiDecoder decodeAnsi,
                            PanelConfig* config);

// A line's content as UTF-8 text, decoded from the file's encoding.
std::string PanelLineText(const PanelConfig& config, size_t line);

// A section's name as UTF-8 text, as its header spells it.
std::string PanelSectionName(const PanelConfig& config, size_t section);

// Section, key and module names compare as the simulator compares them, ignoring ASCII case.
bool SameAsciiName(const std::string& a, const std::string& b);

// WindowNN and VCockpitNN: the sections whose gauges the simulator draws.
bool IsGaugeSection(const std::string& name);

// The section called name (UTF-8), or -1.
int FindPanelSection(const PanelConfig& config, const std::string& name);

// The value of key= in a section, as UTF-8 text; found tells whether the key is there.
std::string PanelSectionValue(const PanelConfig& config, size_t section, const char* key, bool* found);
