// BenchWorldScene: the application the world scene's benchmarks share: a headless screen, the root window,
// the shared pools, the scene's shaders and a game with a terrain engine, holding a ready world scene.
#pragma once

#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMGame.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5ResourceManager.h"

#include <functional>
#include <memory>
#include <string>

// The benchmarks' usual screen: the headless device at 640 x 480 with the resource and shader managers.
inline void AttachBenchHeadlessScreen(VX5App& application)
{
    AttachHeadlessRendering(application, 640, 480);
}

struct WorldApplication;

// How a benchmark's world application is made: its screen (a display with its device and the resource
// and shader managers) and what is done before the scene is added, which reads its shaders, planes and
// camera file as it is added.
struct WorldApplicationSetup
{
    std::function<void(VX5App&)> attachScreen = AttachBenchHeadlessScreen;
    std::function<void(WorldApplication&)> beforeScene = [](WorldApplication&) {};
};

// An application with a headless screen (or the setup's), the root window, the shared pools, the scene's
// shaders and a game with a terrain engine, holding a ready world scene.
struct WorldApplication
{
    explicit WorldApplication(const WorldApplicationSetup& setup = {}) : application(std::make_unique<RMApp>(nullptr))
    {
        RMSetUpLoadingApplication(*application, folder.Path());
        for (const char* name : ShaderSlot::ChooseFiles(application->GetSettings()))
            if (name != nullptr)
                folder.Write(std::string("resources/shaders/") + name,
                             "<shader><method><pass><culling>none</culling></pass></method></shader>");
        RMSettings& settings = application->GetSettings();
        settings.shadowMapSize = 64;
        settings.waterEffectsMapSize = 64;
        auto* game = new RMGame(application.get());
        application->SetGame(game);
        game->SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
        setup.attachScreen(*application);
        application->VX5App::Init();
        application->RegisterShaderParams();
        application->GetResourceManager()->CreateSharedVB(256 * 1024);
        application->GetResourceManager()->CreateSharedIB(64 * 1024);
        setup.beforeScene(*this);
        application->GetEntityManager()->DefineType({.className = "RMWorldScene", .typeName = "world"});
        scene = dynamic_cast<RMEntityWorldScene*>(application->GetEntityManager()->AddEntity(
            {.className = "RMWorldScene", .typeName = "world"}, RMEntityWorldScene::ClassId));
        application->GetRootWindow()->AddChild(scene, "world", 0.0f);
    }

    // One frame of the scene: its think, the render objects, the render-to-texture passes and the
    // screen pass.
    void Frame() const
    {
        scene->ClearRenderLists();
        scene->Think(16.0f);
        scene->GetRenderObjects();
        scene->DrawTextures();
        scene->DrawScreen();
    }

    TempFolder folder;
    std::unique_ptr<RMApp> application;
    RMEntityWorldScene* scene = nullptr;
};
