#include "tools/channel-table/Commands.h"

#include "tools/channel-table/PasswordPrompt.h"
#include "tools/companion/ChannelTableOperations.h"
#include "tools/companion/ConsoleText.h"
#include "tools/companion/FrequencyOperations.h"
#include "tools/companion/ProgramConventions.h"
#include "tools/companion/TextEncoding.h"

namespace {

const char* const kFieldOptions[ChannelFieldCount] = {"--server",   "--port",    "--login",           "--password",
                                                      "--callsign", "--channel", "--channel-password"};

// A password typed as this is asked for instead.
const wchar_t* const kAskForPassword = L"-";

void Print(const OperationMessage& message)
{
    std::string text = message.Kind == MessageResult    ? message.Text
                       : message.Kind == MessageWarning ? "kestrune-channels: warning: " + message.Text
                                                        : "kestrune-channels: " + message.Text;
    WriteConsoleText(message.Kind == MessageResult ? ConsoleOutput : ConsoleError,
                     Utf8ToWideForDisplay(text + "\n"));
}

int Finish(const OperationResult& result)
{
    for (const OperationMessage& message : result.Messages)
        Print(message);
    return result.ExitStatus;
}

int Refuse(const std::string& text)
{
    return Finish(OperationResult{ExitRefused, {OperationMessage{MessageRefusal, text}}});
}

// The values given, passwords given as "-" asked for in field order.
std::string TypedFromLine(const CommandLine& line, TypedEntry* typed)
{
    typed->Key = line.Operand;
    for (int field = 0; field < ChannelFieldCount; ++field) {
        typed->Given[field] = HasOption(line, kFieldOptions[field]);
        typed->Values[field] = OptionValue(line, kFieldOptions[field]);
        if (!IsPasswordField(field) || typed->Values[field] != kAskForPassword)
            continue;
        std::string prompt = std::string(ChannelFieldName(field)) + " for " + WideToUtf8(line.Operand) + ": ";
        std::string problem = ReadPassword(prompt, &typed->Values[field]);
        if (!problem.empty())
            return problem;
    }
    return "";
}

int EntryCommand(const CommandLine& line, OperationResult (*operation)(const TypedEntry&))
{
    TypedEntry typed = {};
    std::string problem = TypedFromLine(line, &typed);
    if (!problem.empty())
        return Refuse("refused, nothing written: " + problem);
    return Finish(operation(typed));
}

OperationResult AddKeeping(const TypedEntry& typed)
{
    return AddEntryByFrequency(typed, false);
}

OperationResult AddReplacing(const TypedEntry& typed)
{
    return AddEntryByFrequency(typed, true);
}

}  // namespace

int RunCommand(const CommandLine& line)
{
    const std::string& command = line.Command;
    if (command == "add")
        return EntryCommand(line, line.Replace ? AddReplacing : AddKeeping);
    if (command == "set")
        return EntryCommand(line, SetValuesByFrequency);
    if (command == "list")
        return Finish(ListChannelTable(line.ShowPasswords));
    if (command == "show")
        return Finish(ShowByFrequency(line.Operand, line.ShowPasswords));
    if (command == "remove")
        return Finish(RemoveByFrequency(line.Operand));
    if (command == "check")
        return CheckCommand(line);
    if (command == "doctor")
        return DoctorCommand(line);
    if (command == "import")
        return Finish(ImportTableFile(line.Operand, line.CheckOnly));
    if (command == "export")
        return Finish(ExportTableFile(line.Operand, line.ShowPasswords));
    if (command == "version") {
        WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(VersionLine("kestrune-channels") + "\n"));
        return ExitSuccess;
    }
    WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(UsageText()));
    return ExitSuccess;
}
