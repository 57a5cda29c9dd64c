/*
 * Turns the installer's command line into an InstallArguments record, or into a message saying
 * what is wrong. Help and version requests are settled first, then a single pass over the
 * arguments fills in the request, the option values and the panel path. Rules that involve several
 * options are checked only after that pass, so they do not depend on the order typed. Throughout,
 * an empty string means success.
 */
#include "tools/panel-install/Arguments.h"

#include "tools/companion/console/ConsoleWording.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

const wchar_t kRemove[] = L"--remove";
const wchar_t kFindSimulators[] = L"--find-simulators";
const wchar_t kHelpWord[] = L"help";
// Being listed here is what makes the parser take the next argument as a value. A new option also
// needs a case in SetOption, or its value would be parsed as a position.
const wchar_t* const kValueOptions[] = {L"--section", L"--at",         L"--gauges", L"--aircraft",
                                        L"--variation", L"--simulator", L"--report"};

// The options that name a place, each needing a value that is not empty.
std::wstring* PlaceOption(const std::wstring& option, InstallArguments* parsed)
{
    if (option == L"--gauges")
        return &parsed->GaugesFolder;
    if (option == L"--aircraft")
        return &parsed->Aircraft;
    if (option == L"--variation")
        return &parsed->Variation;
    if (option == L"--simulator")
        return &parsed->Simulator;
    // Null tells SetOption that the option is not a place; --section and --at end up here.
    return option == L"--report" ? &parsed->ReportFile : nullptr;
}

bool TakesValue(const std::wstring& option)
{
    for (const wchar_t* known : kValueOptions)
        if (option == known)
            return true;
    return false;
}

// Sets the option's value; returns what is wrong with it.
std::string SetOption(const std::wstring& option, const std::wstring& value, InstallArguments* parsed)
{
    if (option == L"--section") {
        // The value is stored before it is checked, so after an error the record may hold it.
        parsed->Placement.Section = WideToUtf8(value);
        return value.empty() ? "--section needs the name of a panel window, such as Window00" : "";
    }
    if (std::wstring* place = PlaceOption(option, parsed)) {
        *place = value;
        return value.empty() ? WideToUtf8(option) + " needs a value" : "";
    }
    // Only --at is left at this point, because the caller passes nothing but listed options and
    // the others have returned. PositionGiven records that the user chose the place, and is set
    // even if the text then fails to parse.
    parsed->Placement.PositionGiven = true;
    return ParseGaugePosition(WideToUtf8(value), &parsed->Placement.X, &parsed->Placement.Y);
}

std::string CheckCombination(const InstallArguments& parsed, const std::vector<std::wstring>& seen)
{
    // Tested first because this request needs no panel path, which the rules below would demand.
    if (parsed.Request == RequestFindSimulators)
        return parsed.PanelPath.empty() && seen.empty() ? "" : "--find-simulators takes nothing else";
    if (!parsed.Aircraft.empty() && !parsed.PanelPath.empty())
        return "give PANEL_CFG or --aircraft DIR, not both";
    if (!parsed.Variation.empty() && parsed.Aircraft.empty())
        return "--variation needs --aircraft DIR";
    // The two were refused together above, so past this line exactly one of them is given.
    if (parsed.PanelPath.empty() && parsed.Aircraft.empty())
        return "the panel configuration (PANEL_CFG) or --aircraft DIR is missing";
    // Options are judged by what was typed, not by their values. Since --aircraft is refused here
    // as well, a removal that passes always has a panel path.
    if (parsed.Request == RequestRemove)
        for (const std::wstring& option : seen)
            if (option != L"--report")
                return "--remove takes only the panel configuration, not " + WideToUtf8(option);
    return "";
}

}  // namespace

// Resets the whole record first, so nothing from an earlier parse survives. When a message is
// returned the record may be partly filled and should not be acted on.
std::string ParseInstallArguments(const std::vector<std::wstring>& arguments, InstallArguments* parsed)
{
    *parsed = {RequestInstall, L"", DefaultPlacement(), L"", L"", L"", L"", L""};
    parsed->Placement.Face = FaceConsole;
    // "help" alone, as the channel tool takes it: no panel configuration is called that.
    if (arguments.size() == 1 && (IsHelpRequest(arguments[0]) || arguments[0] == kHelpWord)) {
        parsed->Request = RequestHelp;
        return "";
    }
    // Like help, this counts only when it is the sole argument; next to others it ends in the
    // unexpected argument branch.
    if (arguments.size() == 1 && IsVersionRequest(arguments[0])) {
        parsed->Request = RequestVersion;
        return "";
    }
    std::vector<std::wstring> seen;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::wstring& argument = arguments[index];
        // A second --remove fails this test, is not a value option, and is refused below because
        // it starts with a dash.
        if (argument == kRemove && parsed->Request != RequestRemove) {
            parsed->Request = RequestRemove;
        } else if (argument == kFindSimulators && parsed->Request == RequestInstall && index == 0) {
            // Taken only as the first argument. Anywhere else it falls through and is reported as
            // unexpected.
            parsed->Request = RequestFindSimulators;
        } else if (TakesValue(argument)) {
            // Options are remembered by name, so a repeat is refused even when both values are the
            // same.
            for (const std::wstring& option : seen)
                if (option == argument)
                    return WideToUtf8(argument) + " is given twice";
            if (index + 1 >= arguments.size())
                return WideToUtf8(argument) + " needs a value";
            seen.push_back(argument);
            // The increment consumes the value, so the loop never looks at it as an option:
            // "--section --remove" asks for a section called "--remove" and removes nothing.
            std::string problem = SetOption(argument, arguments[++index], parsed);
            if (!problem.empty())
                return problem;
        } else if (argument.compare(0, 1, L"-") == 0 || IsHelpRequest(argument) || IsVersionRequest(argument) ||
                   !parsed->PanelPath.empty()) {
            // Catches unknown options, help or version mixed with other arguments, and a second
            // path once PanelPath is filled.
            return "unexpected argument \"" + WideToUtf8(argument) + "\"";
        } else {
            parsed->PanelPath = argument;
        }
    }
    // Options may come before or after the path, so only now is it known what was left out.
    return CheckCombination(*parsed, seen);
}

const char* InstallUsageText()
{
    // The adjacent literals join into one static string, which the caller must not free. The
    // option names are repeated by hand, so a change to kValueOptions needs a matching change
    // here.
    return "Usage: kestrune-install PANEL_CFG [--section NAME] [--at X,Y] [--gauges DIR] [--simulator DIR]\n"
           "       kestrune-install --aircraft DIR [--variation TITLE] [--simulator DIR] [--gauges DIR]\n"
           "                        [--section NAME] [--at X,Y]\n"
           "       kestrune-install --remove PANEL_CFG\n"
           "       kestrune-install --find-simulators\n"
           "Puts Kestrune's two gauges into an aircraft's panel configuration (panel.cfg), after the\n"
           "last gauge line of a panel window with the next free numbers; --remove takes out every\n"
           "gauge line that names Kestrune!. Every other byte of the file stays as it was; the\n"
           "original is kept once, as PANEL_CFG.kestrune-backup, before the first change.\n"
           "  --section NAME  the panel window, e.g. Window01 or VCockpit01 (default Window00)\n"
           "  --at X,Y        the lamp's place; the tuner goes 30 pixels to its right (default: 10\n"
           "                  pixels in from the window's top right corner, by its size_mm)\n"
           "  --gauges DIR    also copy Kestrune.gau (the one beside this program, else the build's)\n"
           "                  into the simulator's Gauges folder DIR\n"
           "  --aircraft DIR  the aircraft folder (or its name in the simulator's Aircraft or\n"
           "                  SimObjects\\Airplanes): its aircraft.cfg tells which panel.cfg the simulator\n"
           "                  reads; the module goes into the simulator's Gauges unless --gauges is given\n"
           "  --variation TITLE  the variation (title= in aircraft.cfg) when they use several panels\n"
           "  --simulator DIR the simulator's folder, remembered for next time; without it the folder\n"
           "                  of a running simulator, the one remembered, or the only one found\n"
           "  --find-simulators  lists the simulator folders found\n"
           "  --report FILE   also writes what is said into FILE (Install as administrator reads it)\n"
           "  --help (or help), --version\n"
           "Exit status: 0 done or nothing to do, 1 refused or failed, 2 bad arguments,\n"
           "3 the module to copy cannot be used.\n";
}
