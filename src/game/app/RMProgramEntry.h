// RMProgramEntry: the game program's entry: the command-line modes, start-up and its failure messages.
#pragma once

#include "game/app/RMCrashHandler.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformStandardError.h"
#include "vx5/VX5App.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RMApp;

// The product title: the caption of the start-up failure boxes and the first words of their texts.
inline constexpr const char* RMProductTitle = "Quendral: Tarvic of Korthen";
// Where the failure messages send players whose problem persists.
inline constexpr const char* RMSupportAddress = "https://support.ambervale.example/quendral";

// The exit code of a start-up that failed.
inline constexpr int32_t RMExitStartupFailed = -1;

// What the entry takes from outside; the defaults are the program's own, tests replace them.
struct RMProgramServices
{
    // Makes the application for the instance handle; the default makes a plain RMApp.
    std::function<RMApp*(VX5App::InstanceHandle)> createApplication;
    // Makes the service that shows the failure boxes; the default is the platform's choice
    // (boxes on the display, standard error without one).
    std::function<std::unique_ptr<PlatformMessageBox>()> createMessageBoxes;
    // Where the "-decompress" mode reports; the default is standard output.
    PlatformTextWriter report;
    // Installs the crash handler for the process; the default is InstallCrashHandler.
    std::function<void(const RMCrashSetup&)> installCrashHandler;
};

// What the crash handler is given: the product title, the user's settings folder for its reports
// (the current folder when that cannot be named) and the program's file version.
RMCrashSetup RMMakeCrashSetup();

// The text of a start-up failure box. Pre-initialisation ("failed systems initialization") and
// initialisation ("failed initialization", with no blank after "Reason:") have one each.
std::string RMStartupFailureText(bool preInitialisation, const std::string& reason);

// Makes the folder before the last '/' or '\' of the program's path the current folder, so that
// the content is found beside the program; a path without a separator changes nothing. A folder
// that cannot be entered is reported to the debugger output and left.
void RMEnterProgramFolder(const std::wstring& programPath);

// The "-decompress" mode: the sound-cache conversion step (OggConvertLoadItem) reads its two
// indexes, then converts all waiting sounds ("all", at least one step even when none waits) or at
// most count of them (a negative count: until none waits), reports the numbers and answers the
// number still waiting. A count that is not a whole decimal number raises VX5BadLexicalCast; the
// indexes' and the converter's errors pass on.
int32_t RMConvertSounds(RMApp& application, const std::wstring& count, const PlatformTextWriter& report);

// The program: the crash handler, the command line as arguments (argument 0 the program's path),
// then the start-up in its fixed order; the crash handler is installed again once the game is
// initialised, with the texts of its language tables, after the window is shown; then the frame loop
// runs until the player quits, and the window is hidden and titled "Closing" while the
// application is destroyed. Answers the exit code: 0 after a normal run and after
// "-deletecommon", the number of sounds still to convert after "-decompress", RMExitStartupFailed when
// pre-initialisation or initialisation fails. The application stays in g_application after
// pre-initialisation fails and after the two command-line modes (its destructor would write the
// settings); it is destroyed after a failed initialisation and after a normal run.
int32_t WinMain(VX5App::InstanceHandle instance, const std::vector<std::wstring>& arguments,
                const RMProgramServices& services = RMProgramServices());

// main's body: the UTF-8 command line as wide arguments, then WinMain.
int32_t RMProgramMain(int32_t argc, char** argv);
