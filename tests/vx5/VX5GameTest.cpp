// Tests of VX5Game: the camera that preparing creates and the base's frame steps.
#include "vx5/VX5Game.h"

#include "vx5/3d/VX5Camera.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"

#include <gtest/gtest.h>

namespace
{
// The base never destroys its camera; a game does.
class CameraOwningGame : public VX5Game
{
public:
    using VX5Game::VX5Game;
    ~CameraOwningGame() override { delete GetCamera(); }
};
} // namespace

TEST(VX5Game, ShouldStartWithoutACamera)
{
    VX5App application;
    const CameraOwningGame game(&application);
    EXPECT_EQ(&application, game.GetApplication());
    EXPECT_EQ(nullptr, game.GetCamera());
}

TEST(VX5Game, ShouldPrepareACameraWithTheRootWindowsAspectRatio)
{
    VX5App application;
    application.SetDisplay(new VX5Display(&application));
    application.Init();
    application.GetRootWindow()->SetSize(1.333f, 1.0f);
    CameraOwningGame game(&application);
    EXPECT_TRUE(game.Prepare());
    const VX5Camera* camera = game.GetCamera();
    ASSERT_NE(nullptr, camera);
    // The projection is rebuilt from the new aspect ratio.
    EXPECT_FLOAT_EQ(camera->GetProjectionMatrix().m[1][1] / 1.333f, camera->GetProjectionMatrix().m[0][0]);
    EXPECT_FLOAT_EQ(1.333f, camera->GetAspectRatio());
    EXPECT_FLOAT_EQ(0.7853982f, camera->GetFieldOfView());
    EXPECT_FLOAT_EQ(0.0f, camera->GetPosition().x);
    EXPECT_FLOAT_EQ(1.0f, camera->GetUp().y);
}

TEST(VX5Game, ShouldNotPrepareBeforeTheApplicationHasARootWindow)
{
    VX5App application;
    CameraOwningGame game(&application);
    EXPECT_FALSE(game.Prepare());
    EXPECT_EQ(nullptr, game.GetCamera());
    CameraOwningGame orphan(nullptr);
    EXPECT_FALSE(orphan.Prepare());
}

TEST(VX5Game, ShouldDoNothingInTheFrameAndHaveNoSceneInTheBase)
{
    VX5App application;
    CameraOwningGame game(&application);
    EXPECT_TRUE(game.Think(16.0f));
    EXPECT_TRUE(game.PostDrawThink(16.0f));
    EXPECT_EQ(nullptr, game.GetMainScene());
}

TEST(VX5Camera, ShouldStartAtTheOriginLookingWithTheDefaultFieldOfView)
{
    const VX5Camera camera;
    EXPECT_FLOAT_EQ(1.0f, camera.GetAspectRatio());
    EXPECT_FLOAT_EQ(VX5Camera::DefaultFieldOfView, camera.GetFieldOfView());
    EXPECT_FLOAT_EQ(0.0f, camera.GetUp().x);
    EXPECT_FLOAT_EQ(1.0f, camera.GetUp().y);
    EXPECT_FLOAT_EQ(0.0f, camera.GetUp().z);
}
