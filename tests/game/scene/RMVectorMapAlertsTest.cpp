// Tests of the strategic map's alert markers: the game scene's enemy, supply and combat alerts in
// that order, each on its tile and in its colour, sized by the zoom, skipping destroyed objects.
#include "game/hud/RMAlertManager.h"
#include "game/hud/RMGameSceneCommandsFixture.h"
#include "game/scene/RMObjectLayer.h"
#include "game/scene/RMVectorMap.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// An "alerts" layer of the game's map over the code-made game scene, the alerted brigades on the
// one world patch (0, 0), of one map region.
class RMVectorMapAlertsTest : public RMGameSceneCommandsFixture
{
protected:
    RMVectorMapAlertsTest()
    {
        RMWorldPatch* patch = Game().AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, 0, 0));
        m_region.id = 1;
        patch->SetMapRegion(&m_region);
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
            App(), "<quendral:maplayer quendral:objecttype=\"alerts\" quendral:maxviewdist=\"5000\"/>");
        // The text is read as the children of a node.
        node->Rewind();
        EXPECT_NE(0u, node->NextChildNoCase("quendral:maplayer"));
        m_layer = std::make_unique<RMObjectLayer>(*Game().GetVectorMap(), *node->CurrentChild());
    }
    ~RMVectorMapAlertsTest() override
    {
        m_layer.reset();
        m_scene->GetAlertManager().Reset();
    }
    RMRecordingBrigade& Alerted(uint32_t kind, uint32_t id, const VX5Vector& place)
    {
        RMRecordingBrigade& brigade = Brigade("alerted", 0);
        brigade.CheckIDConflict(id);
        brigade.centre = place;
        brigade.fogHidden = 0;
        m_scene->GetAlertManager().TrackObject(kind, brigade.GetGameListLink());
        return brigade;
    }
    // Marker k's first corner (map x, map y), its texture rectangle and colour.
    struct Marker
    {
        float x;
        float y;
        float s1;
        float t1;
        float s2;
        float t2;
        uint32_t colour;
    };
    Marker MarkerAt(uint32_t k) const
    {
        const auto& scratch = Game().GetVectorMap()->GetMarkerScratch();
        const RMVectorMap::MarkerVertex& first = scratch[k * 6];
        const RMVectorMap::MarkerVertex& fourth = scratch[k * 6 + 4];
        return {first.z, first.x, first.u, first.v, fourth.u, fourth.v, first.colour};
    }

    RMMapRegion m_region;
    std::unique_ptr<RMObjectLayer> m_layer;
};

TEST_F(RMVectorMapAlertsTest, ShouldMarkEnemySupplyThenCombatAlertsOnTheirTilesInTheirColours)
{
    Alerted(RMAlertManager::CombatLight, 7, VX5Vector(3.0f, 4.0f));
    Alerted(RMAlertManager::SupplyLight, 9, VX5Vector(5.0f, 6.0f));
    Alerted(RMAlertManager::EnemyLight, 11, VX5Vector(7.0f, 8.0f));
    Game().GetStrategyCamera().SetZoom(200.0f);
    m_layer->Render();
    ASSERT_EQ(3u, m_layer->GetMarkerCount());
    constexpr float tile = 1.0f / 32.0f;
    constexpr float inset = 1.0f / 256.0f;
    struct Expected
    {
        float x;
        float y;
        float column;
        float row;
        uint32_t colour;
    };
    // At zoom 200 a marker is 5 units square; the column is 8 + id mod 3.
    const Expected expected[] = {{7.0f, 8.0f, 10.0f, 10.0f, 0xFFE74C1Cu},
                                 {5.0f, 6.0f, 8.0f, 9.0f, 0xFFD2C211u},
                                 {3.0f, 4.0f, 9.0f, 8.0f, 0xFFC50201u}};
    for (uint32_t k = 0; k < 3; ++k)
    {
        const Marker marker = MarkerAt(k);
        const Expected& e = expected[k];
        EXPECT_FLOAT_EQ(e.x - 2.5f, marker.x) << k;
        EXPECT_FLOAT_EQ(e.y - 2.5f, marker.y) << k;
        EXPECT_FLOAT_EQ(e.column * tile + inset, marker.s1) << k;
        EXPECT_FLOAT_EQ(e.row * tile + inset, marker.t1) << k;
        EXPECT_FLOAT_EQ((e.column + 1.0f) * tile - inset, marker.s2) << k;
        EXPECT_FLOAT_EQ((e.row + 1.0f) * tile - inset, marker.t2) << k;
        EXPECT_EQ(e.colour, marker.colour) << k;
    }
}

TEST_F(RMVectorMapAlertsTest, ShouldGrowWithTheZoomAndSkipADestroyedObject)
{
    const RMRecordingBrigade& gone = Alerted(RMAlertManager::CombatLight, 7, VX5Vector(2.0f, 2.0f));
    Alerted(RMAlertManager::CombatLight, 8, VX5Vector(9.0f, 2.0f));
    Game().GetStrategyCamera().SetZoom(2000.0f);
    m_layer->Render();
    ASSERT_EQ(2u, m_layer->GetMarkerCount());
    EXPECT_FLOAT_EQ(2.0f - 12.5f, MarkerAt(0).x) << "25 units square at zoom 2000";
    // The first brigade goes: its alert's link is no longer live.
    Game().GetBrigades().erase(Game().FindBrigadeLink(gone.GetID()));
    m_layer->Render();
    ASSERT_EQ(1u, m_layer->GetMarkerCount());
    EXPECT_FLOAT_EQ(9.0f - 12.5f, MarkerAt(0).x);
}
} // namespace
