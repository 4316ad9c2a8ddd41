// RMAppFactory: how the application makes and starts each of its managers during start-up.
#pragma once

#include "game/app/RMSettings.h"

#include <cstdint>
#include <memory>
#include <string>

class PlatformGraphicsSystem;
class RMAITargetManager;
class RMApp;
class RMGame;
class VX5App;
class VX5Display;
class VX5EntityManager;
class VX5ExpressionManager;
class VX5FileManager;
class VX5FileSystem;
class VX5ResourceManager;
class VX5ShaderManager;
class VX5SoundManager;
struct VX5AppIdentity;

/*
 One operation per start-up step that makes or starts a manager, in the order the application
 calls them. The defaults make the engine's own managers and start them as their classes do; a
 test derives from it to record the steps or to make one of them fail. A Create operation
 answers a new object owned by the caller, or null when it cannot make one; a start operation
 answers what the manager's initialisation answers (1 or true for success).
*/
class RMAppFactory
{
public:
    RMAppFactory() = default;
    RMAppFactory(const RMAppFactory&) = delete;
    RMAppFactory& operator=(const RMAppFactory&) = delete;
    virtual ~RMAppFactory() = default;

    // Pre-initialisation.
    virtual VX5FileManager* CreateFileManager(const VX5AppIdentity* identity);
    virtual bool InitFileManager(VX5FileManager& manager);
    // The loose files of the current folder.
    virtual VX5FileSystem* CreateLooseFileSystem();
    // Registers the compiled string names of the four language tables and loads their files.
    virtual void LoadLanguageTables();
    // An archive read through the loose files.
    virtual VX5FileSystem* CreateArchiveSystem(VX5FileSystem& looseFiles, const std::wstring& path);
    virtual VX5ExpressionManager* CreateExpressionManager();
    virtual uint32_t InitExpressionManager(VX5ExpressionManager& manager, VX5App* application);
    virtual RMSettings::LoadResult ReadSettings(RMSettings& settings, VX5FileManager& files);
    // The graphics system whose adapters propose and check the settings; the platform's choice
    // by default (the machine's adapter, or the fixed fake one without a display).
    virtual std::unique_ptr<PlatformGraphicsSystem> CreateGraphicsHardware();
    // Proposes the settings from the hardware, by the rules of "autodetect.xml".
    virtual void DetectSettings(RMSettings& settings, const VX5ExpressionManager& expressions,
                                const PlatformGraphicsSystem& hardware);

    // Initialisation.
    // Brings the settings within what the graphics adapter can do; 1 when it could.
    virtual uint32_t VerifySettings(RMSettings& settings, const PlatformGraphicsSystem& hardware);
    virtual VX5Display* CreateDisplay(VX5App* application);
    virtual uint32_t InitDisplay(VX5Display& display);
    // Creates the window and the graphics device (fullScreen unless windowed); raises the
    // display's errors.
    virtual void CreateDisplayWindow(VX5Display& display, int32_t width, int32_t height, int32_t x, int32_t y,
                                     bool fullScreen);
    virtual VX5ResourceManager* CreateResourceManager();
    virtual uint32_t InitResourceManager(VX5ResourceManager& manager, VX5App* application);
    virtual VX5ShaderManager* CreateShaderManager(VX5App* application);
    virtual uint32_t InitShaderManager(VX5ShaderManager& manager, VX5App* application);
    virtual VX5SoundManager* CreateSoundManager(VX5App* application);
    virtual void InitSoundManager(VX5SoundManager& manager, VX5App* application);
    virtual VX5EntityManager* CreateEntityManager();
    virtual uint32_t InitEntityManager(VX5EntityManager& manager, VX5App* application);
    virtual RMGame* CreateGame(RMApp* application);
    virtual uint32_t LoadGame(RMGame& game);
    virtual RMAITargetManager* CreateAITargetManager(RMApp* application);
    virtual uint32_t InitAITargetManager(RMAITargetManager& manager);
};
