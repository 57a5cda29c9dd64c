/*
 * Carries out one script command per step and keeps what the panel shows in the PanelSession.
 * RunPanelCommand counts the step, clears the service log, runs the command, checks the log for
 * misuse and then writes the step's picture if asked. The gauge views are updated only by the
 * frame and hover commands, so a new power or radio value shows in the timeline only after a frame
 * has run. TimelineLine is meant for after a successful step, since it prints the current step
 * number and state.
 */
#include "tools/panel-simulator/PanelSession.h"

#include "host/HostVariableTokens.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/panel-host/PanelHost.h"
#include "tools/panel-simulator/PanelPicture.h"

#include <cstdio>

namespace {

const uint32_t kPowerTokens[] = {kFirstPowerToken, kSecondPowerToken};

bool RunFrames(PanelSession& session, int32_t count, std::string& error)
{
    // A frame updates the gauges in their session order. The first failure stops at once, and the
    // gauges updated before it keep their new state. A count of zero does nothing and succeeds.
    for (int32_t frame = 0; frame < count; ++frame)
        for (GaugeView& gauge : session.Gauges) {
            if (!RunIconUpdate(gauge.Name, gauge.ImageIndex, error))
                return false;
            gauge.Updated = true;
        }
    return true;
}

GaugeView* ViewOf(PanelSession& session, const std::string& gaugeName)
{
    for (GaugeView& gauge : session.Gauges)
        if (gaugeName == gauge.Name)
            return &gauge;
    return nullptr;
}

bool Hover(PanelSession& session, const std::string& gaugeName, std::string& result, std::string& error)
{
    PanelTooltip tooltip;
    if (!ReadTooltip(gaugeName.c_str(), tooltip, error))
        return false;
    // For a gauge on the panel the text is stored as the module gave it and result stays empty,
    // because the timeline prints the tooltip anyway. Conversion to UTF-8 waits until
    // TimelineLine.
    if (GaugeView* gauge = ViewOf(session, gaugeName)) {
        gauge->TooltipRead = true;
        gauge->Tooltip = tooltip.Text;
    } else {
        result = AnsiToUtf8(AnsiText(tooltip.Text));   // a gauge of the module that this panel does not show
    }
    return true;
}

std::string StepPictureName(int step)
{
    char name[32];
    // Three digits are a minimum: step 7 gives step-007.png and step 1234 gives step-1234.png.
    std::snprintf(name, sizeof name, "step-%03d.png", step);
    return name;
}

bool WritePicture(PanelSession& session, const std::string& name, std::string& shownPath, std::string& error)
{
    // Picture names are plain ASCII, so only the folder needs its wide form.
    std::string file = name.empty() ? StepPictureName(session.Step) : name;
    std::wstring path = session.PicturesFolder + L"/" + std::wstring(file.begin(), file.end());
    // Set before writing, so the same text names the file in an error and serves as the result of
    // the picture command.
    shownPath = WideToUtf8(path);
    return WritePanelPicture(path, shownPath, session.Gauges, error);
}

bool RunCommandItself(PanelSession& session, const ScriptCommand& command, std::string& result, std::string& error)
{
    switch (command.Kind) {
    case CommandPower:
        // One power command sets both power variables to the same value.
        for (uint32_t token : kPowerTokens)
            SetPanelVariable(token, command.PowerOn ? 1.0 : 0.0);
        return true;
    case CommandCom:
        SetPanelIntegerVariable(kComFrequencyToken, static_cast<int32_t>(command.Bcd));
        if (!command.Flown.empty())
            result = "flown as " + command.Flown;
        return true;
    case CommandVar23:
        SetPanelIntegerVariable(kNotTunedToken, command.Number);
        return true;
    case CommandFrame:
        return RunFrames(session, command.Number, error);
    case CommandHover:
        return Hover(session, command.Gauge, result, error);
    case CommandClick: {
        int32_t clicked = 0;
        if (!ClickGauge(command.Gauge.c_str(), clicked, error))
            return false;
        result = std::to_string(clicked);
        return true;
    }
    case CommandLamp: {
        int32_t accepted = 0;
        if (!SetLampThroughExport(command.Number, accepted, error))
            return false;
        // A refused lamp is a result and not a failure, so the script goes on; only a call that
        // could not be made fails the step.
        result = accepted ? "accepted" : "refused";
        return true;
    }
    case CommandPicture:
        return WritePicture(session, command.Name, result, error);
    case CommandSleep:
        Sleep(static_cast<DWORD>(command.Number));
        return true;
    case CommandHelp:
    // Both callers deal with help and quit before they get here; the cases complete the switch and
    // do nothing.
    case CommandQuit:
        return true;
    }
    return true;
}

bool ModuleKeptToTheServices(std::string& error)
{
    const std::vector<std::string>& misuse = PanelServiceErrors();
    if (misuse.empty())
        return true;
    // Only the first misuse is reported, even when the step caused several.
    error = "the module misused the panel services: " + misuse.front();
    return false;
}

}  // namespace

bool RunPanelCommand(PanelSession& session, const ScriptCommand& command, std::string& result, std::string& error)
{
    ++session.Step;
    result.clear();
    // Cleared for each step, so that misuse found afterwards belongs to this command and not to an
    // earlier one.
    ClearPanelServiceLog();
    // When the command itself fails the log is not consulted, so its own error is not overwritten.
    if (!RunCommandItself(session, command, result, error) || !ModuleKeptToTheServices(error))
        return false;
    std::string path;
    // The picture command is left out because it has just written its own file; without a name it
    // would use the same step name. A picture that cannot be written fails the step even though
    // the command succeeded.
    if (session.PictureEveryStep && command.Kind != CommandPicture && !WritePicture(session, "", path, error))
        return false;
    return true;
}

std::string TimelineLine(const PanelSession& session, const ScriptCommand& command, const std::string& result)
{
    std::string line = "#" + std::to_string(session.Step) + " " + command.Text;
    if (!result.empty())
        line += " -> " + result;
    for (const GaugeView& gauge : session.Gauges)
        line += std::string(" | ") + gauge.Role + " " + ImageIndexText(gauge);
    // A dash stands for a tooltip that was never read, which keeps it apart from one that was read
    // and is empty.
    for (const GaugeView& gauge : session.Gauges)
        line += std::string(" | ") + gauge.Role + " tooltip: " + (gauge.TooltipRead ? AnsiToUtf8(AnsiText(gauge.Tooltip)) : "-");
    return line;
}
