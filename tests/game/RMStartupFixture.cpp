// RMStartupFixture: the copied game folder, the user folders and the recording factory.
#include "game/RMStartupFixture.h"

#include "platform/PlatformHeadlessGraphicsSystem.h"
#include "platform/PlatformHeadlessWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5UTF8Strings.h"

#include "support/TestPaths.h"

#include <fstream>

// Runs the game's start-up against a temporary copy of the sample game and keeps a trace of what
// it did. Each factory override first appends its step name to steps, then normally hands over to
// RMAppFactory; the graphics hardware and the display window are replaced by headless ones
// instead. Steps that go through Fails can be made to fail by putting their exact name in failing,
// and the failing step is still in the trace. The fixture sets up folders and environment before a
// test starts anything, and the message box service at the end appends requests to a list its
// maker owns.
bool RMRecordingFactory::Fails(const std::string& step)
{
    steps.push_back(step);
    return step == failing;
}

VX5FileManager* RMRecordingFactory::CreateFileManager(const VX5AppIdentity* identity)
{
    // On the chosen failure the base class is not called at all, so nothing is created that would
    // need releasing. The other Create steps that use Fails work the same way.
    return Fails("CreateFileManager") ? nullptr : RMAppFactory::CreateFileManager(identity);
}

bool RMRecordingFactory::InitFileManager(VX5FileManager& manager)
{
    // Fails stands on the left so that the step is recorded before the base runs; a false result
    // can come from either side.
    return !Fails("InitFileManager") && RMAppFactory::InitFileManager(manager);
}

VX5FileSystem* RMRecordingFactory::CreateLooseFileSystem()
{
    // Recorded without asking Fails, so naming this step in failing has no effect.
    steps.push_back("CreateLooseFileSystem");
    return RMAppFactory::CreateLooseFileSystem();
}

void RMRecordingFactory::LoadLanguageTables()
{
    steps.push_back("LoadLanguageTables");
    RMAppFactory::LoadLanguageTables();
}

VX5FileSystem* RMRecordingFactory::CreateArchiveSystem(VX5FileSystem& looseFiles, const std::wstring& path)
{
    // The path is part of the recorded name, so several archives can be told apart:
    // L"resources\\shaders.vxa" is recorded as "CreateArchiveSystem resources\shaders.vxa".
    steps.push_back("CreateArchiveSystem " + VX5ToNarrow(path));
    return RMAppFactory::CreateArchiveSystem(looseFiles, path);
}

VX5ExpressionManager* RMRecordingFactory::CreateExpressionManager()
{
    return Fails("CreateExpressionManager") ? nullptr : RMAppFactory::CreateExpressionManager();
}

uint32_t RMRecordingFactory::InitExpressionManager(VX5ExpressionManager& manager, VX5App* application)
{
    return Fails("InitExpressionManager") ? 0 : RMAppFactory::InitExpressionManager(manager, application);
}

RMSettings::LoadResult RMRecordingFactory::ReadSettings(RMSettings& settings, VX5FileManager& files)
{
    steps.push_back("ReadSettings");
    return RMAppFactory::ReadSettings(settings, files);
}

std::unique_ptr<PlatformGraphicsSystem> RMRecordingFactory::CreateGraphicsHardware()
{
    steps.push_back("CreateGraphicsHardware");
    return std::make_unique<PlatformHeadlessGraphicsSystem>();
}

void RMRecordingFactory::DetectSettings(RMSettings& settings, const VX5ExpressionManager& expressions,
                                        const PlatformGraphicsSystem& hardware)
{
    steps.push_back("DetectSettings");
    RMAppFactory::DetectSettings(settings, expressions, hardware);
}

uint32_t RMRecordingFactory::VerifySettings(RMSettings& settings, const PlatformGraphicsSystem& hardware)
{
    // A forced failure answers 0 before the base sees the settings, so they stay as they were.
    return Fails("VerifySettings") ? 0 : RMAppFactory::VerifySettings(settings, hardware);
}

VX5Display* RMRecordingFactory::CreateDisplay(VX5App* application)
{
    return Fails("CreateDisplay") ? nullptr : RMAppFactory::CreateDisplay(application);
}

uint32_t RMRecordingFactory::InitDisplay(VX5Display& display)
{
    return Fails("InitDisplay") ? 0 : RMAppFactory::InitDisplay(display);
}

void RMRecordingFactory::CreateDisplayWindow(VX5Display& display, int32_t width, int32_t height, int32_t x,
                                             int32_t y, bool fullScreen)
{
    steps.push_back("CreateDisplayWindow");
    // The requested size, position and full-screen flag are passed on unchanged; just the window
    // is swapped, and the display takes ownership of it.
    display.Create(std::make_unique<PlatformHeadlessWindow>(), width, height, x, y, fullScreen);
}

VX5ResourceManager* RMRecordingFactory::CreateResourceManager()
{
    return Fails("CreateResourceManager") ? nullptr : RMAppFactory::CreateResourceManager();
}

uint32_t RMRecordingFactory::InitResourceManager(VX5ResourceManager& manager, VX5App* application)
{
    return Fails("InitResourceManager") ? 0 : RMAppFactory::InitResourceManager(manager, application);
}

VX5ShaderManager* RMRecordingFactory::CreateShaderManager(VX5App* application)
{
    return Fails("CreateShaderManager") ? nullptr : RMAppFactory::CreateShaderManager(application);
}

uint32_t RMRecordingFactory::InitShaderManager(VX5ShaderManager& manager, VX5App* application)
{
    return Fails("InitShaderManager") ? 0 : RMAppFactory::InitShaderManager(manager, application);
}

VX5SoundManager* RMRecordingFactory::CreateSoundManager(VX5App* application)
{
    return Fails("CreateSoundManager") ? nullptr : RMAppFactory::CreateSoundManager(application);
}

void RMRecordingFactory::InitSoundManager(VX5SoundManager& manager, VX5App* application)
{
    // There is no result to report a failure with, so this step is recorded and always goes on to
    // the base.
    steps.push_back("InitSoundManager");
    RMAppFactory::InitSoundManager(manager, application);
}

VX5EntityManager* RMRecordingFactory::CreateEntityManager()
{
    return Fails("CreateEntityManager") ? nullptr : RMAppFactory::CreateEntityManager();
}

uint32_t RMRecordingFactory::InitEntityManager(VX5EntityManager& manager, VX5App* application)
{
    return Fails("InitEntityManager") ? 0 : RMAppFactory::InitEntityManager(manager, application);
}

RMGame* RMRecordingFactory::CreateGame(RMApp* application)
{
    return Fails("CreateGame") ? nullptr : RMAppFactory::CreateGame(application);
}

uint32_t RMRecordingFactory::LoadGame(RMGame& game)
{
    return Fails("LoadGame") ? 0 : RMAppFactory::LoadGame(game);
}

RMAITargetManager* RMRecordingFactory::CreateAITargetManager(RMApp* application)
{
    return Fails("CreateAITargetManager") ? nullptr : RMAppFactory::CreateAITargetManager(application);
}

uint32_t RMRecordingFactory::InitAITargetManager(RMAITargetManager& manager)
{
    return Fails("InitAITargetManager") ? 0 : RMAppFactory::InitAITargetManager(manager);
}

RMStartupFixture::RMStartupFixture()
{
    // The copy creates the game folder, which must exist before it can become the current folder
    // below. Tests may change files in it without touching the sample game.
    std::filesystem::copy(SampleGameDir(), GameFolder(), std::filesystem::copy_options::recursive);
    // The folder names "config" and "data" must match those in SettingsFolder and CommonFolder,
    // which build their paths from m_temp and do not read the environment.
    m_environment.Set("XDG_CONFIG_HOME", (m_temp.Path() / "config").string());
    m_environment.Set("XDG_DATA_HOME", (m_temp.Path() / "data").string());
    m_environment.Set("XDG_CACHE_HOME", (m_temp.Path() / "cache").string());
    // A started game ends after a few frames of its headless window.
    m_environment.Set("QUENDRAL_HEADLESS_FRAMES", "2");
    // Held by pointer because it can be made only after the copy. As the last member declared it
    // is destroyed first, before m_temp.
    m_currentFolder = std::make_unique<ScopedCurrentFolder>(GameFolder());
}

std::filesystem::path RMStartupFixture::SettingsFolder() const
{
    // Gives the path without creating it; WriteSettings makes the folders when it needs them.
    return m_temp.Path() / "config" / "Ambervale Digital Arts" / "Quendral Tarvic of Korthen";
}

std::filesystem::path RMStartupFixture::CommonFolder() const
{
    return m_temp.Path() / "data" / "Ambervale Digital Arts" / "Quendral Tarvic of Korthen";
}

void RMStartupFixture::WriteSettings(const std::string& elements) const
{
    std::filesystem::create_directories(SettingsFolder());
    // The elements go in unescaped, so they must be well-formed XML: "<a/>" gives
    // <Settings><a/></Settings>. An earlier settings file is replaced, and the temporary stream
    // closes at the end of this statement, so the file can be read on return.
    std::ofstream(SettingsFile()) << "<?xml version=\"1.0\"?>\n<Settings>" << elements << "</Settings>\n";
}

void RMStartupFixture::WriteGameFile(const std::string& relative, const std::string& bytes) const
{
    // For "resources/sounds/tag.wav" this makes resources/sounds below the game folder; folders
    // that exist already are no error. The path must be relative, since joining an absolute one
    // would drop the game folder.
    std::filesystem::create_directories((GameFolder() / relative).parent_path());
    // Binary mode keeps the bytes exactly as given, line ends included. A copied file of the same
    // name is overwritten.
    std::ofstream(GameFolder() / relative, std::ios::binary) << bytes;
}

namespace
{
class RecordingService : public PlatformMessageBox
{
public:
    explicit RecordingService(std::vector<PlatformMessageBoxRequest>& shown) : m_shown(shown) {}
    PlatformMessageBoxAnswer Show(const PlatformMessageBoxRequest& request) override
    {
        // Stores a copy, so the list stays valid after the caller's request is gone.
        m_shown.push_back(request);
        return PlatformMessageBoxButtonAnswer(request.buttons, request.defaultButton);
    }

private:
    // A reference to the maker's list, which must outlive this service.
    std::vector<PlatformMessageBoxRequest>& m_shown;
};
} // namespace

std::unique_ptr<PlatformMessageBox> RMRecordingMessageBoxes::MakeService()
{
    // Every service made here appends to the same list, so requests from several services appear
    // in the order they were shown.
    return std::make_unique<RecordingService>(shown);
}
