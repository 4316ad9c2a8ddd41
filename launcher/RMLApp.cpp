// RMLApp: the launcher's construction with its copy and remove modes, and its initialisation.
#include "RMLApp.h"

#include "RMLUpdateFolders.h"
#include "game/app/RMApp.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformProcess.h"
#include "platform/PlatformWindowFactory.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

namespace
{
// Together with AttemptPauseMilliseconds this makes one round of Attempt last about ten seconds:
// 10 tries with a 1000 ms wait after each failure. The texts below tell the user "ten seconds", so
// a change here needs a change there.
constexpr uint32_t AttemptCount = 10;
constexpr uint32_t AttemptPauseMilliseconds = 1000;
constexpr uint32_t LooseFilesId = VX5FourCC("DFLT");

constexpr const char* CopyFailureCaption = "Critical error while updating!";
constexpr const char* CopyFailureText =
    "The launcher needs to wait for the old launcher to shut down before it can install itself.\n"
    "It has tried to do this for ten seconds, but continues to fail.\n"
    "If you click Cancel then you will be stuck with an old version of the launcher, which could "
    "cause problems later on.";
constexpr const char* RemoveFailureCaption = "Critical error while updating";
// RunRemoveMode appends the folder's name directly to this text, so it must end with a line break.
constexpr const char* RemoveFailureText =
    "The launcher has been attempting to delete the following file for ten seconds:\n";
constexpr const char* CleanUpFailureText =
    "One or more errors occurred while attempting to clean up after the update process.\n"
    "To remedy this, delete the following files:\n\n";

// The path with every link and "." or ".." resolved as far as it exists.
std::filesystem::path Canonical(const std::filesystem::path& path)
{
    // The error_code overloads report failures without throwing. If no absolute form can be made,
    // the path comes back as given; if only the resolving of links fails, "." and ".." are still
    // removed from the text. A result is therefore something to compare, not a sign that the path
    // exists.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return path;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : canonical;
}

// Either slash separates, so "a\b/run.exe" gives "run.exe", and text without a separator comes
// back whole. A path that ends in a separator gives an empty name, which IsOwnInstallTarget
// refuses.
std::wstring FileNameOf(const std::wstring& path)
{
    const size_t separator = path.find_last_of(L"/\\");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}
} // namespace

RMLApp::RMLApp(InstanceHandle instance, const std::vector<std::wstring>& arguments,
               const RMLAppServices& services)
    : VX5App(instance), m_services(services), m_fileSystem(L"")
{
    // Both values must be set before a mode runs, because RunCopyMode and IsOwnInstallTarget read
    // them.
    m_ownPath = m_services.ownPath.empty() ? VX5ToWide(PlatformProgramPath()) : m_services.ownPath;
    m_ownFileName = FileNameOf(m_ownPath);

    // The modes run inside the constructor, before Init, so they may use m_fileSystem and the
    // message boxes but not the file manager or the expression manager.
    const RMLCommandLine commandLine(arguments);
    if (commandLine.Has(RMLCommandLine::CopyKey))
        RunCopyMode(commandLine.Get(RMLCommandLine::CopyKey));
    else if (!commandLine.GetRemovals().empty())
        RunRemoveMode(commandLine.GetRemovals());
}

uint32_t RMLApp::Init()
{
    VX5AppIdentity& identity = GetIdentity();
    identity.windowTitle = RMApp::Title;
    identity.makerFolderName = RMApp::Maker;
    identity.languageName = RMApp::Language;
    identity.productFolderName = RMApp::Product;

    auto* files = new VX5FileManager(&identity);
    SetFileManager(files);
    if (!files->Init())
    {
        SetFileManager(nullptr);
        return 0;
    }
    std::unique_ptr<VX5FileSystem> looseFiles = std::make_unique<VX5Win32FileSystem>(L"");
    files->Mount(looseFiles.get(), LooseFilesId);
    // Released only after Mount has returned, so that an exception from it still frees the file
    // system.
    looseFiles.release();

    VX5LoadLanguageTables("en");

    auto* expressions = new VX5ExpressionManager();
    SetExpressionManager(expressions);
    if (expressions->Initialize(this) != 1)
    {
        // Withdrawn before the throw, so that a caller that catches the exception does not find a
        // manager that never became ready.
        SetExpressionManager(nullptr);
        VX5_THROW(VX5Exception, L"Could not initialize expression manager.");
    }
    return 1;
}

// With the game folder /g and the program name "run", the path must lead to /g/run and the running
// program must be the "run" in the staging folder under /g. All of these paths go through
// Canonical first, so links and ".." are compared by the place they lead to.
bool RMLApp::IsOwnInstallTarget(const std::wstring& path) const
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path gameFolder = Canonical(fs::current_path(error));
    // An empty own name would turn both expected paths into folders.
    if (error || path.empty() || m_ownFileName.empty())
        return false;
    const fs::path target = Canonical(PlatformResolvePath(VX5ToNarrow(path)));
    const fs::path expectedTarget = Canonical(gameFolder / VX5ToNarrow(m_ownFileName));
    const fs::path running = Canonical(VX5ToNarrow(m_ownPath));
    const fs::path expectedRunning = Canonical(gameFolder / VX5ToNarrow(RMLUpdateFolders::Staging) / VX5ToNarrow(m_ownFileName));
    // Canonical also accepts paths that do not exist, so this last test demands that a file is
    // already there to be replaced.
    return target == expectedTarget && running == expectedRunning && fs::is_regular_file(target, error);
}

bool RMLApp::IsUpdateFolder(const std::wstring& folder)
{
    namespace fs = std::filesystem;
    // The text must match exactly: "./" in front, a slash at the end or an absolute path is
    // refused. The accepted names are relative and so mean the current folder.
    if (folder != RMLUpdateFolders::Staging && folder != RMLUpdateFolders::Archive)
        return false;
    std::error_code error;
    // is_symlink looks at the entry itself and does not follow it. A folder that does not exist is
    // not a link and passes.
    return !fs::is_symlink(fs::path(VX5ToNarrow(folder)), error);
}

void RMLApp::RunCopyMode(const std::wstring& target)
{
    if (!IsOwnInstallTarget(target))
    {
        Boxes().ShowOk(CopyFailureCaption,
                       "The launcher refused to install itself over \"" + VX5ToNarrow(target) +
                           "\": that is not the launcher of this game folder.",
                       PlatformMessageBoxIcon::Error);
        PostQuit(ExitRefused);
        return;
    }
    // The old launcher may still be shutting down and hold its file, hence the repeated tries.
    Attempt([&] { return m_fileSystem.Copy(m_ownPath, target); }, CopyFailureCaption, CopyFailureText);
    PlatformMakeExecutable(VX5ToNarrow(target));

    // The started program reads these as two "remove" pairs and enters RunRemoveMode. The staging
    // folder is left to it because this program is still running from there.
    const std::vector<std::string> arguments = {"remove", VX5ToNarrow(RMLUpdateFolders::Staging), "remove",
                                                VX5ToNarrow(RMLUpdateFolders::Archive)};
    const bool started = m_services.startProgram ? m_services.startProgram(VX5ToNarrow(target), arguments)
                                                 : PlatformStartProgram(VX5ToNarrow(target), arguments);
    if (!started)
        Boxes().ShowOk(CopyFailureCaption,
                       "The updated launcher could not be started. Please start \"" + VX5ToNarrow(target) +
                           "\" yourself to finish the update.",
                       PlatformMessageBoxIcon::Error);
    PostQuit(0);
}

void RMLApp::RunRemoveMode(const std::vector<std::wstring>& folders)
{
    // A refused or cancelled folder does not end the loop; it adds a line here, and one box at the
    // end lists them all.
    std::string failures;
    for (const std::wstring& folder : folders)
    {
        const std::string name = VX5ToNarrow(folder);
        if (!IsUpdateFolder(folder))
        {
            PlatformDebugOutput("Refused to remove \"" + name + "\": not a folder of the update.\n");
            failures += name + " (refused: not a folder of the update)\n";
            continue;
        }
        if (!Attempt([&] { return m_fileSystem.Delete(folder); }, RemoveFailureCaption, RemoveFailureText + name))
            failures += name + "\n";
    }
    if (!failures.empty())
        Boxes().ShowOk(RemoveFailureCaption, CleanUpFailureText + failures, PlatformMessageBoxIcon::Error);
}

// The operation can run many times, so it must bear being repeated after a failure. Success
// returns at once; the wait also follows the tenth failure, and each Retry starts a new round of
// ten.
bool RMLApp::Attempt(const std::function<bool()>& operation, const std::string& caption, const std::string& text)
{
    while (true)
    {
        for (uint32_t attempt = 0; attempt < AttemptCount; ++attempt)
        {
            if (operation())
                return true;
            Wait(AttemptPauseMilliseconds);
        }
        PlatformMessageBoxRequest request;
        request.title = caption;
        request.text = text;
        request.icon = PlatformMessageBoxIcon::Error;
        request.buttons = PlatformMessageBoxButtons::RetryCancel;
        if (Boxes().Show(request) != PlatformMessageBoxAnswer::Retry)
            return false;
    }
}

void RMLApp::Wait(uint32_t milliseconds) const
{
    if (m_services.wait)
        m_services.wait(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

PlatformMessageBox& RMLApp::Boxes()
{
    if (m_services.boxes != nullptr)
        return *m_services.boxes;
    // Created on first need and then kept. A service passed in through m_services is only borrowed
    // and must outlive this object.
    if (m_ownBoxes == nullptr)
        m_ownBoxes = PlatformCreateMessageBoxService();
    return *m_ownBoxes;
}

void RMLApp::PostQuit(int32_t code)
{
    m_exitCode = code;
    SetQuit(true);
}
