// RMWorldSceneTestSupport: the headless display, shared pools, render targets and shaders that a world scene needs, for the tests of the world scene and of the scenes built on it.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/app/RMSettings.h"
#include "game/scene/RMVectorMap.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Profiler.h"
#include "support/ImageFiles.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The loading fixture's application with a world scene's surroundings made ready.
class RMWorldSceneDisplayFixture : public RMLoadingFixture
{
protected:
    // A 64 x 48 headless display with the engine started and the shader parameters registered,
    // the shared vertex and index pools, small render targets, and every shader file the default
    // settings choose for the scene's slots, plus the extra ones, written as one flat pass each.
    // The caller stops on a fatal failure (HasFatalFailure).
    void PrepareWorldScene(std::vector<std::string> extraShaders)
    {
        AttachHeadlessRendering(*App(), 64, 48);
        ASSERT_EQ(1u, App()->VX5App::Init());
        App()->RegisterShaderParams();
        VX5ResourceManager& resources = *App()->GetResourceManager();
        resources.CreateSharedVB(256 * 1024);
        resources.CreateSharedIB(64 * 1024);
        for (const char* name : ShaderSlot::ChooseFiles(RMSettings()))
            if (name != nullptr)
                extraShaders.emplace_back(name);
        for (const std::string& name : extraShaders)
            m_folder.Write("resources/shaders/" + name,
                           "<shader><method><pass><culling>none</culling></pass></method></shader>");
        // Small targets keep the device's memory small.
        RMSettings& settings = App()->GetSettings();
        settings.shadowMapSize = 64;
        settings.waterEffectsMapSize = 64;
    }
    // The world scene's type, the game prepared with an empty terrain engine, and its render
    // camera 40 up over map (100, 100) looking ahead along z at the ground (aspect 4:3, near 1).
    void PrepareGameAhead()
    {
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
        VX5Camera& camera = *Game().GetCamera();
        camera.SetAspectRatio(4.0f / 3.0f);
        camera.SetNearDistance(1.0f);
        camera.SetPosition(VX5Vector3D(100.0f, 40.0f, 100.0f));
        camera.LookAt(100.0f, 0.0f, 160.0f);
        camera.Update();
    }
    // The game's vector map with its render resources made (its shaders one flat pass each, its
    // sprites a white square); answers its fog overlay.
    VX5TextureResource* MakeVectorMapFogOverlay()
    {
        for (const char* file : {"maptext.shd", "mapspritesmonofog.shd", "mapobjectsclr.shd", "mapspritesclr.shd",
                                 "mapcontrolmesh.shd"})
            m_folder.Write(std::string("resources/shaders/") + file,
                           "<shader><method><pass><culling>none</culling></pass></method></shader>");
        const ImageBytes sprites = MakeTGAFile(MakeSolidTexels(2, 2, 255, 255, 255, 255));
        m_folder.Write("resources/images/map/mapsprites.tga", std::string(sprites.begin(), sprites.end()));
        Game().GetVectorMap()->CreateRenderResources();
        return Game().GetVectorMap()->GetFogOverlay();
    }
};

// Runs work as one profiled frame and answers the recorded frame that holds sections, or null when
// none does. The profiler is off again afterwards; the answer stays valid until it records again.
template <class Work> const VX5ProfilerSection* RMProfileOneFrame(Work work)
{
    VX5Profiler& profiler = VX5Profiler::Instance();
    profiler.SetEnabled(true);
    profiler.NextFrame();
    work();
    profiler.NextFrame();
    profiler.SetEnabled(false);
    profiler.NextFrame();
    const VX5ProfilerSection* frame = nullptr;
    for (const VX5ProfilerSection& section : profiler.GetRoot().children)
        if (!section.children.empty())
            frame = &section;
    return frame;
}
