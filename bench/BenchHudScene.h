// BenchHudScene: the game's application on a headless screen over the sample game's files and shaders, with a game and a game scene made by code holding its "Items" window, for the HUD's benchmarks.
#pragma once

#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "support/HeadlessApplication.h"
#include "support/TestPaths.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5ArchiveSystem.h"

#include <cstdint>
#include <memory>
#include <string>

// A brigade of the type given, as the game makes one, doing nothing of its own.
class BenchIdleBrigade : public RMBrigade
{
public:
    BenchIdleBrigade(RMApp* application, RMBrigadeType* type) : RMWorldObject(application), RMBrigade(type) {}
};

/*
 The application reads the sample game's loose files and its shader archive, draws on a headless
 screen of the given size with the game's shader parameters and owns the game; the scene, of the
 given width and 1.0 high, has an empty "Items" window. What the engine writes to the debugger
 output is kept from the figures. The scene goes before the application.
*/
struct BenchHudScene
{
    BenchHudScene(float sceneWidth, int32_t pixelWidth, int32_t pixelHeight)
        : application(std::make_unique<RMApp>(nullptr)), game(new RMGame(application.get()))
    {
        PlatformSetDebugSink([](const std::string&) {});
        RMSetUpLoadingApplication(*application, SampleGameDir());
        VX5FileManager& files = *application->GetFileManager();
        files.Mount(new VX5ArchiveSystem(files.GetFileSystem(VX5FourCC("DFLT")), L"", "resources\\shaders.vxa"),
                    VX5FourCC("SHDR"));
        AttachHeadlessRendering(*application, pixelWidth, pixelHeight);
        application->VX5App::Init();
        application->RegisterShaderParams();
        application->SetGame(game);
        scene = std::make_unique<RMEntityGameScene>(application.get());
        scene->SetSize(sceneWidth, 1.0f);
        items = new VX5EntityGUIWindow(application.get());
        scene->AddChild(items, "Items", 0.0f);
    }

    std::unique_ptr<RMApp> application;
    RMGame* game;
    std::unique_ptr<RMEntityGameScene> scene;
    VX5EntityGUIWindow* items = nullptr;
};
