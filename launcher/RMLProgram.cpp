// RMLProgram: the launcher's start, its settings and the update machine driven by a plain timer loop.
#include "RMLProgram.h"

#include "RMLApp.h"
#include "RMLDialogue.h"
#include "RMLTextView.h"
#include "RMLUpdateMachine.h"
#include "game/app/RMApp.h"
#include "game/app/RMProgramEntry.h"
#include "game/app/RMSettings.h"
#include "platform/PlatformGraphicsSystem.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformSDLVideo.h"
#include "platform/PlatformWindowFactory.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

namespace
{
void WriteStandardOutput(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::wstring ArgumentText(const char* argument)
{
    const std::string bytes = argument == nullptr ? std::string() : std::string(argument);
    try
    {
        return VX5ToWide(bytes);
    }
    catch (const VX5UnicodeException&)
    {
        return VX5WidenBytes(bytes);
    }
}

// The machine's setup from the settings; false when the settings' key is not one.
bool MakeUpdateSetup(RMLApp& application, const RMSettings& settings, PlatformMessageBox& boxes,
                     RMLUpdateSetup& setup)
{
    if (!RMLUpdateManifest::ReadPublicKey(settings.updatePublicKey, setup.publicKey))
        return false;
    setup.files = &application.GetFileSystem();
    setup.fileManager = application.GetFileManager();
    setup.ownFileName = application.GetOwnFileName();
    setup.ownPath = application.GetOwnPath();
    setup.updateURL = settings.updateURL;
    setup.boxes = &boxes;
    setup.applicationName = VX5ToNarrow(RMApp::Title);
    return true;
}

// The window, on a machine with a display.
int32_t RunWindow(RMLApp& application, PlatformMessageBox& boxes)
{
    const std::unique_ptr<PlatformGraphicsSystem> system = PlatformCreateGraphicsSystem();
    RMLDialogueServices services;
    services.boxes = &boxes;
    RMLDialogue dialogue(application, *system, services);
    if (!dialogue.Start())
        return dialogue.GetExitCode();
    RMLUpdateSetup setup;
    if (MakeUpdateSetup(application, dialogue.GetSettings(), boxes, setup))
        dialogue.SetUpdateSetup(&setup);
    return dialogue.Run();
}

int32_t RunUpdate(RMLApp& application, PlatformMessageBox& boxes)
{
    RMSettings settings;
    settings.Load(*application.GetFileManager());
    RMLUpdateSetup setup;
    if (!MakeUpdateSetup(application, settings, boxes, setup))
    {
        PlatformWriteStandardError(
            "The settings' \"UpdatePublicKey\" is not a key of 64 hexadecimal digits.\n");
        return RMLExitStartFailed;
    }
    RMLTextView view(WriteStandardOutput);
    setup.view = &view;
    RMLUpdateMachine machine(setup);
    machine.OnUpdate();
    while (machine.IsTimerRunning() && !machine.IsQuitPosted())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(RMLUpdateMachine::TimerMilliseconds));
        machine.OnTimer();
    }
    if (machine.IsQuitPosted())
        return machine.GetExitCode();
    const int32_t state = machine.GetState();
    return state == RMLUpdateMachine::StateUpToDate || state == RMLUpdateMachine::StateUpdated
               ? RMLExitUpdated
               : RMLExitNotUpdated;
}
} // namespace

int32_t RMLProgram(const std::vector<std::wstring>& arguments)
{
    // The copy started from the staging folder works in the game folder it was started in.
    const RMLCommandLine commandLine(arguments);
    if (!arguments.empty() && !commandLine.Has(RMLCommandLine::CopyKey))
        RMEnterProgramFolder(arguments[0]);

    const std::unique_ptr<PlatformMessageBox> boxes = PlatformCreateMessageBoxService();
    RMLAppServices services;
    services.boxes = boxes.get();
    try
    {
        RMLApp application(nullptr, arguments, services);
        if (application.IsQuitSet())
            return application.GetExitCode();
        if (application.Init() != 1)
        {
            PlatformWriteStandardError("The launcher could not set up its file manager.\n");
            return RMLExitStartFailed;
        }
        // With a display the window runs; without one the update runs on the command line.
        if (PlatformSDLVideo().ReachesDisplay())
            return RunWindow(application, *boxes);
        return RunUpdate(application, *boxes);
    }
    catch (const std::exception& error)
    {
        PlatformWriteStandardError(std::string("The launcher could not start: ") + error.what() + "\n");
        return RMLExitStartFailed;
    }
}

int32_t RMLProgramMain(int32_t argc, char** argv)
{
    std::vector<std::wstring> arguments;
    for (int32_t i = 0; i < argc; ++i)
        arguments.push_back(ArgumentText(argv[i]));
    return RMLProgram(arguments);
}
