// RMProgramEntry: the start-up order of the game program, its two command-line modes and its failure boxes.
#include "game/app/RMProgramEntry.h"

#include "game/app/RMApp.h"
#include "game/app/RMCommonFolder.h"
#include "game/app/RMFrameLoop.h"
#include "game/world/OggConvertLoadItem.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformFileVersion.h"
#include "platform/PlatformWindow.h"
#include "platform/PlatformWindowFactory.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5LexicalCast.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

namespace
{
// Runs the game process from its arguments to its exit code. RMProgramMain widens the arguments
// and WinMain does the rest: crash handler, program folder, application object and
// pre-initialisation, then either one of the two command-line modes or full initialisation and the
// frame loop. The application is reachable through g_application as well as through WinMain's
// local pointer, so wherever it is deleted the global is cleared right after. An empty function in
// the services means the default for that piece.
void WriteStandardOutput(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void ShowStartupFailure(const RMProgramServices& services, bool preInitialisation, const std::string& reason)
{
    // Made only when a box is needed, so a run without a failure does not ask for the service.
    std::unique_ptr<PlatformMessageBox> boxes =
        services.createMessageBoxes ? services.createMessageBoxes() : PlatformCreateMessageBoxService();
    boxes->ShowOk(RMProductTitle, RMStartupFailureText(preInitialisation, reason),
                  PlatformMessageBoxIcon::Error);
}

void InstallCrashHandlerOf(const RMProgramServices& services)
{
    const RMCrashSetup setup = RMMakeCrashSetup();
    if (services.installCrashHandler)
        services.installCrashHandler(setup);
    else
        InstallCrashHandler(setup);
}

// Command-line arguments arrive as UTF-8; bytes that are not are taken one for one.
std::wstring ArgumentText(const char* argument)
{
    // A null argument becomes an empty one, so the positions of the others do not shift.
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
} // namespace

RMCrashSetup RMMakeCrashSetup()
{
    RMCrashSetup setup;
    setup.productTitle = RMProductTitle;
    setup.fileVersion = VX5ToNarrow(VX5App::FileVersionText(PlatformGetFileVersion()));
    const VX5AppIdentity identity{RMApp::Title, RMApp::Maker, RMApp::Language, RMApp::Product};
    try
    {
        // A file manager of its own, since the first call comes before the application object
        // exists; only the folder name is taken from it.
        VX5FileManager files(&identity);
        setup.reportFolder = VX5ToNarrow(files.GetAppDataFolder());
    }
    catch (const VX5Exception& error)
    {
        PlatformDebugOutput(std::string("Crash reports go to the current folder: ") + error.what() + "\n");
        setup.reportFolder = ".";
    }
    return setup;
}

std::string RMStartupFailureText(bool preInitialisation, const std::string& reason)
{
    std::string text = RMProductTitle;
    text += preInitialisation ? " failed systems initialization and was unable to open."
                              : " failed initialization and was unable to open.";
    text += "\n\nIf problems persist, contact Ambervale Tech Support at ";
    text += RMSupportAddress;
    text += preInitialisation ? "\n\nReason: " : "\n\nReason:";
    text += reason;
    return text;
}

void RMEnterProgramFolder(const std::wstring& programPath)
{
    // Both separators count, whichever comes last: "C:\games/quendral" gives "C:\games", and
    // "quendral" alone leaves the current folder as it is.
    const size_t separator = programPath.find_last_of(L"/\\");
    if (separator == std::wstring::npos)
        return;
    // "/quendral" names the root folder; an empty folder name would be no folder at all.
    const std::wstring folder = separator == 0 ? programPath.substr(0, 1) : programPath.substr(0, separator);
    std::error_code error;
    // The error-code form does not raise for a missing folder, so start-up goes on in the old one.
    std::filesystem::current_path(std::filesystem::path(VX5ToNarrow(folder)), error);
    if (error)
        PlatformDebugOutput("Could not enter the program folder " + VX5ToNarrow(folder) + ": " +
                            error.message() + "\n");
}

int32_t RMConvertSounds(RMApp& application, const std::wstring& count, const PlatformTextWriter& report)
{
    OggConvertLoadItem item(&application, "*.ogg");
    item.Init();
    float progress = 0.0f;
    if (count == L"all")
    {
        do
            item.Step(&progress);
        while (item.GetWaitingCount() != 0);
    }
    else
    {
        // With five sounds waiting, "3" makes three steps and "0" makes none; a negative count
        // moves away from 0, so IsDone is what ends the loop.
        for (int64_t steps = VX5LexicalCast<int64_t>(count); steps != 0 && !item.IsDone(); --steps)
            item.Step(&progress);
    }
    const PlatformTextWriter& write = report ? report : PlatformTextWriter(WriteStandardOutput);
    write("Sounds converted: " + std::to_string(item.GetTotal() - item.GetWaitingCount()) + ", still waiting: " +
          std::to_string(item.GetWaitingCount()) + ".\n");
    // WinMain returns this as the exit code, so 0 means that nothing is left to convert.
    return static_cast<int32_t>(item.GetWaitingCount());
}

int32_t WinMain(VX5App::InstanceHandle instance, const std::vector<std::wstring>& arguments,
                const RMProgramServices& services)
{
    InstallCrashHandlerOf(services);

    // The content is found relative to the program's own folder from here on.
    if (!arguments.empty())
        RMEnterProgramFolder(arguments[0]);

    // Held by a plain pointer, so each path that is to destroy the application has its own delete.
    RMApp* application =
        services.createApplication ? services.createApplication(instance) : new RMApp(instance);
    g_application = application;
    application->SetCommandLine(arguments);

    try
    {
        application->PreInit();
    }
    catch (const std::exception& error)
    {
        ShowStartupFailure(services, true, error.what());
        return RMExitStartupFailed;
    }

    // Only the exact, case-sensitive words choose a mode; their errors are not caught here.
    if (arguments.size() >= 2 && arguments[1] == L"-deletecommon")
    {
        // Needs PreInit to have run, as the folder is asked of the application's file manager.
        RMDeleteCommonFolder(
            std::filesystem::path(VX5ToNarrow(application->GetFileManager()->GetCommonDataFolder())));
        return 0;
    }
    if (arguments.size() > 2 && arguments[1] == L"-decompress")
        return RMConvertSounds(*application, arguments[2], services.report);

    try
    {
        application->Init();
    }
    catch (const std::exception& error)
    {
        // Copied before the application is destroyed, so the box shown afterwards needs nothing
        // from it.
        const std::string reason = error.what();
        delete application;
        g_application = nullptr;
        ShowStartupFailure(services, false, reason);
        return RMExitStartupFailed;
    }

    // Without a display or a window the frame loop still runs; just the show and hide steps are
    // left out.
    PlatformWindow* window =
        application->GetDisplay() != nullptr ? application->GetDisplay()->GetWindow() : nullptr;
    if (window != nullptr)
        window->Show(PlatformShowCommand::ShowDefault);
    // Initialising the graphics device may have put handlers of its own in place.
    InstallCrashHandlerOf(services);
    const int32_t result = RunFrameLoop();

    if (window != nullptr)
    {
        window->Show(PlatformShowCommand::Hide);
        window->SetTitle("Closing");
        window->ShowCursor(true);
    }
    // The window was obtained from the application's display, so its pointer is not used after
    // this line.
    delete application;
    g_application = nullptr;
    return result;
}

int32_t RMProgramMain(int32_t argc, char** argv)
{
    std::vector<std::wstring> arguments;
    for (int32_t i = 0; i < argc; ++i)
        arguments.push_back(ArgumentText(argv[i]));
    return WinMain(nullptr, arguments);
}
