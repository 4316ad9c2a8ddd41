// Tests of the world scene's water on the headless device: the path regions with water listed in
// view, and the whole triangles of each that the water buffer takes.
#include "game/scene/RMEntityWorldScene.h"

#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMWaterRegionSupport.h"
#include "game/scene/RMWorldSceneTestSupport.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/GUI/VX5RootWindow.h"

#include <gtest/gtest.h>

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

    RMEntityWorldScene* m_scene = nullptr;
};

TEST_F(RMWorldSceneWaterTest, ShouldListTheWaterRegionsInViewAndTakeWholeTrianglesOnly)
{
    const RMPathRegion* whole = Water(150.0f, 98.0f, 6);
    // Seven records: the stray seventh is left out, so the next region's triangles stay whole.
    const RMPathRegion* stray = Water(160.0f, 98.0f, 7);
    // Far from the view: not listed, not drawn.
    Water(1800.0f, 1800.0f, 3);
    m_scene->MakeVisibleLists(0.0f);
    EXPECT_EQ(2u, m_scene->GetPathRegionsInView().size());
    EXPECT_EQ(6u, RMEntityWorldScene::WaterVertexCount(*whole));
    EXPECT_EQ(6u, RMEntityWorldScene::WaterVertexCount(*stray));
}
} // namespace
