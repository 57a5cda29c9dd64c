// The check's child: the simulator's part for one retune. It loads the module
// through the panel host, as the simulator would, gives the panel power and
// the COM frequency, runs frames and asks the tuner's tooltip, which is where
// the module retunes. What it learns goes to standard output, one line each:
//   loading PATH      the module is being loaded
//   simulator-search  the library is looked for as the simulator's process looks
//   library-loading PATH  the TSRemote.dll the module will bind is being loaded
//   retune            the tooltip is being asked: the module may wait now
//   status TEXT       the tooltip's text
//   library PATH      the TSRemote.dll the module loaded
//   not-the-simulators  that library is none the simulator's search finds
//   searched FOLDER   where the standard search looks (when none was loaded)
//   failure TEXT      why the module could not be flown
#include "tools/companion/check/ChannelCheck.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/companion/channels/DialledFrequency.h"
#include "tools/companion/check/LibrarySearch.h"
#include "tools/companion/text/Paths.h"
#include "tools/companion/outcome/ExitStatus.h"
#include "tools/companion/text/TextEncoding.h"
#include "tools/panel-host/PanelHost.h"
#include "host/HostVariableTokens.h"
#include "module/GaugeNames.h"

const wchar_t* const ChannelCheckChildCommand = L"--check-child";

namespace {

void Say(const char* what, const std::string& text)
{
    std::printf("%s %s\n", what, text.c_str());
    std::fflush(stdout);
}

int Fail(const std::string& text)
{
    Say("failure", text);
    return ExitModuleProblem;
}

bool PoweredFrame(uint32_t comFrequency, std::string& error)
{
    SetPanelVariable(kFirstPowerToken, 1.0);
    SetPanelVariable(kSecondPowerToken, 1.0);
    SetPanelIntegerVariable(kComFrequencyToken, static_cast<int32_t>(comFrequency));
    double image = 0;
    return RunIconUpdate(LampGaugeName, image, error) && RunIconUpdate(TunerGaugeName, image, error);
}

const wchar_t* const kVoiceLibrary = L"TSRemote.dll";

// The folders where the library is looked for: the simulator's, when its
// folder is known, else those of this process, where the module's own load looks.
std::vector<std::wstring> LibraryFolders(const std::wstring& simulatorFolder)
{
    if (!simulatorFolder.empty())
        return StandardLibrarySearchFolders(simulatorFolder, false);
    return StandardLibrarySearchFolders(FolderOf(OwnProgramPath()), true);
}

// Loads the library the module will bind, before the retune, so that a load
// that never returns is told apart from a voice client that never answers.
// The module's own load by the bare name then finds it loaded.
void LoadVoiceLibrary(const std::wstring& simulatorFolder)
{
    if (!simulatorFolder.empty())
        Say("simulator-search", "");
    for (const std::wstring& folder : LibraryFolders(simulatorFolder)) {
        const std::wstring path = JoinPath(folder, kVoiceLibrary);
        if (!IsExistingFile(path))
            continue;
        Say("library-loading", WideToUtf8(path));
        LoadLibraryW(path.c_str());  // kept: the module binds it and the process ends after one retune
        return;
    }
}

// Whether the simulator's search finds a TSRemote.dll at all: the child loaded it before the retune.
bool LoadedAsTheSimulatorWould(const std::wstring& simulatorFolder)
{
    for (const std::wstring& folder : LibraryFolders(simulatorFolder))
        if (IsExistingFile(JoinPath(folder, kVoiceLibrary)))
            return true;
    return false;
}

void SayLibrary(const std::wstring& simulatorFolder)
{
    HMODULE library = GetModuleHandleW(kVoiceLibrary);
    if (library != nullptr) {
        std::wstring path(MAX_PATH * 8, L'\0');
        DWORD length = GetModuleFileNameW(library, &path[0], static_cast<DWORD>(path.size()));
        path.resize(length < path.size() ? length : 0);
        Say("library", WideToUtf8(path));
        // None where the simulator looks, so the module's own load found this one elsewhere.
        if (!simulatorFolder.empty() && !LoadedAsTheSimulatorWould(simulatorFolder))
            Say("not-the-simulators", "");
        return;
    }
    for (const std::wstring& folder : LibraryFolders(simulatorFolder))
        Say("searched", WideToUtf8(folder));
}

}  // namespace

int RunChannelCheckChild(const std::wstring& modulePath, const std::string& key,
                         const std::wstring& simulatorFolder)
{
    const uint32_t frequency = ComFrequencyBcd(key);
    if (frequency == 0)
        return Fail(key + " is not a channel key");
    // The wide path whole: a folder outside the ANSI code page loads as any other.
    std::string error;
    Say("loading", WideToUtf8(modulePath));
    if (!LoadPanelModule(modulePath, error))
        return Fail(error);

    // A frame at a neighbour first, so that the frequency surely changes and
    // the module asks for a retune, whatever its shared state held before.
    if (!PoweredFrame(frequency ^ 1u, error) || !PoweredFrame(frequency, error))
        return Fail("the module's frame failed: " + error);
    LoadVoiceLibrary(simulatorFolder);
    // With the moment it starts, from which the parent counts the retune's seconds.
    Say("retune", std::to_string(GetTickCount()));
    PanelTooltip tooltip;
    if (!ReadTooltip(TunerGaugeName, tooltip, error))
        return Fail("the module's tuner tooltip failed: " + error);
    Say("status", AnsiToUtf8(AnsiText(tooltip.Text)));  // the module's text is in the code page
    SayLibrary(simulatorFolder);
    return ExitSuccess;
}

int RunChannelCheckChildIfAsked(int count, wchar_t** arguments)
{
    if (count < 2 || std::wstring(arguments[1]) != ChannelCheckChildCommand)
        return -1;
    if (count == 4 || count == 5)
        return RunChannelCheckChild(arguments[2], WideToUtf8(arguments[3]), count == 5 ? arguments[4] : L"");
    Fail("usage: --check-child MODULE KEY [SIMULATOR_FOLDER]");
    return ExitBadArguments;
}
