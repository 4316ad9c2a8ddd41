// RMGame: the loading queue of a game start and the choice of its scenario.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/frontend/RMEntityLoadingSceneType.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/units/RMPathFinder.h"
#include "game/world/ComposerLoadItem.h"
#include "game/world/EntityLoadItem.h"
#include "game/world/GlobalsLoadItem.h"
#include "game/world/MapLoadItem.h"
#include "game/world/OggConvertLoadItem.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/ScenarioLoadItem.h"
#include "game/world/SoundDesignerLoadItem.h"
#include "game/world/SoundGroupLoadItem.h"
#include "game/world/TextureLoadItem.h"
#include "game/world/UnitModeLoadItem.h"
#include "game/world/VectorMapLoadItem.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5FileSystem.h"

#include <filesystem>
#include <functional>
#include <typeinfo>
#include <system_error>

namespace
{
// The loose files of the program folder, whose campaign files the scenario choice tests.
constexpr uint32_t LooseFiles = VX5FourCC("DFLT");

// Whether a campaign file (or a scenario's own map) is among the loose files.
std::function<bool(const std::wstring&)> CampaignExists(VX5FileManager* files)
{
    // The returned function keeps the bare file system pointer and must not outlive it. Without a
    // file manager or a loose file system it answers false for any path.
    VX5FileSystem* loose = files != nullptr ? files->GetFileSystem(LooseFiles) : nullptr;
    return [loose](const std::wstring& path) { return loose != nullptr && loose->Exists(path); };
}

const VX5EntitySpec LoadingSceneSpec{.className = "RMLoadingScene", .typeName = "RMLoadingScene"};
constexpr const char* GameSceneName = "RMGameScene";
} // namespace

void RMGame::SetPathFinder(std::unique_ptr<RMPathFinder> finder)
{
    m_pathFinder = std::move(finder);
}

// Returns 1 when the game is ready to show its loading scene and 0 when preparation or that scene
// failed. The order matters: the scene is created from entity types, so their files are loaded
// before CreateLoadingScene.
uint32_t RMGame::Load()
{
    if (!VX5Game::Prepare())
        return 0;
    m_pathFinder = std::make_unique<RMPathFinder>(m_app);
    g_scriptCommandGame = this;
    if (VX5EntityManager* entities = m_app->GetEntityManager())
    {
        // These two files are read at once, ahead of the "*.xnt" item queued below, because the
        // loading scene has to exist before its queue can run.
        entities->LoadEntityFile(
            VX5FileReference(L"resources\\entities\\gui\\scenes\\loading scene.xnt"));
        entities->LoadEntityFile(
            VX5FileReference(L"resources\\entities\\gui\\gui elements\\cursor.xnt"));
    }
    LoadGroundCover();
    m_tips.Load();
    InstallBrigadeBins();
    if (!CreateLoadingScene())
        return 0;
    // The callback is global and holds the bare game pointer, so it must not be called once this
    // game is gone.
    g_pageLinkCallback = [this](const VX5XMLTree& anchor) { AnchorCallback(anchor); };
    m_secondsSinceAutosave = 0.0;
    return 1;
}

bool RMGame::CreateLoadingScene()
{
    VX5EntityManager* entities = m_app->GetEntityManager();
    VX5RootWindow* root = m_app->GetRootWindow();
    if (entities == nullptr || root == nullptr)
        return false;
    VX5EntityBase* made = entities->AddEntityFromSpec(LoadingSceneSpec, RMEntityLoadingSceneType::ClassId);
    auto* scene = dynamic_cast<RMEntityLoadingScene*>(made);
    // A null result covers both no entity and one of another class. Nothing owns the entity yet,
    // so it is deleted here; deleting null does nothing.
    if (scene == nullptr)
    {
        delete made;
        return false;
    }
    scene->SetNextScene(GameSceneName, GameSceneName);
    scene->AddItem(std::make_unique<OggConvertLoadItem>(m_app, "*.ogg"));
    scene->AddItem(std::make_unique<SoundDesignerLoadItem>(m_app));
    scene->AddItem(std::make_unique<SoundGroupLoadItem>(m_app));
    scene->AddItem(std::make_unique<ComposerLoadItem>(m_app));
    scene->AddItem(std::make_unique<EntityLoadItem>(m_app, L"*.xnt"));
    scene->AddItem(std::make_unique<EntityLoadItem>(m_app, L"*.ent"));
    scene->AddItem(std::make_unique<GlobalsLoadItem>(m_app));
    scene->AddItem(std::make_unique<VectorMapLoadItem>(m_app));

    // A scenario of its own map (the tutorial's) is played on that map.
    VX5FileManager* files = m_app->GetFileManager();
    // The path is chosen once and given to both the map item and the scenario item, so the two
    // cannot disagree. The map is queued ahead of the scenario played on it.
    const std::wstring scenarioPath = ChooseScenarioPath(
        m_app->GetCommandLine(), CampaignExists(files), files != nullptr ? files->GetSavedGamesFolder() : std::wstring());
    scene->AddItem(std::make_unique<MapLoadItem>(
        m_app, VX5ToNarrow(MapLoadItem::ForScenario(scenarioPath, CampaignExists(files)))));
    scene->AddItem(std::make_unique<ScenarioLoadItem>(m_app, scenarioPath));
    scene->AddItem(std::make_unique<TextureLoadItem>(m_app));
    scene->AddItem(std::make_unique<UnitModeLoadItem>(m_app));

    // The scene is one unit high and as wide as the window's aspect ratio: 1600 by 900 gives about
    // 1.78 by 1. The test keeps a window of no height from causing a division by zero.
    if (root->GetHeight() > 0.0f)
        scene->SetSize(root->GetWidth() / root->GetHeight(), 1.0f);
    // The root owns the scene from here on; a scene whose set-up failed leaves it again.
    uint32_t setUp = 0;
    try
    {
        setUp = root->AddChild(scene, std::string(), 0.0f);
    }
    catch (...)
    {
        root->DestroyChild(scene);
        throw;
    }
    // Any result but 1 counts as failure. The scene is removed through the root, as in the handler
    // above, and not deleted directly, since the root may already hold it.
    if (setUp != 1)
    {
        root->DestroyChild(scene);
        return false;
    }
    return true;
}

RMEntityLoadingScene* RMGame::GetLoadingScene() const
{
    // The search is by the scene's own class, which is what the static cast relies on; a null
    // result passes through it unchanged.
    VX5RootWindow* root = m_app != nullptr ? m_app->GetRootWindow() : nullptr;
    return root != nullptr
               ? static_cast<RMEntityLoadingScene*>(root->FindChildOfClass(typeid(RMEntityLoadingScene), false))
               : nullptr;
}

std::wstring RMGame::ChooseCampaignPath() const
{
    // With no arguments and no saves folder, the last two steps of ChooseScenarioPath drop out and
    // the campaign files alone decide.
    return ChooseScenarioPath({}, CampaignExists(m_app != nullptr ? m_app->GetFileManager() : nullptr), std::wstring());
}

std::wstring RMGame::ChooseScenarioPath(const std::vector<std::wstring>& arguments,
                                        const std::function<bool(const std::wstring&)>& campaignExists,
                                        const std::wstring& savedGamesFolder)
{
    // The fallback is returned without a test for its existence; the candidates below replace it
    // in order, the first one found winning.
    std::wstring path = L"resources\\campaign.xml";
    for (const wchar_t* candidate : {L"resources/campaign.fi.gz", L"resources\\campaign.fi", L"resources\\campaign.xml.gz"})
        if (campaignExists && campaignExists(candidate))
        {
            path = candidate;
            break;
        }
    // A single argument is not taken as a scenario; from two on, the last one overrides the
    // campaign file found above, whether or not it exists.
    if (arguments.size() > 1)
        path = arguments.back();
    // A saved game only by a name that the saves themselves accept.
    if (!savedGamesFolder.empty() && IsValidSaveName(path))
    {
        // With the folder "saves" and the argument "autumn", this tests saves/autumn plus the save
        // extension. If that is a regular file it becomes the path; otherwise "autumn" itself is
        // returned.
        const std::filesystem::path saved =
            std::filesystem::path(VX5ToNarrow(savedGamesFolder)) / (VX5ToNarrow(path) + SavedGameExtension);
        // With an error code, a missing or unreadable file makes the test false instead of raising
        // an exception.
        std::error_code error;
        if (std::filesystem::is_regular_file(saved, error))
            path = VX5ToWide(saved.string());
    }
    return path;
}
