// kestrune-channels check against the stand-in voice client: one case per
// answer the module can give, each asserting the module's text, the advice
// line and the exit status; a slow client, and --timeout ending the child;
// and dialled frequencies through add, show, list and remove.
// The stand-in is found through the PATH, as the check's child inherits it.
//
// Usage: kestrune-channel-check-test TOOL STANDIN_DIR CASE MODULE
//   MODULE: the build's Kestrune.gau. The tool runs from the build's folders,
//   where no module is beside it, so each check is told it; foreign_folder copies it.

#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/channel-table/RegistrySnapshot.h"
#include "tests/wine/channel-table/ToolRun.h"
#include "tests/wine/common/ChannelEntries.h"
#include "tests/wine/common/ChildProcess.h"
#include "tests/wine/common/WineCheck.h"
#include "tools/voice-client-standin/StandinTestSupport.h"

namespace {

// The cases lean on these lines. Port 8768 wants the login that WriteEntry stores, port 8769 of
// the not_confirmed case is not listed here, and Tower's password is the one that switch_refused
// gets wrong.
const char* const kConfig =
    "server 127.0.0.1:8767\n"
    "server 127.0.0.1:8768 pilot secret\n"
    "channel 1 Lobby\n"
    "channel 2 Tower twr-pass\n";

struct CheckCase {
    const char* Name;
    const char* Key;           // the entry this case owns
    const char* Dialled;       // what the check is given
    const char* ExtraConfig;   // appended to kConfig
    bool StandinOnPath;
    const char* Port;          // of the entry; null: no entry
    const char* LeftOut;       // value the entry lacks, or empty
    const char* ChannelPassword;
    const char* Status;        // the module's whole text
    const char* Happened;      // the "What happened:" line
    const char* ToDo;          // the "What to do:" line
    const char* Library;       // the TSRemote.dll line; the folders searched follow when none was found
    DWORD ExitCode;
};

const char* const kLoaded = "TSRemote.dll: {library}";
const char* const kNotLoaded =
    "TSRemote.dll: not loaded (the module stopped before it needed it); the standard search finds {library}";
const char* const kNoneFound = "TSRemote.dll: none was found; the standard search looked in:";
const char* const kRetuneWorked = "the retune worked: the voice client joined the server and the channel";
const char* const kNothingToDo = "nothing; in the simulator the tuner lamp turns green at the next frame";

// The exit status is 0 just where the module reports Power-Connected. Each row has a key of its
// own. Dialled is given with three decimals except in bad_value, which passes the key itself and
// so gets no "reaches Kestrune as" line.
const CheckCase kCases[] = {
    {"connected", "132.10", "132.105", "", true, "8768", "", "twr-pass", "Status: Power-Connected", kRetuneWorked,
     kNothingToDo, kLoaded, 0},
    {"no_entry", "132.20", "132.200", "", true, nullptr, "", "", "Status: Power-D:(-2)Msg:ROK:2",
     "the channel table has no entry for this frequency (2: not found; 5: access denied)",
     "add it: kestrune-channels add 132.20 ...", kNotLoaded, 1},
    {"bad_value", "132.30", "132.30", "", true, "8768", "CallSign", "twr-pass", "Status: Power-D:(-2)Msg:NN:2 64 ()",
     "that value (IpAddress, Port, LoginName, Password, CallSign, ChannelName, ChannelPassword) "
     "is missing or longer than 63 characters; the first number is the registry's error code",
     "write the entry again with kestrune-channels add 132.30 ..., which refuses what the module cannot read",
     kNotLoaded, 1},
    {"library_absent", "132.40", "132.400", "", false, "8768", "", "twr-pass",
     "Status: Power-D:(-3)Msg:TSRemote.dll", "the voice client library was not found",
     "put TSRemote.dll into the simulator's program folder or a folder on the PATH (not into Gauges), then retune",
     kNoneFound, 1},
    {"not_confirmed", "132.50", "132.505", "", true, "8769", "", "twr-pass", "Status: Power-D:(-5)Msg:Check",
     "the voice client did not confirm the connection within five tries",
     "is the voice client running? are server, port, login and password right?", kLoaded, 1},
    {"switch_refused", "132.60", "132.600", "", true, "8768", "", "wrong", "Status: Power-D:(-6)Msg:(Tower)(Tower)",
     "the channel was found but the client would not switch into it", "check the channel password", kLoaded, 1},
    {"slow_client", "132.70", "132.700", "delay 1200\n", true, "8768", "", "twr-pass", "Status: Power-Connected",
     kRetuneWorked, kNothingToDo, kLoaded, 0},
};

// The passwords that kConfig and the planted entries use. CheckNoPassword looks for them in what
// the tool prints, so a new password in the test data belongs here too.
const char* const kPasswords[] = {"secret", "twr-pass"};

bool WriteEntry(const CheckCase& c, std::string& error)
{
    // A case without an entry deletes the key instead of skipping the write, so one left by an
    // earlier run cannot change the answer.
    if (c.Port == nullptr)
        return DeleteChannelEntry(c.Key, error);
    // The fields not set here keep what ChannelEntryAt gives them.
    PlantedEntry entry = ChannelEntryAt(c.Key);
    entry.Port = c.Port;
    entry.LoginName = "pilot";
    entry.Password = "secret";
    entry.ChannelName = "Tower";
    entry.ChannelPassword = c.ChannelPassword;
    entry.LeftOut = c.LeftOut;
    return WriteChannelEntry(entry, error);
}

// The stand-in's config and log of this case, and the PATH the check inherits.
std::string PrepareStandin(const std::string& standinDir, const std::string& extraConfig, bool onPath)
{
    std::string logPath = TempFilePath("TSRemote.log");
    ok(UseStandinFiles(TempFilePath("TSRemote.ini"), std::string(kConfig) + extraConfig, logPath),
       "cannot write the stand-in's config");
    char path[32768] = "";
    GetEnvironmentVariableA("PATH", path, sizeof path);
    std::string newPath = onPath ? WindowsPath(standinDir) + ";" + path : std::string(path);
    SetEnvironmentVariableA("PATH", newPath.c_str());
    return logPath;
}

// The tool's output with CRLF line ends made LF.
std::string BuiltModule;

// check TARGET with the built module, then any further arguments.
std::vector<std::string> CheckOf(const std::string& target, const std::vector<std::string>& more = {})
{
    std::vector<std::string> arguments = {"check", target, "--module", BuiltModule};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

bool StartsWithLine(const std::string& out, const std::string& start)
{
    // True when some line of the output begins with the text, be it the first line or a later one.
    // A plain search would also accept the text in the middle of a line.
    return out.compare(0, start.size(), start) == 0 || Contains(out, "\n" + start);
}

void CheckNoPassword(const ToolRun& run, const char* name)
{
    // Both streams are searched, since a password in an error message would be just as visible as
    // one in the report.
    for (const char* password : kPasswords)
        ok(!Contains(run.Out + run.Err, password), "%s: the output holds the password \"%s\":\n%s%s", name,
           password, run.Out.c_str(), run.Err.c_str());
}

// Where Windows' standard search looks for a library the check's child loads
// by its bare name: the program's folder, the system folders, the current
// folder, then the PATH, each once, as the report lists them.
std::vector<std::string> StandardSearchFolders()
{
    std::vector<std::string> folders;
    auto add = [&folders](std::string folder) {
        while (folder.size() > 3 && folder.back() == '\\')
            folder.pop_back();
        if (folder.empty())
            return;
        // Compared without regard to case. A folder that comes up again keeps its first place,
        // which is where the search reaches it first.
        for (const std::string& listed : folders)
            if (lstrcmpiA(listed.c_str(), folder.c_str()) == 0)
                return;
        folders.push_back(folder);
    };
    std::string tool = WindowsPath(ToolPath);
    // The folder of the tool, not of this test program, because the tool's side does the loading.
    add(tool.substr(0, tool.rfind('\\')));
    char text[32768] = "";
    GetSystemDirectoryA(text, MAX_PATH);
    add(text);
    GetWindowsDirectoryA(text, MAX_PATH);
    std::string windows = text;
    // Windows searches its old System folder between the system folder and the Windows folder, so
    // the order of these calls matters: the report is compared line by line.
    add(windows + "\\System");
    add(windows);
    GetCurrentDirectoryA(sizeof text, text);
    add(text);
    // Read from this process, so the list is right only once PrepareStandin has set the PATH for
    // the case.
    GetEnvironmentVariableA("PATH", text, sizeof text);
    std::string path = text;
    // The last part has no semicolon after it, so its end becomes the length of the text, and the
    // next start lies one past that and stops the loop. For "a;b" the parts start at 0 and 2, and
    // start 4 ends it. Empty parts are dropped by add.
    for (size_t start = 0, end; start <= path.size(); start = end + 1) {
        end = path.find(';', start);
        end = end == std::string::npos ? path.size() : end;
        add(path.substr(start, end - start));
    }
    return folders;
}

// The whole report the check must print, {module} and {library} named.
std::string ExpectedReport(const CheckCase& c)
{
    std::string report;
    // Seven characters mean three decimals, as in "132.105", which the tool first translates to
    // its key. The six of "132.30" already are the key, and no such line is printed.
    if (std::string(c.Dialled).size() == 7)
        report += std::string(c.Dialled) + " reaches Kestrune as " + c.Key + "\n";
    report += std::string("Checking ") + c.Key + " with {module}\n";
    report += std::string("Kestrune says: ") + c.Status + "\nWhat happened: " + c.Happened + "\nWhat to do: " +
              c.ToDo + "\n" + c.Library + "\n";
    // The folders are listed when no library was found at all; in the other reports the line
    // itself names the library.
    if (std::string(c.Library) == kNoneFound)
        for (const std::string& folder : StandardSearchFolders())
            report += "  " + folder + "\n";
    // Where the check looked is its own process's search, and it says so.
    if (std::string(c.Library) != kLoaded)
        report += "This is where the check's own process looks, not where the simulator does: give --simulator DIR, "
                  "the simulator's program folder, to load the TSRemote.dll it finds\n";
    return report;
}

// Takes the "Waiting for the voice client" lines out of the output: they must
// come right after the "Checking" line, one a second from 1 s on, no more
// than the seconds the check took. Returns how many there were, -1 if wrong.
int TakeWaitingLines(std::string* out, DWORD milliseconds)
{
    // The "Checking" line comes first or after the "reaches Kestrune as" line. In the second case
    // the position is that of the newline before it, which is why the searches for the line's end
    // start one further on.
    size_t at = out->compare(0, 9, "Checking ") == 0 ? 0 : out->find("\nChecking ");
    if (at == std::string::npos || out->find('\n', at + 1) == std::string::npos)
        return -1;
    at = out->find('\n', at + 1) + 1;
    int count = 0;
    for (;;) {
        // The number must be exactly the next one. If "1 s" is followed by "3 s", the loop removes
        // the first line and stops, and the one left behind is found as a stray below.
        const std::string line = "Waiting for the voice client: " + std::to_string(count + 1) + " s of at most 89 s\n";
        if (out->compare(at, line.size(), line) != 0)
            break;
        // Erasing moves the next line up to the same position, so the position is not advanced.
        out->erase(at, line.size());
        ++count;
    }
    bool strayLine = out->find("Waiting for the voice client") != std::string::npos;
    // One line more than the full seconds is allowed, because the tool's clock and this one do not
    // start together: 6300 ms permit up to 7 lines.
    return strayLine || count > static_cast<int>(milliseconds / 1000) + 1 ? -1 : count;
}

void RunCheckCase(const CheckCase& c, const std::string& standinDir, const std::string& module)
{
    std::string error;
    if (!ok(WriteEntry(c, error), "%s: %s", c.Name, error.c_str()))
        return;
    PrepareStandin(standinDir, c.ExtraConfig, c.StandinOnPath);
    // Taken after the entry is written and before the tool runs, so that a difference at the end
    // can be put down to the check.
    std::string before = SnapshotEntries({c.Key});
    DWORD started = GetTickCount();
    ToolRun run = RunToolWithLf(CheckOf(c.Dialled));
    // Unsigned subtraction gives the right time even when the tick count wraps round to zero
    // during the run.
    DWORD took = GetTickCount() - started;
    std::printf("--- %s: exit %lu\n%s%s", c.Name, run.ExitCode, run.Out.c_str(), run.Err.c_str());

    ok(run.ExitCode == c.ExitCode, "%s: exit %lu, wanted %lu", c.Name, run.ExitCode, c.ExitCode);
    // The number of waiting lines depends on the machine's speed, so they are checked and removed
    // in a copy. What remains can be compared whole, while the password check still sees the full
    // output.
    ToolRun rest = run;
    int waiting = TakeWaitingLines(&rest.Out, took);
    ok(waiting >= 0, "%s: the waiting lines are not one a second from 1 s on, after the Checking line", c.Name);
    // Five calls of 1.2 s: the seconds are shown while the module waits.
    if (std::string(c.Name) == "slow_client")
        ok(waiting >= 5, "%s: %d waiting lines, not one for each of at least 5 s", c.Name, waiting);
    // The empty text after the report is what the tool may write to the error stream: nothing.
    std::string difference = RunOutputDifference(
        rest, ExpectedReport(c), "",
        {NamedText("module", WindowsPath(module)), NamedText("library", WindowsPath(standinDir) + "\\TSRemote.dll")});
    ok(difference.empty(), "%s: %s", c.Name, difference.c_str());
    CheckNoPassword(run, c.Name);
    ok(SnapshotEntries({c.Key}) == before, "%s: the check changed the channel table", c.Name);
    // The entry lives in the registry and would outlast this process, so the case takes its own
    // away.
    DeleteEntry(c.Key);
}

// A client that answers every 3 s is given up on after 2 s: the child is
// ended (the stand-in hears nothing more) and the entry is as it was.
void RunTimeout(const std::string& standinDir, const std::string& module)
{
    const char* key = "132.80";
    PlantedEntry entry = ChannelEntryAt(key);
    entry.ChannelName = "Tower";
    entry.ChannelPassword = "twr-pass";
    std::string error;
    if (!ok(WriteChannelEntry(entry, error), "%s", error.c_str()))
        return;
    // The first call takes 3 s to answer and the check gives up after 2, so the timeout falls
    // while the module is inside the client.
    std::string logPath = PrepareStandin(standinDir, "delay 3000\n", true);
    std::string before = SnapshotEntries({key});
    ToolRun run = RunToolWithLf(CheckOf(key, {"--timeout", "2"}));
    std::printf("--- timeout: exit %lu\n%s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    ok(run.ExitCode == 1, "timeout: exit %lu, wanted 1", run.ExitCode);
    // The seconds are those that passed: 2, or a little more on a busy machine.
    const std::string gaveUp = " s: the module was still waiting on the voice client; its process was ended, and "
                               "the channel table was not touched\n";
    // Pins the seconds to 2 or 3, as the whole comparison further down accepts any number there.
    ok(StartsWithLine(run.Out, "Gave up after 2" + gaveUp) || StartsWithLine(run.Out, "Gave up after 3" + gaveUp),
       "timeout: no 'Gave up after 2 s' line");
    ok(!Contains(run.Out, "Kestrune says:"), "timeout: a module text after giving up");
    ToolRun rest = run;
    // The fixed 4000 ms allow at most five waiting lines, and at least one must have been shown
    // before the tool gave up.
    ok(TakeWaitingLines(&rest.Out, 4000) >= 1, "timeout: the waiting lines are not one a second from 1 s on");
    std::string difference =
        RunOutputDifference(rest, "Checking 132.80 with {module}\nGave up after {seconds}" + gaveUp, "",
                            {NamedText("module", WindowsPath(module)), NamedNumber("seconds")});
    ok(difference.empty(), "timeout: %s", difference.c_str());
    size_t callsAtEnd = StandinLogCalls(logPath).size();
    // Longer than the client's delay of 3 s. A module still alive would have its answer by then
    // and make its next call, and the log would grow.
    Sleep(4000);
    size_t callsLater = StandinLogCalls(logPath).size();
    ok(callsAtEnd > 0 && callsLater == callsAtEnd, "timeout: the stand-in was called %lu times at the end, %lu later",
       static_cast<unsigned long>(callsAtEnd), static_cast<unsigned long>(callsLater));
    ok(SnapshotEntries({key}) == before, "timeout: the check changed the channel table");
    DeleteEntry(key);
}

// The check's child never outlives the program that started it: a console
// closed mid-check takes the module's process with it.
void RunParentEnded(const std::string& standinDir)
{
    const char* key = "132.85";
    PlantedEntry entry = ChannelEntryAt(key);
    std::string error;
    if (!ok(WriteChannelEntry(entry, error), "%s", error.c_str()))
        return;
    std::string logPath = PrepareStandin(standinDir, "delay 3000\n", true);
    ChildProcess child;
    std::string line, skipped;
    // Started by hand and not through RunToolWithLf, because the test has to end the tool while it
    // is still running.
    if (!ok(StartChild(Quoted(ToolPath) + " check " + key + " --module " + Quoted(BuiltModule), child), "cannot start the tool"))
        return;
    // The first waiting line shows that the module is at work, so the tool is ended in the middle
    // of a check and not before it has begun.
    ok(ReadLineStartingWith(child, "Waiting for the voice client: 1 s", 20000, line, skipped),
       "parent ended: the check never said it was waiting:\n%s", skipped.c_str());
    // TerminateProcess gives the tool no chance to clean up, so the module's process has to end
    // without the tool's help.
    TerminateProcess(child.Process, 1);
    DWORD exitCode = 0;
    std::string rest;
    FinishChild(child, 5000, exitCode, rest);
    size_t callsAtEnd = StandinLogCalls(logPath).size();
    // Seven seconds cover two of the client's 3 s delays, enough for a surviving module to make
    // another call.
    Sleep(7000);
    size_t callsLater = StandinLogCalls(logPath).size();
    ok(callsLater == callsAtEnd, "parent ended: the stand-in was called %lu times then, %lu later: the module's "
       "process lived on", static_cast<unsigned long>(callsAtEnd), static_cast<unsigned long>(callsLater));
    DeleteEntry(key);
}

// A module in a folder whose name the ANSI code page cannot hold (a pilot
// who unzips into C:\Users\Łukasz) is flown like any other.
void RunForeignFolder(const std::string& standinDir, const std::string& module)
{
    const char* key = "132.15";
    PlantedEntry entry = ChannelEntryAt(key);
    entry.Port = "8768";
    entry.LoginName = "pilot";
    entry.Password = "secret";
    std::string error;
    if (!ok(WriteChannelEntry(entry, error), "%s", error.c_str()))
        return;
    PrepareStandin(standinDir, "", true);
    // The name is written as UTF-8 bytes. The literal is split before the "d" because a hex escape
    // takes in all the hex digits that follow, and "d" is one of them.
    const std::string folder = TempFilePath("\xC5\x81\xC3\xB3""d\xC5\xBA");  // Łódź
    const std::string copy = folder + "\\Kestrune.gau";
    // The wide functions are needed from here on, as the ANSI ones could not name this folder.
    CreateDirectoryW(Wide(folder).c_str(), nullptr);
    if (!ok(CopyFileW(Wide(module).c_str(), Wide(copy).c_str(), FALSE) != 0, "cannot copy the module to %s",
            copy.c_str()))
        return;
    ToolRun run = RunToolWithLf({"check", key, "--module", copy});
    std::printf("--- foreign_folder: exit %lu\n%s%s", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    // The path must come back in the same UTF-8 bytes it was given in, and the module must really
    // have connected: an intact name alone is not enough.
    ok(run.ExitCode == 0 && StartsWithLine(run.Out, "Checking " + std::string(key) + " with " + copy + "\n") &&
           StartsWithLine(run.Out, "Kestrune says: Status: Power-Connected\n"),
       "foreign folder: exit %lu, out '%s', err '%s'", run.ExitCode, run.Out.c_str(), run.Err.c_str());
    // The copy goes first, since RemoveDirectoryW removes a folder only when it is empty.
    DeleteFileW(Wide(copy).c_str());
    RemoveDirectoryW(Wide(folder).c_str());
    DeleteEntry(key);
}

void RunRefusals()
{
    // One example for each reason a target is turned away: no such channel, above the range, below
    // it, too many decimals, and not a number at all.
    struct Refusal {
        const char* Target;
        const char* Message;
    } refusals[] = {
        {"123.470", "kestrune-channels: 123.470 is not a channel"},
        {"136.980", "kestrune-channels: 136.980 is above 136.975"},
        {"117.975", "kestrune-channels: 117.975 is below 118.000"},
        {"123.4550", "kestrune-channels: 123.4550 has 4 decimals"},
        {"tower", "kestrune-channels: \"tower\" is not a frequency"},
    };
    for (const Refusal& refusal : refusals) {
        ToolRun run = RunToolWithLf(CheckOf(refusal.Target));
        // A refused target leaves standard output empty, so the check has not even announced
        // itself with a "Checking" line.
        ok(run.ExitCode == 1 && StartsWithLine(run.Err, refusal.Message) && run.Out.empty(),
           "check %s: exit %lu, out '%s', err '%s'", refusal.Target, run.ExitCode, run.Out.c_str(), run.Err.c_str());
    }
    // A module that is not there ends with status 3, which sets it apart from the 1 of a refused
    // target or a failed retune.
    ToolRun run = RunToolWithLf({"check", "132.90", "--module", "Z:\\nowhere\\Kestrune.gau"});
    ok(run.ExitCode == 3 && Contains(run.Err, "there is no module file Z:\\nowhere\\Kestrune.gau"),
       "missing module: exit %lu, err '%s'", run.ExitCode, run.Err.c_str());
    // This file exists, so the check begins and fails when it loads the module. The reason
    // therefore stands in the report on standard output, not on the error stream.
    const std::string junk = TempFilePath("Kestrune.gau");
    WriteTextFile(junk, "not a module");
    run = RunToolWithLf({"check", "132.90", "--module", junk});
    // The whole line: the load's reason once, with no system text left with a hole.
    ok(run.ExitCode == 3 && Contains(run.Out, "\nThe check could not fly the module: cannot load " + junk +
                                                  ": not a 32-bit Windows module (error 193)\n"),
       "a file that is no module: exit %lu, out '%s'", run.ExitCode, run.Out.c_str());
    DeleteFileA(junk.c_str());
}

std::vector<std::string> AddArguments(const char* target, const char* server, const char* callSign)
{
    // Port, login and channel are fixed, so two adds for the same key differ only in the server
    // and the call sign. The replacement rules below depend on that.
    return {"add", target, "--server", server, "--port", "8767", "--login", "pilot", "--password", "secret",
            "--callsign", callSign, "--channel", "Lobby"};
}

void ExpectRun(const ToolRun& run, DWORD exitCode, const std::string& out, const std::string& err, const char* what)
{
    // An empty expected text means that the stream must be empty, not that anything will do; other
    // texts need only be contained in it.
    ok(run.ExitCode == exitCode && (out.empty() ? run.Out.empty() : Contains(run.Out, out)) &&
           (err.empty() ? run.Err.empty() : Contains(run.Err, err)),
       "%s: exit %lu (wanted %lu), out '%s', err '%s'", what, run.ExitCode, exitCode, run.Out.c_str(),
       run.Err.c_str());
    CheckNoPassword(run, what);
}

// Dialled frequencies through add, show, list and remove: the key each
// reaches, the refusals, and an add that would replace another server's entry.
void RunFrequencies()
{
    // The key is the dialled frequency with its third decimal cut off, not rounded: 133.455 gives
    // 133.45 and 136.975 gives 136.97.
    struct Reach {
        const char* Dialled;
        const char* Key;
    } reaches[] = {{"118.000", "118.00"}, {"133.455", "133.45"}, {"133.490", "133.49"},
                   {"133.475", "133.47"}, {"136.975", "136.97"}};
    for (const Reach& reach : reaches) {
        // Cleared first, because the tool says "Added" for a new entry and "Replaced" for one
        // already there.
        DeleteEntry(reach.Key);
        ToolRun run = RunToolWithLf(AddArguments(reach.Dialled, "ts.one", "KES1"));
        ExpectRun(run, 0, std::string(reach.Dialled) + " reaches Kestrune as " + reach.Key + "\nAdded the entry " +
                              reach.Key + "\n", "", reach.Dialled);
        // An entry has seven values even though no channel password was given. The -1 expected
        // after the removal means that the entry itself is gone, not that it is empty.
        ok(StoredValueCount(reach.Key) == 7, "%s: no entry %s", reach.Dialled, reach.Key);
        run = RunToolWithLf({"remove", reach.Dialled});
        ExpectRun(run, 0, std::string("Removed the entry ") + reach.Key, "", reach.Dialled);
        ok(StoredValueCount(reach.Key) == -1, "%s: entry %s still there", reach.Dialled, reach.Key);
    }

    // Keys that some of the refused frequencies would reach if they were merely cut short, such as
    // 117.97 for 117.975, and the two that the later steps add.
    const std::vector<std::string> watched = {"133.10", "133.46", "136.98", "117.97", "133.47"};
    for (const std::string& key : watched)
        DeleteEntry(key);
    const std::string empty = SnapshotEntries(watched);
    struct Refusal {
        const char* Dialled;
        const char* Message;
    } refusals[] = {
        {"117.975", "117.975 is below 118.000"},        {"136.980", "136.980 is above 136.975"},
        {"136.990", "136.990 is above 136.975"},        {"133.4550", "133.4550 has 4 decimals"},
        {"133.470", "133.470 is not a channel"},        {"133.451", "133.451 is not a channel"},
        {"13a.455", "\"13a.455\" is not a frequency"},
    };
    for (const Refusal& refusal : refusals)
        ExpectRun(RunToolWithLf(AddArguments(refusal.Dialled, "ts.one", "KES1")), 1, "",
                  std::string("kestrune-channels: refused, nothing written: ") + refusal.Message, refusal.Dialled);
    ok(SnapshotEntries(watched) == empty, "refusals wrote an entry:\n%s",
       SnapshotEntries(watched).c_str());

    // 133.100 and 133.105 both reach 133.10, so the second add meets the entry of the first under
    // a different dialled number.
    ExpectRun(RunToolWithLf(AddArguments("133.105", "ts.one", "KES1")), 0, "Added the entry 133.10", "", "first add");
    std::string before = SnapshotEntries({"133.10"});
    // The server differs from the stored one, so a dialled frequency needs --replace. The message
    // names both servers so that the user can see what would be lost.
    ExpectRun(RunToolWithLf(AddArguments("133.100", "ts.two", "KES1")), 1, "",
              "kestrune-channels: refused, nothing written: 133.100 reaches Kestrune as 133.10, and the entry "
              "133.10 holds ts.one:8767, channel Lobby, not ts.two:8767, channel Lobby; give --replace to replace it",
              "another server");
    ok(SnapshotEntries({"133.10"}) == before, "another server: the entry changed without --replace");
    // With the same server and channel a new call sign counts as an update, and --replace is not
    // needed.
    ExpectRun(RunToolWithLf(AddArguments("133.105", "ts.one", "KES2")), 0,
              "Replaced the values of the existing entry 133.10", "", "same server and channel, other call sign");
    std::vector<std::string> replacing = AddArguments("133.100", "ts.two", "KES3");
    replacing.push_back("--replace");
    ExpectRun(RunToolWithLf(replacing), 0, "Replaced the values of the existing entry 133.10", "", "--replace");
    // Naming the entry by its key replaces it without --replace, even though the server is another
    // one here.
    ExpectRun(RunToolWithLf(AddArguments("133.10", "ts.three", "KES4")), 0,
              "Replaced the values of the existing entry 133.10", "", "by key, as before");

    ExpectRun(RunToolWithLf(AddArguments("133.465", "ts.one", "KES5")), 0, "Added the entry 133.46", "", "8.33 only");
    ToolRun list = RunToolWithLf({"list"});
    ExpectRun(list, 0, "133.10  dialled 133.100 133.105  ts.three:8767", "", "list");
    ok(Contains(list.Out, "133.46  dialled 133.460 133.465 (8.33 kHz)  ts.one:8767"), "list: '%s'", list.Out.c_str());
    ExpectRun(RunToolWithLf({"show", "133.105"}), 0, "133.105 reaches Kestrune as 133.10\n[133.10]\n", "", "show");
    // Added as 133.465 and removed as 133.460: either frequency leads to the one entry.
    ExpectRun(RunToolWithLf({"remove", "133.460"}), 0, "133.460 reaches Kestrune as 133.46\nRemoved the entry 133.46",
              "", "remove");
    DeleteEntry("133.10");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::printf("usage: %s TOOL STANDIN_DIR CASE MODULE\n", argv[0]);
        return 2;
    }
    // Set before a case runs, since the functions that start the tool or work out its folder read
    // ToolPath and BuiltModule.
    ToolPath = argv[1];
    BuiltModule = argv[4];
    const std::string standinDir = argv[2];
    const std::string name = argv[3];
    const CheckCase* tableCase = nullptr;
    // The names in the table are tried first; the other cases have functions of their own, and a
    // name that matches neither is recorded as a failure.
    for (const CheckCase& c : kCases)
        if (name == c.Name)
            tableCase = &c;
    if (tableCase)
        RunCheckCase(*tableCase, standinDir, BuiltModule);
    else if (name == "timeout")
        RunTimeout(standinDir, BuiltModule);
    else if (name == "frequencies")
        RunFrequencies();
    else if (name == "parent_ended")
        RunParentEnded(standinDir);
    else if (name == "refusals")
        RunRefusals();
    else if (name == "foreign_folder")
        RunForeignFolder(standinDir, BuiltModule);
    else
        ok(false, "unknown case %s", name.c_str());
    return WineCheckSummary();
}
