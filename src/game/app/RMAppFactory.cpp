// RMAppFactory: the engine's own managers and their starts.
#include "game/app/RMAppFactory.h"

#include "game/app/RMApp.h"
#include "game/factions/RMAITargetManager.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsSystem.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"

// Makes each manager in one call and starts it in another, so a derived class can replace either
// half alone. The factory holds no state: what one step makes comes back as an argument of a later
// one, and the caller carries it between them. Start operations take references, so a null from an
// overridden creation has to be caught before the matching start. Some managers get the
// application in their constructor, others only when started.
VX5FileManager* RMAppFactory::CreateFileManager(const VX5AppIdentity* identity)
{
    return new VX5FileManager(identity);
}

bool RMAppFactory::InitFileManager(VX5FileManager& manager)
{
    return manager.Init();
}

VX5FileSystem* RMAppFactory::CreateLooseFileSystem()
{
    // An empty root is the current folder.
    return new VX5Win32FileSystem(L"");
}

void RMAppFactory::LoadLanguageTables()
{
    // Asks for "en" whatever language the system uses, and returns no status for the caller to
    // test.
    VX5LoadLanguageTables("en");
}

VX5FileSystem* RMAppFactory::CreateArchiveSystem(VX5FileSystem& looseFiles, const std::wstring& path)
{
    // The archive system takes a narrow path, so the wide one is converted first.
    return new VX5ArchiveSystem(&looseFiles, L"", VX5ToNarrow(path));
}

VX5ExpressionManager* RMAppFactory::CreateExpressionManager()
{
    return new VX5ExpressionManager();
}

uint32_t RMAppFactory::InitExpressionManager(VX5ExpressionManager& manager, VX5App* application)
{
    return manager.Initialize(application);
}

RMSettings::LoadResult RMAppFactory::ReadSettings(RMSettings& settings, VX5FileManager& files)
{
    return settings.Load(files);
}

std::unique_ptr<PlatformGraphicsSystem> RMAppFactory::CreateGraphicsHardware()
{
    // The result is a unique_ptr, unlike the raw pointers of the other creations, so the hardware
    // is released when its holder goes.
    return PlatformCreateGraphicsSystem();
}

void RMAppFactory::DetectSettings(RMSettings& settings, const VX5ExpressionManager& expressions,
                                  const PlatformGraphicsSystem& hardware)
{
    settings.LoadAutodetect(expressions, hardware);
}

uint32_t RMAppFactory::VerifySettings(RMSettings& settings, const PlatformGraphicsSystem& hardware)
{
    // Settings go in non-const and can come back changed, so values such as the window size should
    // be read after this step.
    return settings.Verify(hardware) ? 1 : 0;
}

VX5Display* RMAppFactory::CreateDisplay(VX5App* application)
{
    return new VX5Display(application);
}

uint32_t RMAppFactory::InitDisplay(VX5Display& display)
{
    return display.Init();
}

void RMAppFactory::CreateDisplayWindow(VX5Display& display, int32_t width, int32_t height, int32_t x,
                                       int32_t y, bool fullScreen)
{
    // Size comes before position, and all four are int32_t, so a swapped pair would still compile.
    display.Create(width, height, x, y, fullScreen);
}

VX5ResourceManager* RMAppFactory::CreateResourceManager()
{
    return new VX5ResourceManager();
}

uint32_t RMAppFactory::InitResourceManager(VX5ResourceManager& manager, VX5App* application)
{
    return manager.Init(application) ? 1 : 0;
}

VX5ShaderManager* RMAppFactory::CreateShaderManager(VX5App* application)
{
    return new VX5ShaderManager(application);
}

uint32_t RMAppFactory::InitShaderManager(VX5ShaderManager& manager, VX5App* application)
{
    // The constructor was given an application too; pass the same one to both steps.
    return manager.RegisterBuiltInParams(application) ? 1 : 0;
}

VX5SoundManager* RMAppFactory::CreateSoundManager(VX5App* application)
{
    return new VX5SoundManager(application);
}

void RMAppFactory::InitSoundManager(VX5SoundManager& manager, VX5App* application)
{
    // This start has no result, so the caller has no status to check.
    manager.Init(application);
}

VX5EntityManager* RMAppFactory::CreateEntityManager()
{
    return new VX5EntityManager();
}

uint32_t RMAppFactory::InitEntityManager(VX5EntityManager& manager, VX5App* application)
{
    return manager.Init(application) ? 1 : 0;
}

RMGame* RMAppFactory::CreateGame(RMApp* application)
{
    return new RMGame(application);
}

uint32_t RMAppFactory::LoadGame(RMGame& game)
{
    return game.Load();
}

RMAITargetManager* RMAppFactory::CreateAITargetManager(RMApp* application)
{
    return new RMAITargetManager(application);
}

uint32_t RMAppFactory::InitAITargetManager(RMAITargetManager& manager)
{
    return manager.Init() ? 1 : 0;
}
