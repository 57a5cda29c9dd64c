/*
 * Carries out a parsed command by calling the companion core. RunCommand chooses by name; the
 * table operations return an Outcome, which Finish prints and turns into the exit status, while
 * check, doctor and watch do their own printing. For add and set, EntryCommand first gathers the
 * typed values, asking for passwords where needed, and only then calls the operation.
 */
#include "tools/channel-table/Commands.h"

#include "tools/channel-table/PasswordPrompt.h"
#include "tools/companion/channels/EntryOperations.h"
#include "tools/companion/channels/TableFileOperations.h"
#include "tools/companion/console/ConsoleText.h"
#include "tools/companion/console/ConsoleWording.h"
#include "tools/companion/channels/FrequencyOperations.h"
#include "tools/companion/console/ProgramConventions.h"
#include "tools/companion/text/TextEncoding.h"

namespace {

// Indexed by field number, so the order must match the one ChannelFieldName and IsPasswordField go
// by. A new field without an option here would leave a null pointer that the lookups cannot take.
const char* const kFieldOptions[ChannelFieldCount] = {"--server",   "--port",    "--login",           "--password",
                                                      "--callsign", "--channel", "--channel-password"};

// A password typed as this is asked for instead.
const wchar_t* const kAskForPassword = L"-";

int Finish(const Outcome& result)
{
    return WriteOutcome("kestrune-channels", result);
}

// Sends a refusal made here through the same printing and status as an Outcome from the core.
int Refuse(const std::string& text)
{
    return Finish(RefusedOutcome(text));
}

// The values given, passwords given as "-" asked for in field order.
std::string TypedFromLine(const CommandLine& line, TypedEntry* typed)
{
    typed->Key = line.Operand;
    // Given keeps an option typed as "" apart from one left out, which the value alone cannot
    // show.
    for (int field = 0; field < ChannelFieldCount; ++field) {
        typed->Given[field] = HasOption(line, kFieldOptions[field]);
        typed->Values[field] = OptionValue(line, kFieldOptions[field]);
        // "-" is special only for password fields; --login - keeps the dash as the value.
        if (!IsPasswordField(field) || typed->Values[field] != kAskForPassword)
            continue;
        std::string prompt = std::string(ChannelFieldName(field)) + " for " + WideToUtf8(line.Operand) + ": ";
        // With both passwords given as "-", --password is read before --channel-password, so piped
        // input must hold its lines in that order.
        std::string problem = ReadPassword(prompt, &typed->Values[field]);
        if (!problem.empty())
            return problem;
    }
    return "";
}

// The operation takes only the typed entry, so the small functions below fix its other arguments
// and leave the choice to RunCommand.
int EntryCommand(const CommandLine& line, Outcome (*operation)(const TypedEntry&))
{
    TypedEntry typed = {};
    std::string problem = TypedFromLine(line, &typed);
    // "Nothing written" holds because the operation has not been called yet.
    if (!problem.empty())
        return Refuse("refused, nothing written: " + problem);
    return Finish(operation(typed));
}

Outcome AddKeeping(const TypedEntry& typed)
{
    return AddEntryByFrequency(typed, false, FaceConsole);
}

Outcome AddReplacing(const TypedEntry& typed)
{
    return AddEntryByFrequency(typed, true, FaceConsole);
}

Outcome SetValuesAsTyped(const TypedEntry& typed)
{
    return SetValuesByFrequency(typed, KeyAsTyped, FaceConsole);
}

Outcome SetValuesExactly(const TypedEntry& typed)
{
    return SetValuesByFrequency(typed, KeyExactlyAsWritten, FaceConsole);
}

// For show and remove; set makes the same choice by picking one of the two functions above.
KeyChoice KeyChoiceOf(const CommandLine& line)
{
    return line.Exact ? KeyExactlyAsWritten : KeyAsTyped;
}

// A call sign or login name not given becomes empty. The parser has already refused either one
// without --keep-identity.
ImportOptions ImportOptionsOf(const CommandLine& line)
{
    ImportOptions options;
    options.CheckOnly = line.CheckOnly;
    options.KeepIdentity = line.KeepIdentity;
    options.CallSign = WideToUtf8(OptionValue(line, "--callsign"));
    options.LoginName = WideToUtf8(OptionValue(line, "--login"));
    options.Face = FaceConsole;
    return options;
}

}  // namespace

// Expects a line that ParseCommandLine accepted. Help has no branch of its own: it falls through
// to the usage text at the end, as would a command in the parser's table without a branch here.
int RunCommand(const CommandLine& line)
{
    const std::string& command = line.Command;
    if (command == "add")
        return EntryCommand(line, line.Replace ? AddReplacing : AddKeeping);
    if (command == "set")
        return EntryCommand(line, line.Exact ? SetValuesExactly : SetValuesAsTyped);
    if (command == "list")
        return Finish(ListChannelTable(line.ShowPasswords));
    if (command == "show")
        return Finish(ShowByFrequency(line.Operand, line.ShowPasswords, KeyChoiceOf(line), FaceConsole));
    if (command == "remove")
        return Finish(RemoveByFrequency(line.Operand, KeyChoiceOf(line), FaceConsole));
    if (command == "check")
        return CheckCommand(line);
    if (command == "doctor")
        return DoctorCommand(line);
    if (command == "watch")
        return WatchCommand(line);
    if (command == "import")
        return Finish(ImportTableFile(line.Operand, ImportOptionsOf(line)));
    // Showing passwords has no meaning for the shared export, and the parser has already refused
    // the two flags together.
    if (command == "export")
        return Finish(line.NoIdentity ? ExportSharedTableFile(line.Operand, FaceConsole)
                                      : ExportTableFile(line.Operand, line.ShowPasswords));
    if (command == "version") {
        WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(VersionLine("kestrune-channels") + "\n"));
        return ExitSuccess;
    }
    WriteConsoleText(ConsoleOutput, Utf8ToWideForDisplay(UsageText()));
    return ExitSuccess;
}
