// Kestrune Setup on a real window system: the test starts the program, drives
// its windows with window messages and checks what it shows and what it wrote
// into the registry of this prefix.
//
// Usage: kestrune-setup-window-test SETUP_EXE CASE [PICTURE_DIR MODULE STANDIN_DIR PANEL CHANNELS]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/wine/common/WineCheck.h"
#include "tests/wine/setup-window/SetupCases.h"
#include "tests/wine/setup-window/SetupSession.h"

extern std::string PanelPath;  // the panel simulator, for the Live window
extern std::string ChannelsPath;  // the console program, beside the window

namespace {

const WineTestCase kCases[] = {
    {"open_close", OpenAndClose},     {"opens_before_reading", OpensBeforeReading},
    {"add_entry", AddThroughDialog},   {"refusals", RefusedValues},
    {"edit_limits", EditLimits},      {"edit_entry", EditEntry},         {"remove_entry", RemoveEntry},
    {"import_export", ImportAndExport}, {"import_refused", RefusedImport}, {"try", TryEntries},
    {"try_cancel", TryCancel},        {"install", InstallIntoPanel},     {"doctor", DoctorReport},
    {"scaled", ScaledWindow},         {"keyboard", KeyboardUse},         {"live", LiveWindow},
    {"help", HelpSpellings},          {"text_fits", TextFits},          {"follows_console", ListFollowsConsole},
    {"edit_after_console", EditAfterConsole}, {"install_aircraft", InstallAircraftList},
    {"install_administrator", InstallAsAdministrator}, {"start_notices", StartNotices},
    {"shared_list", SharedListOnImportExport},
    {"try_foreign_folder", TryInForeignFolder}, {"foreign_key", ForeignKeyListed},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: %s SETUP_EXE CASE [PICTURE_DIR MODULE STANDIN_DIR]\n", argv[0]);
        return 2;
    }
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, wide, MAX_PATH);
    SetupExe = wide;
    PictureDir = argc > 3 ? argv[3] : "";
    ModulePath = argc > 4 ? argv[4] : "";
    StandinDir = argc > 5 ? argv[5] : "";
    PanelPath = argc > 6 ? argv[6] : "";
    ChannelsPath = argc > 7 ? argv[7] : "";
    return RunWineTestCase(kCases, argv[2]);
}
