// Tests of the world scene's water on the headless device: the water of the path regions listed in
// view, nearest the camera's focus first within the water buffer, whole triangles only.
#include "game/scene/RMEntityWorldScene.h"

#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMWaterRegionSupport.h"
#include "game/scene/RMWorldSceneTestSupport.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The world scene with its resources on the headless display, the camera 40 up over (100, 100)
// looking ahead along the map's u, and water regions ahead of it.
class RMWorldSceneWaterTest : public RMWorldSceneDisplayFixture
{
protected:
    void SetUp() override
    {
        PrepareWorldScene({});
        if (HasFatalFailure())
            return;
        PrepareGameAhead();
        auto* type = static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
        m_scene = new RMEntityWorldScene(type);
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(m_scene, "world", 0.0f));
        ASSERT_TRUE(m_scene->CacheResources());
    }
    // A water region over the square of side 4 whose corner is (u, v), with that many vertices.
    RMPathRegion* Water(float u, float v, size_t vertices)
    {
        std::vector<RMWaterVertex> water(vertices, RMWaterVertex{v, 0.0f, u, 0xFF2060C0});
        return Game().AddPathRegion(RMMakeWaterRegion(static_cast<uint32_t>(Game().GetPathRegions().size() + 1), u, v,
                                                      u + 4.0f, v + 4.0f, water));
    }
    // The triangle counts of the draws since the log was cleared.
    std::vector<std::string> DrawWater() const
    {
        PlatformGraphicsCallLog& log =
            static_cast<PlatformHeadlessGraphicsDevice*>(App()->GetDisplay()->GetDevice())->GetCallLog();
        log.Clear();
        m_scene->DrawWater();
        std::vector<std::string> draws;
        for (const PlatformGraphicsCallRecord& record : log.GetRecords())
            if (record.call == PlatformGraphicsCall::DrawPrimitive)
                draws.push_back(record.text);
        return draws;
    }

    RMEntityWorldScene* m_scene = nullptr;
};

TEST_F(RMWorldSceneWaterTest, ShouldDrawTheWholeTrianglesOfTheRegionsInViewInOneDraw)
{
    Water(150.0f, 98.0f, 6);
    // Seven records: the stray seventh is left out, so the next region's triangles stay whole.
    Water(160.0f, 98.0f, 7);
    // Behind the camera: not in view, not drawn.
    Water(20.0f, 98.0f, 3);
    m_scene->MakeVisibleLists(0.0f);
    ASSERT_EQ(2u, m_scene->GetPathRegionsInView().size());
    const std::vector<std::string> draws = DrawWater();
    ASSERT_EQ(1u, draws.size());
    EXPECT_TRUE(draws[0].ends_with(" 0 4")) << "four triangles from the first vertex: " << draws[0];
}

TEST_F(RMWorldSceneWaterTest, ShouldLetANearerRegionTakeTheBudgetOfTheFarthest)
{
    // 19,998 vertices fill the buffer but for two: a region of three nearer the view's centre
    // (about u = 160) then takes the farthest one's place.
    Water(170.0f, 98.0f, 9999);
    Water(180.0f, 98.0f, 9999);
    Water(140.0f, 98.0f, 3);
    m_scene->MakeVisibleLists(0.0f);
    ASSERT_EQ(3u, m_scene->GetPathRegionsInView().size());
    const std::vector<std::string> draws = DrawWater();
    ASSERT_EQ(1u, draws.size());
    EXPECT_TRUE(draws[0].ends_with(" 0 3334")) << "the 10,002 vertices of two regions: " << draws[0];
}
} // namespace
