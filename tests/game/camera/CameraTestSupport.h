// CameraTestSupport: a running game with a render camera, a terrain, a world scene and a zoom path, for the
// camera's tests.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/camera/CameraLogic.h"
#include "game/camera/CameraLogicActions.h"
#include "game/scene/RMEntityWorldScene.h"
#include "support/TerrainTestMap.h"
#include "vx5/2d/VX5PathData.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5FourCC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The zoom path of a test: a straight rise, so that (d, h) at arc length s is s·(0.6, 0.8) from
// (0, 1); the camera then always looks down at atan(4/3).
inline std::unique_ptr<VX5PathSegment> StraightZoomPath(float length = 2000.0f)
{
    std::unique_ptr<VX5PathSegment> head;
    const std::string text =
        "M 0 1 L " + std::to_string(0.6f * length) + " " + std::to_string(1.0f + 0.8f * length);
    VX5ParsePathData(text, &VX5AppendPathData, &head);
    return head;
}

/*
 The screen is 64 x 48 pixels; the terrain 2 x 2 patches of 4 x 4 cells 10 apart (80 x 80 map
 units, heights from the options' function, flat at 0 unless a test asks for more). The world
 scene is the root window's focused child and the camera is bound to it, with the straight zoom
 path and no actions.
*/
class CameraFixture : public RMLoadingFixture
{
protected:
    explicit CameraFixture(TerrainTestMap::Options options = FlatTerrain())
    {
        AttachHeadlessDisplay(*App(), 64, 48);
        App()->VX5App::Init();
        Game().VX5Game::Prepare();
        auto engine = std::make_unique<VX5TerrainEngine>();
        m_map = std::make_unique<TerrainTestMap>(App(), *engine, options);
        Game().SetTerrainEngine(std::move(engine));
        VX5EntityManager* entities = App()->GetEntityManager();
        const VX5EntitySpec* spec = entities->DefineType({.className = "RMWorldScene", .typeName = "world"});
        m_scene = dynamic_cast<RMEntityWorldScene*>(
            entities->CreateFromType(entities->FindType(*spec, VX5FourCC("UNKN"))));
        App()->GetRootWindow()->AddChild(m_scene, "world", 0.0f);
        App()->GetRootWindow()->SetFocusedChild(m_scene);
        Camera().BindInput(m_scene);
        Camera().SetZoomPath(StraightZoomPath());
    }
    ~CameraFixture() override { Camera().DeleteAllActions(); }

    static TerrainTestMap::Options FlatTerrain()
    {
        TerrainTestMap::Options options;
        options.height = [](uint32_t, uint32_t) { return 0; };
        return options;
    }

    CameraLogic& Camera() const { return Game().GetStrategyCamera(); }
    VX5Camera& RenderCamera() const { return *Game().GetCamera(); }
    VX5TerrainEngine& Terrain() const { return *Game().GetTerrainEngine(); }
    template <class A> A* ActionIn(uint32_t slot) const { return dynamic_cast<A*>(Camera().GetAction(slot)); }

    std::unique_ptr<TerrainTestMap> m_map;
    RMEntityWorldScene* m_scene = nullptr;
};
