/*
 * Turns a panel file's bytes into lines, sections and gauges that refer back to byte offsets and
 * line indexes. ReadPanelConfig sets the order: encoding and unit size first, then the size
 * checks, the lines, the NUL test and the structure, each step using what the earlier ones stored
 * in the PanelConfig. Structure is found in the lines' Ascii form, while text for callers is
 * decoded from the bytes when asked for. The lookups by section or line therefore need a
 * configuration that has been read.
 */
#include "tools/companion/panel-config/PanelConfig.h"

#include <cstring>

namespace {

// Matches no blank, digit, bracket or other sign the parsing looks for, so a character outside
// ASCII is never taken for syntax.
const char kNonAscii = '\x80';
const wchar_t kReplacement = 0xFFFD;

// The first line begins after the byte order mark; otherwise a header on it would not start with
// its bracket.
size_t MarkSize(TextFileEncoding encoding)
{
    return encoding == EncodingUtf8Bom ? 3 : encoding == EncodingUtf16Le || encoding == EncodingUtf16Be ? 2 : 0;
}

// A whole unit must be left at offset; for UTF-16 the even size checked in ReadPanelConfig ensures
// it. Little-endian 5B 00 and big-endian 00 5B both give 0x5B.
unsigned UnitAt(const PanelConfig& config, size_t offset)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(config.Bytes.data()) + offset;
    if (config.Encoding == EncodingUtf16Le)
        return bytes[0] | bytes[1] << 8;
    if (config.Encoding == EncodingUtf16Be)
        return bytes[0] << 8 | bytes[1];
    return bytes[0];
}

// Works byte by byte, so a character stored in two bytes shows as two replacement signs.
std::wstring DecodeAsciiOnly(const std::string& bytes)
{
    std::wstring text;
    for (char byte : bytes)
        text += static_cast<unsigned char>(byte) < 0x80 ? static_cast<wchar_t>(byte) : kReplacement;
    return text;
}

// Steps by code units, not bytes, so the UTF-16 unit 0x0A41 is not split at its 0x0A byte.
void SplitLines(PanelConfig* config)
{
    size_t unit = config->UnitSize;
    size_t size = config->Bytes.size();
    PanelLine line = {MarkSize(config->Encoding), 0, 0, ""};
    size_t offset = line.Begin;
    while (offset < size) {
        unsigned code = UnitAt(*config, offset);
        if (code != '\r' && code != '\n') {
            line.Ascii += code < 0x80 ? static_cast<char>(code) : kNonAscii;
            offset += unit;
            continue;
        }
        line.ContentEnd = offset;
        offset += unit;
        // CR LF is a single line end. In the one-byte text a CR LF b, the first line has Begin 0,
        // ContentEnd 1 and End 3, and the next begins at 3.
        if (code == '\r' && offset < size && UnitAt(*config, offset) == '\n')
            offset += unit;
        line.End = offset;
        config->Lines.push_back(line);
        line = {offset, 0, 0, ""};
    }
    // A file that ends with a line end gets no extra empty line.
    if (line.Begin < size) {
        line.ContentEnd = line.End = size;
        config->Lines.push_back(line);
    }
}

std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t length = std::strlen(prefix);
    return text.size() >= length && SameAsciiName(text.substr(0, length), prefix);
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The key and value of a key=value line; false for anything else.
bool SplitKeyLine(const std::string& ascii, std::string* key, std::string* value)
{
    std::string line = Trimmed(ascii);
    size_t equals = line.find('=');
    // The first equals sign divides the line, so later ones stay in the value. Lines starting with
    // a semicolon or two slashes are comments, even if they hold a key.
    if (line.empty() || line[0] == ';' || line.compare(0, 2, "//") == 0 || equals == std::string::npos)
        return false;
    *key = Trimmed(line.substr(0, equals));
    *value = line.substr(equals + 1);
    return !key->empty();
}

// gauge followed by digits; the simulator reads the number in decimal.
bool ReadGaugeKey(const std::string& key, int* number)
{
    const char prefix[] = "gauge";
    // Six digits always fit an int, so stoi cannot overflow. Both gauge7 and gauge07 give 7, while
    // gauge and gauge7x are no gauge keys.
    const size_t longestNumber = 6;
    if (!StartsWithNoCase(key, prefix))
        return false;
    std::string digits = key.substr(sizeof prefix - 1);
    if (!AllDigits(digits) || digits.size() > longestNumber)
        return false;
    *number = std::stoi(digits);
    return true;
}

void ReadGaugeValue(const std::string& value, PanelGauge* gauge)
{
    // Position and comments are cut off before the exclamation mark is looked for, so one in a
    // comment does not count. The value Mod!Alt, 10, 20 gives Module Mod and Gauge Alt; Mod alone
    // leaves Gauge empty and Qualified false.
    std::string name = value.substr(0, value.find_first_of(",;"));
    size_t comment = name.find("//");
    name = Trimmed(name.substr(0, comment));
    size_t bang = name.find('!');
    gauge->Module = Trimmed(name.substr(0, bang));
    gauge->Qualified = bang != std::string::npos;
    gauge->Gauge = gauge->Qualified ? Trimmed(name.substr(bang + 1)) : "";
}

bool ReadSectionHeader(const std::string& ascii, std::string* name)
{
    std::string line = Trimmed(ascii);
    size_t close = line.find(']');
    // Text after the closing bracket is ignored, so [Window01] with a comment behind it is still
    // Window01.
    if (line.empty() || line[0] != '[' || close == std::string::npos)
        return false;
    *name = Trimmed(line.substr(1, close - 1));
    return true;
}

void ReadStructure(PanelConfig* config)
{
    for (size_t index = 0; index < config->Lines.size(); ++index) {
        const std::string& ascii = config->Lines[index].Ascii;
        std::string name, key, value;
        int number = 0;
        if (ReadSectionHeader(ascii, &name)) {
            // A section ends at the next header. EndLine starts as the line count, which stays
            // right for the last section.
            if (!config->Sections.empty())
                config->Sections.back().EndLine = index;
            config->Sections.push_back({name, index, config->Lines.size()});
        } else if (!config->Sections.empty() && SplitKeyLine(ascii, &key, &value) &&
                   ReadGaugeKey(key, &number)) {
            // Gauge lines are kept from any section, and repeated numbers are kept too; lines
            // before the first header belong to no section and are passed over.
            PanelGauge gauge = {index, config->Sections.size() - 1, number, "", "", false};
            ReadGaugeValue(value, &gauge);
            config->Gauges.push_back(gauge);
        }
    }
}

bool HasNulUnit(const PanelConfig& config)
{
    // Tests whole units, because ASCII text in UTF-16 has a zero byte in each unit.
    for (const PanelLine& line : config.Lines)
        for (size_t offset = line.Begin; offset < line.ContentEnd; offset += config.UnitSize)
            if (UnitAt(config, offset) == 0)
                return true;
    return false;
}

// A panel that only points at another one has nothing but [fltsim] alias=.
bool IsPanelSection(const PanelConfig& config, size_t index)
{
    const std::string& name = config.Sections[index].Name;
    if (IsGaugeSection(name) || SameAsciiName(name, "Window Titles"))
        return true;
    bool alias = false;
    // The key's presence decides, so an alias with an empty value counts as well.
    PanelSectionValue(config, index, "alias", &alias);
    return SameAsciiName(name, "fltsim") && alias;
}

}  // namespace

bool SameAsciiName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // Folds only A to Z, so the result does not depend on the locale.
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

bool IsGaugeSection(const std::string& name)
{
    for (const char* prefix : {"Window", "VCockpit"})
        if (StartsWithNoCase(name, prefix) && AllDigits(name.substr(std::strlen(prefix))))
            return true;
    return false;
}

std::wstring DecodeAnsiFileBytes(const std::string& bytes)
{
    return AnsiToWide(AnsiText(bytes));
}

std::string ReadPanelConfig(const std::wstring& path, const std::string& bytes, AnsiDecoder decodeAnsi,
                            PanelConfig* config)
{
    *config = PanelConfig();
    // These fields are set before any check, so a refused file still leaves its path and bytes in
    // config.
    config->Path = path;
    config->Bytes = bytes;
    config->Encoding = DetectTextFileEncoding(bytes);
    config->UnitSize = config->Encoding == EncodingUtf16Le || config->Encoding == EncodingUtf16Be ? 2 : 1;
    config->DecodeAnsi = decodeAnsi ? decodeAnsi : DecodeAsciiOnly;
    if (bytes.size() > PanelConfigMaxBytes)
        return "it is larger than a panel configuration can be";
    // Must come before SplitLines, which would otherwise read half a unit past the end.
    if (config->UnitSize == 2 && bytes.size() % 2 != 0)
        return "it is not UTF-16 text: it has an odd number of bytes";
    SplitLines(config);
    if (HasNulUnit(*config))
        return "it is not a text file";
    ReadStructure(config);
    for (size_t index = 0; index < config->Sections.size(); ++index)
        if (IsPanelSection(*config, index))
            return "";
    return "it has no [Window Titles], [WindowNN] or [VCockpitNN] section";
}

std::string PanelLineText(const PanelConfig& config, size_t index)
{
    const PanelLine& line = config.Lines[index];
    std::string bytes = config.Bytes.substr(line.Begin, line.ContentEnd - line.Begin);
    std::wstring text;
    if (config.UnitSize == 2) {
        // Surrogate pairs are copied as their two units, which is how Windows wide text holds
        // them.
        for (size_t offset = line.Begin; offset < line.ContentEnd; offset += 2)
            text += static_cast<wchar_t>(UnitAt(config, offset));
    } else if (config.Encoding == EncodingAnsi || !Utf8ToWide(bytes, &text)) {
        // A UTF-8 marked file may still hold bytes that are not UTF-8.
        text = config.Encoding == EncodingAnsi ? config.DecodeAnsi(bytes) : DecodeAsciiOnly(bytes);
    }
    return WideToUtf8(text);
}

std::string PanelSectionName(const PanelConfig& config, size_t section)
{
    std::string header = Trimmed(PanelLineText(config, config.Sections[section].HeaderLine));
    // Only lines accepted by ReadSectionHeader become a HeaderLine, so the brackets are there to
    // be found.
    return Trimmed(header.substr(1, header.find(']') - 1));
}

int FindPanelSection(const PanelConfig& config, const std::string& name)
{
    for (size_t index = 0; index < config.Sections.size(); ++index)
        if (SameAsciiName(PanelSectionName(config, index), name))
            return static_cast<int>(index);
    return -1;
}

std::string PanelSectionValue(const PanelConfig& config, size_t section, const char* wanted, bool* found)
{
    *found = false;
    const PanelSection& range = config.Sections[section];
    // The first matching key wins and later duplicates are not reached. An empty value and a
    // missing key both return empty text; only found tells them apart.
    for (size_t index = range.HeaderLine + 1; index < range.EndLine; ++index) {
        std::string key, value;
        if (!SplitKeyLine(config.Lines[index].Ascii, &key, &value) || !SameAsciiName(key, wanted))
            continue;
        *found = true;
        std::string text = PanelLineText(config, index);
        // The key was matched in the Ascii form, but the value is cut from the decoded text, where
        // the first equals sign still ends the key.
        return Trimmed(text.substr(text.find('=') + 1));
    }
    return "";
}
