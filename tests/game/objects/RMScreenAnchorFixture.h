// RMScreenAnchorFixture: a game on a headless display with its game scene and a camera looking down along the map's first axis, for the tests of the points where the HUD anchors its boxes beside objects.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "support/HeadlessApplication.h"

#include <gtest/gtest.h>

#include <memory>

/*
 The game scene is not in the window tree, so its coordinates are view units; the camera stands
 50 up at map (100, 100) and looks along u (the world's z) down at the ground 100 ahead.
*/
class RMScreenAnchorFixture : public RMLoadingFixture
{
protected:
    void SetUp() override
    {
        AttachHeadlessRendering(*App(), 64, 48);
        ASSERT_EQ(1u, App()->VX5App::Init());
        ASSERT_TRUE(Game().VX5Game::Prepare());
        m_scene = std::make_unique<RMEntityGameScene>(App());
        RMBrigadeSceneParts::PlaceCamera(Camera(), VX5Vector3D(100.0f, 50.0f, 100.0f),
                                         VX5Vector3D(100.0f, 0.0f, 200.0f));
    }
    void TearDown() override { m_scene.reset(); }
    VX5Camera& Camera() const { return *Game().GetCamera(); }

    // The world point projected by the camera, mirrored behind it (depth above 1.02).
    VX5Vector3D Project(const VX5Vector3D& world) const
    {
        VX5Vector3D p = VX5Matrix::TransformCoord(
            world, VX5Matrix::Multiply(Camera().GetViewMatrix(), Camera().GetProjectionMatrix()));
        if (p.z > 1.02f)
            p = VX5Vector3D(-p.x, -p.y, p.z);
        return p;
    }

    static inline const VX5Vector BoxSize{0.2f, 0.1f};
    std::unique_ptr<RMEntityGameScene> m_scene;
};
