// Tests of the world scene's buff icons and particle draw: how the icons face, fade and grow with
// the blend and the zoom, the 500-icon batch, and the one upload and one draw a pass.
#include "game/scene/RMEntityWorldScene.h"

#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMWorldSceneTestSupport.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMProcessWideObjects.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/3d/VX5TerrainLightEntry.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// One row of the test: the blend and zoom passed to ChooseBuffIconFrame, then the alpha,
// enlargement and scale expected back. The enlargement is read from the lengths of the frame's two
// axes, while the scale is a field of its own.
struct FrameCase
{
    const char* name;
    float blend;
    float zoom;
    float alpha;
    float enlargement;
    float scale;
};

class RMBuffIconFrameTest : public testing::TestWithParam<FrameCase>
{
};

TEST_P(RMBuffIconFrameTest, ShouldFadeTheIconsOutCloseUpAndEnlargeThemOnTheMap)
{
    const FrameCase& c = GetParam();
    // Heading (u, v) = (0.6, 0.8) looks along (0.8, 0, 0.6); R is across it.
    const RMEntityWorldScene::BuffIconFrame frame =
        RMEntityWorldScene::ChooseBuffIconFrame(VX5Vector(0.6f, 0.8f), c.blend, 1.0f, c.zoom);
    EXPECT_NEAR(c.alpha, frame.alpha, 1e-5f);
    // Right is (0.6, 0, -0.8), at right angles to the look direction (0.8, 0, 0.6): 0.8 x 0.6 -
    // 0.6 x 0.8 = 0. The enlargement multiplies both axes, so the icon keeps its proportions.
    EXPECT_NEAR(0.6f * c.enlargement, frame.right.x, 1e-5f);
    EXPECT_EQ(0.0f, frame.right.y);
    EXPECT_NEAR(-0.8f * c.enlargement, frame.right.z, 1e-5f);
    EXPECT_EQ(VX5Vector3D(0.0f, c.enlargement, 0.0f), frame.up);
    EXPECT_NEAR(c.scale, frame.scale, 1e-5f);
}

// Alpha does not run one way with the blend: 1 at 0, down to 0.2 at 0.2, 1 again at 0.5 and 0.6 at
// 0.9, where the icons are also five times as large. The zoom changes only the scale: 0.6 at 10, 1
// at 35 and 1.5 at 100.
INSTANTIATE_TEST_SUITE_P(Blends, RMBuffIconFrameTest,
                         testing::Values(FrameCase{"CloseUp", 0.0f, 35.0f, 1.0f, 1.0f, 1.0f},
                                         FrameCase{"Fading", 0.2f, 35.0f, 0.2f, 1.0f, 1.0f},
                                         FrameCase{"Between", 0.5f, 35.0f, 1.0f, 1.0f, 1.0f},
                                         FrameCase{"OnTheMap", 0.9f, 35.0f, 0.6f, 5.0f, 1.0f},
                                         FrameCase{"NearZoom", 0.0f, 10.0f, 1.0f, 1.0f, 0.6f},
                                         FrameCase{"FarZoom", 0.0f, 100.0f, 1.0f, 1.0f, 1.5f}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(RMBuffIconFrame, ShouldHideMapIconsWithTheMiniatures)
{
    // Blend and zoom are those of the OnTheMap row, which has alpha 0.6. The third argument is 0
    // here instead of 1 and takes the icons away.
    EXPECT_EQ(0.0f, RMEntityWorldScene::ChooseBuffIconFrame(VX5Vector(1.0f, 0.0f), 0.9f, 0.0f, 35.0f).alpha);
}

// A ready world scene on the headless display with buffs to queue.
class RMWorldSceneBuffsTest : public RMWorldSceneDisplayFixture
{
protected:
    void SetUp() override
    {
        PrepareWorldScene({});
        // A fatal failure inside PrepareWorldScene returns only from that function, so it has to
        // be asked for here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(App()->GetShaderManager()->RegisterBuiltInParams(App()));
        DefineType("RMWorldScene", "world");
        // The qualified name calls the base class's Prepare directly, without virtual dispatch.
        ASSERT_TRUE(Game().VX5Game::Prepare());
        Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
        VX5Camera& camera = *Game().GetCamera();
        camera.SetPosition(VX5Vector3D(100.0f, 40.0f, 100.0f));
        camera.LookAt(100.0f, 0.0f, 160.0f);
        camera.Update();
        m_buffType = std::make_unique<RMEntityBuffType>(App(), nullptr);
    }
    void TearDown() override { m_buffs.clear(); }

    RMEntityWorldScene& AddReadyScene()
    {
        auto* type = static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
        // Needs the "world" type that SetUp defines. The checks below are EXPECT because fatal
        // assertions cannot be used in a function that returns a value.
        auto* scene = new RMEntityWorldScene(type);
        EXPECT_EQ(1u, App()->GetRootWindow()->AddChild(scene, "world", 0.0f));
        EXPECT_TRUE(scene->CacheResources());
        return *scene;
    }
    // A shown buff (alpha 1) queued at the point with its slot and spacing.
    RMEntityBuff& Queue(RMEntityWorldScene& scene, const VX5Vector3D& at, float slot = 0.0f, float spacing = 1.0f,
                        bool shown = true)
    {
        // The request holds a plain pointer to the buff. Each buff is allocated on its own, so its
        // address stays valid when the vector grows.
        m_buffs.push_back(std::make_unique<RMEntityBuff>(m_buffType.get()));
        // A new buff starts at alpha 0 and one second of thinking brings it to 1. Without this
        // call it is queued but gets no icon.
        if (shown)
            m_buffs.back()->Think(1000.0f);
        scene.QueueBuffIcon({m_buffs.back().get(), at, slot, spacing});
        return *m_buffs.back();
    }
    PlatformGraphicsCallLog& CallLog() const
    {
        // The cast is unchecked and holds because this fixture runs on the headless device.
        return static_cast<PlatformHeadlessGraphicsDevice*>(App()->GetDisplay()->GetDevice())->GetCallLog();
    }
    std::vector<std::string> Calls(const char* prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& t : CallLog().GetTexts())
            if (t.rfind(prefix, 0) == 0)
                found.push_back(t);
        return found;
    }

    // Declared before the buffs and so destroyed after them, as they are made with a pointer to
    // this type.
    std::unique_ptr<RMEntityBuffType> m_buffType;
    std::vector<std::unique_ptr<RMEntityBuff>> m_buffs;
};

TEST_F(RMWorldSceneBuffsTest, ShouldPlaceEachIconBySlotAlongRAndSkipHiddenBuffs)
{
    RMEntityWorldScene& scene = AddReadyScene();
    Queue(scene, VX5Vector3D(10.0f, 2.0f, 20.0f), 1.0f, 2.0f);
    Queue(scene, VX5Vector3D(0.0f, 0.0f, 0.0f), 0.0f, 1.0f, false);
    Queue(scene, VX5Vector3D(10.0f, 2.0f, 20.0f), -1.0f, 2.0f);
    const RMEntityWorldScene::BuffIconFrame frame{VX5Vector3D(1.0f, 0.0f, 0.0f), VX5Vector3D(0.0f, 1.0f, 0.0f), 0.5f,
                                                  1.5f};
    // The hidden buff is queued between the two shown ones and leaves no gap: the second icon
    // starts at vertex 4, not 8.
    ASSERT_EQ(2u, scene.FillBuffIcons(frame)) << "the buff of alpha 0 has no icon";
    // Size h x s = 3: the centres 3 x 0.4 x k along R, the corners half the side (times the
    // buff's own size 0.4) about them.
    const float half = RMEntityBuff::DefaultSize * 0.5f * 3.0f;
    // Here half is 0.4 x 0.5 x 3 = 0.6, so the first corner is at 10 + 1.2 - 0.6 = 10.6 and 2 +
    // 0.6 = 2.6. Slot -1 puts the other icon's corner at 10 - 1.2 - 0.6 = 8.2.
    EXPECT_FLOAT_EQ(10.0f + 1.2f - half, g_quadVertexStaging[0].position[0]);
    EXPECT_FLOAT_EQ(2.0f + half, g_quadVertexStaging[0].position[1]);
    EXPECT_FLOAT_EQ(10.0f - 1.2f - half, g_quadVertexStaging[4].position[0]);
    EXPECT_EQ(VX5Colour(1.0f, 1.0f, 1.0f, 0.5f).ToARGB(), g_quadVertexStaging[0].word12);
}

TEST_F(RMWorldSceneBuffsTest, ShouldWriteAtMostFiveHundredIcons)
{
    RMEntityWorldScene& scene = AddReadyScene();
    for (int k = 0; k < 501; ++k)
        Queue(scene, VX5Vector3D(static_cast<float>(k), 0.0f, 0.0f));
    // 500 icons of four vertices fill 0 to 1999, so 2000 would be the first of the 501st. The
    // staging array is global and may hold earlier data, so this vertex is cleared first.
    g_quadVertexStaging[2000] = RMQuadVertex{};
    const RMEntityWorldScene::BuffIconFrame frame{VX5Vector3D(1.0f, 0.0f, 0.0f), VX5Vector3D(0.0f, 1.0f, 0.0f), 1.0f,
                                                  1.0f};
    EXPECT_EQ(500u, scene.FillBuffIcons(frame));
    EXPECT_EQ(0u, g_quadVertexStaging[2000].word12) << "the 501st icon is not written";
}

TEST_F(RMWorldSceneBuffsTest, ShouldUploadOnceAndDrawOncePerPassOrNothingWithoutIcons)
{
    RMEntityWorldScene& scene = AddReadyScene();
    VX5Shader* shader = scene.GetShader(46);
    ASSERT_NE(nullptr, shader);
    // Drops the calls made while the scene was set up, so that only those of DrawBuffs are seen.
    CallLog().Clear();
    scene.DrawBuffs();
    EXPECT_TRUE(CallLog().GetTexts().empty()) << "nothing set, locked or drawn without icons";

    Queue(scene, VX5Vector3D(100.0f, 1.0f, 150.0f));
    Queue(scene, VX5Vector3D(101.0f, 1.0f, 150.0f));
    Queue(scene, VX5Vector3D(102.0f, 1.0f, 150.0f));
    CallLog().Clear();
    scene.DrawBuffs();
    const std::vector<std::string> draws = Calls("DrawIndexedPrimitive");
    // Three icons share one draw in each shader pass; drawing them one by one would give three
    // times as many calls.
    ASSERT_EQ(shader->GetPassCount(), draws.size());
    // Only the end of the text is compared: 12 vertices for three icons of four, the index
    // buffer's base offset, and 6 triangles, two an icon. The length cut off is that of " 12 ",
    // the offset's digits and " 6".
    for (const std::string& draw : draws)
        EXPECT_EQ(" 12 " + std::to_string(scene.GetSpriteIndexBuffer()->GetBaseOffset()) + " 6",
                  draw.substr(draw.size() - std::string(" 12 ").size() -
                              std::to_string(scene.GetSpriteIndexBuffer()->GetBaseOffset()).size() - 2))
            << draw;
}
TEST_F(RMWorldSceneBuffsTest, ShouldLightTheParticlesWithTheTwoLightsTheOtherWayRound)
{
    RMEntityWorldScene& scene = AddReadyScene();
    VX5TerrainLightEntry entry;
    entry.diffuse = VX5Vector4{0.9f, 0.8f, 0.7f, 1.0f};
    entry.ambient = VX5Vector4{0.1f, 0.2f, 0.3f, 1.0f};
    // The same lighting is set for all seasons, so the result does not depend on which one is
    // current.
    for (uint32_t season = 0; season < VX5TerrainEngine::SeasonCount; ++season)
        Game().GetTerrainEngine()->SetLighting(season, entry);
    const VX5Vector3D diffuse = Game().GetTerrainEngine()->GetLightVector(VX5TerrainEngine::LightDiffuse);
    const VX5Vector3D ambient = Game().GetTerrainEngine()->GetLightVector(VX5TerrainEngine::LightAmbient);
    // If the two lights were equal, the exchange could not be seen.
    ASSERT_NE(diffuse, ambient);
    scene.DrawParticles(false);
    float* values = nullptr;
    ASSERT_TRUE(App()->GetShaderManager()->AccessVectorParam(VX5ShaderParamDiffuse, values));
    // The shader's diffuse parameter receives the engine's ambient light, and its ambient
    // parameter the diffuse one. The fourth component is 0, although the entry's colours have 1
    // there.
    EXPECT_EQ((std::vector<float>{ambient.x, ambient.y, ambient.z, 0.0f}), std::vector<float>(values, values + 4));
    ASSERT_TRUE(App()->GetShaderManager()->AccessVectorParam(VX5ShaderParamAmbient, values));
    EXPECT_EQ((std::vector<float>{diffuse.x, diffuse.y, diffuse.z, 0.0f}), std::vector<float>(values, values + 4));
}
} // namespace
