// RMStartupFixture: a copy of the sample game folder with its own user folders, for start-up tests.
#pragma once

#include "game/RMScopedProcessWideTables.h"
#include "game/app/RMAppFactory.h"
#include "platform/PlatformMessageBox.h"

#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The steps of start-up as a factory sees them, each recorded by name; one step may be told to
// fail (a Create step answers null, a start step 0). The display's window and the hardware
// detection are always the headless ones.
class RMRecordingFactory : public RMAppFactory
{
public:
    std::vector<std::string> steps;
    std::string failing;

    VX5FileManager* CreateFileManager(const VX5AppIdentity* identity) override;
    bool InitFileManager(VX5FileManager& manager) override;
    VX5FileSystem* CreateLooseFileSystem() override;
    void LoadLanguageTables() override;
    VX5FileSystem* CreateArchiveSystem(VX5FileSystem& looseFiles, const std::wstring& path) override;
    VX5ExpressionManager* CreateExpressionManager() override;
    uint32_t InitExpressionManager(VX5ExpressionManager& manager, VX5App* application) override;
    RMSettings::LoadResult ReadSettings(RMSettings& settings, VX5FileManager& files) override;
    std::unique_ptr<PlatformGraphicsSystem> CreateGraphicsHardware() override;
    void DetectSettings(RMSettings& settings, const VX5ExpressionManager& expressions,
                        const PlatformGraphicsSystem& hardware) override;
    uint32_t VerifySettings(RMSettings& settings, const PlatformGraphicsSystem& hardware) override;
    VX5Display* CreateDisplay(VX5App* application) override;
    uint32_t InitDisplay(VX5Display& display) override;
    void CreateDisplayWindow(VX5Display& display, int32_t width, int32_t height, int32_t x, int32_t y,
                             bool fullScreen) override;
    VX5ResourceManager* CreateResourceManager() override;
    uint32_t InitResourceManager(VX5ResourceManager& manager, VX5App* application) override;
    VX5ShaderManager* CreateShaderManager(VX5App* application) override;
    uint32_t InitShaderManager(VX5ShaderManager& manager, VX5App* application) override;
    VX5SoundManager* CreateSoundManager(VX5App* application) override;
    void InitSoundManager(VX5SoundManager& manager, VX5App* application) override;
    VX5EntityManager* CreateEntityManager() override;
    uint32_t InitEntityManager(VX5EntityManager& manager, VX5App* application) override;
    RMGame* CreateGame(RMApp* application) override;
    uint32_t LoadGame(RMGame& game) override;
    RMAITargetManager* CreateAITargetManager(RMApp* application) override;
    uint32_t InitAITargetManager(RMAITargetManager& manager) override;

private:
    // Records the step; true when it is the one to fail.
    bool Fails(const std::string& step);
};

// A game folder copied from the sample game into a temporary folder, which is the current folder
// for the test; the user's settings, data and cache folders lie beside it, the language tables
// start empty and are put back afterwards, as are the game's process-wide tables (set aside first, so that they
// outlive every game a test starts), and a game that is started runs two frames.
class RMStartupFixture : public testing::Test
{
protected:
    RMStartupFixture();

    std::filesystem::path GameFolder() const { return m_temp.Path() / "game"; }
    // The per-user folders the program uses (maker, then product).
    std::filesystem::path SettingsFolder() const;
    std::filesystem::path CommonFolder() const;
    std::filesystem::path SettingsFile() const { return SettingsFolder() / "Settings.xml"; }
    // Writes a settings file with these elements inside its root.
    void WriteSettings(const std::string& elements) const;
    // Writes a file below the game folder copy.
    void WriteGameFile(const std::string& relative, const std::string& bytes) const;

    RMScopedProcessWideTables m_processWideTables;
    TempFolder m_temp;
    ScopedEnvironment m_environment;
    ScopedLanguageTables m_languageTables;
    std::unique_ptr<ScopedCurrentFolder> m_currentFolder;
};

// Keeps every box it is asked to show and answers its default button.
class RMRecordingMessageBoxes
{
public:
    std::vector<PlatformMessageBoxRequest> shown;
    // A service that records into this object, for RMProgramServices.
    std::unique_ptr<PlatformMessageBox> MakeService();
};
