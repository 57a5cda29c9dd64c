/*
 * Reads a script file, decodes it to UTF-8 and parses it line by line, stopping at the first
 * problem and returning its message.
 */
#include "tools/panel-simulator/ScriptFile.h"

#include "tools/companion/text/SafeFile.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/panel-simulator/PanelOptions.h"

#include <sstream>

namespace {

// A script is typed by hand; anything larger is not one.
const size_t kLargestScript = 1024 * 1024;

}  // namespace

std::string ReadScriptFile(const std::wstring& path, const std::string& shownPath, std::vector<ScriptLine>& lines)
{
    std::string bytes;
    std::string reason = ReadWholeFile(path, kLargestScript, &bytes);
    if (!reason.empty())
        return std::string(PanelProgramName) + ": cannot read the script " + shownPath + ": " + reason;
    DecodedText decoded = DecodeTextFile(bytes);
    if (!decoded.Problem.empty())
        return std::string(PanelProgramName) + ": cannot read the script " + shownPath + ": " + decoded.Problem;
    std::istringstream text(WideToUtf8(decoded.Text));
    std::string error;
    int number = 1;
    // Blank and comment lines are counted too, so the number matches the one an editor shows. A CR
    // left before the LF is trimmed by the parser.
    for (std::string line; std::getline(text, line); ++number) {
        ScriptLine parsed{number, ScriptCommand()};
        bool empty = false;
        // The good lines before this one are already in `lines`, so only an empty return value
        // means that the script can be used.
        if (!ParseScriptLine(line, parsed.Command, empty, error))
            return shownPath + ":" + std::to_string(number) + ": " + error;
        if (!empty)
            lines.push_back(parsed);
    }
    return "";
}
