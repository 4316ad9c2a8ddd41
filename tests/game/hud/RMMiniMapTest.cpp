// Tests of the minimap: its rectangle, the fog and picture offsets, the alert icons' cells and places, and the camera marker.
#include "game/hud/RMMiniMap.h"

#include "game/hud/RMAlertManager.h"
#include "game/hud/RMGameSceneCommandsFixture.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// One alert and the sprite cell expected for it; column and row count cells of a sheet 16 cells
// wide and high, as the quad test further down shows by scaling texture coordinates by 16.
struct CellCase
{
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold no spaces or punctuation.
    const char* name;
    uint32_t kind;
    uint32_t id;
    uint32_t column;
    uint32_t row;
};

class RMMiniMapCellTest : public testing::TestWithParam<CellCase>
{
};

TEST_P(RMMiniMapCellTest, ShouldPickTheIconCellByKindAndIdModuloThree)
{
    const auto [column, row] = RMMiniMap::IconCell(GetParam().kind, GetParam().id);
    EXPECT_EQ(GetParam().column, column);
    EXPECT_EQ(GetParam().row, row);
}

// The id's remainder by three picks a cell within the kind's group: for combat 9 leaves 0 and
// gives (8, 1), 7 leaves 1 and gives (8, 2), 11 leaves 2 and gives (9, 2). Each kind has its own
// group, so 9 as an enemy gives (10, 3).
INSTANTIATE_TEST_SUITE_P(Cases, RMMiniMapCellTest,
                         testing::Values(CellCase{"CombatSeven", RMAlertManager::CombatLight, 7, 8, 2},
                                         CellCase{"CombatNine", RMAlertManager::CombatLight, 9, 8, 1},
                                         CellCase{"CombatEleven", RMAlertManager::CombatLight, 11, 9, 2},
                                         CellCase{"EnemyNine", RMAlertManager::EnemyLight, 9, 10, 3},
                                         CellCase{"EnemyTen", RMAlertManager::EnemyLight, 10, 11, 3},
                                         CellCase{"SupplyFive", RMAlertManager::SupplyLight, 5, 9, 3}),
                         [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

struct MarkerCase
{
    const char* name;
    float viewWidth;
    bool shown;
    // Compared when shown is true; the hidden rows carry 0 as a filler.
    float size;
};

class RMMiniMapMarkerTest : public testing::TestWithParam<MarkerCase>
{
};

TEST_P(RMMiniMapMarkerTest, ShouldSizeTheMarkerByTheViewAndHideItWhenTheWholeMapIsInView)
{
    // A negative start value makes a call that returns true without writing the size fail the
    // comparison.
    float size = -1.0f;
    EXPECT_EQ(GetParam().shown, RMMiniMap::MarkerSize(GetParam().viewWidth, 1000.0f, size));
    if (GetParam().shown)
        EXPECT_NEAR(GetParam().size, size, 1e-6f);
}

// The size is the view's share of the 1000 wide map times the panel width 0.20625, with the share
// held at a tenth or more: a view of 20 would give 0.02 but is drawn as 0.1, while 500 gives 0.5.
// A view exactly as wide as the map already hides the marker.
INSTANTIATE_TEST_SUITE_P(Cases, RMMiniMapMarkerTest,
                         testing::Values(MarkerCase{"ZoomedIn", 20.0f, true, 0.1f * 0.20625f},
                                         MarkerCase{"ATenth", 100.0f, true, 0.1f * 0.20625f},
                                         MarkerCase{"Half", 500.0f, true, 0.5f * 0.20625f},
                                         MarkerCase{"WholeMap", 1000.0f, false, 0.0f},
                                         MarkerCase{"Wider", 1500.0f, false, 0.0f}),
                         [](const testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST(RMMiniMapTest, ShouldTurnTheMarkerWithTheCameraAndMapFogTexels)
{
    // The two directions differ by a quarter turn in x and z with the same y, and the angles
    // differ by 90 degrees.
    EXPECT_NEAR(90.0f, RMMiniMap::MarkerRotation(VX5Vector3D(0.0f, -1.0f, 1.0f)), 1e-4f);
    EXPECT_NEAR(180.0f, RMMiniMap::MarkerRotation(VX5Vector3D(1.0f, -1.0f, 0.0f)), 1e-4f);
    // 144 and 288 divided by 1.44 are texels 100 and 200; the offsets 108 and 56 are then taken
    // off, so a texel may be negative, here -8 in x.
    const VX5Vector texel = RMMiniMap::FogTexel(VX5Vector(144.0f, 288.0f));
    EXPECT_NEAR(100.0f - 108.0f, texel.x, 1e-4f);
    EXPECT_NEAR(200.0f - 56.0f, texel.y, 1e-4f);
    // The point is the middle of the rectangle given as left, top, right, bottom, so it must land
    // half the panel's width and height from the panel's corner.
    const VX5Vector middle = RMMiniMap::PanelPoint(VX5Vector(0.5f, 0.25f), {0.0f, 0.0f, 1.0f, 0.5f});
    EXPECT_NEAR(0.0078125f + 0.5f * 0.20625f, middle.x, 1e-6f);
    EXPECT_NEAR(0.8125f + 0.5f * 0.175f, middle.y, 1e-6f);
}

/*
 The code-made game scene with "MiniMapIcons" under "Items", a square map from (100, 100) to
 (900, 900) on one world patch, and the alert manager.
*/
class RMMiniMapFixture : public RMGameSceneCommandsFixture
{
protected:
    RMMiniMapFixture()
    {
        // The type has to be defined before the lookup below, whose result is used without a null
        // check.
        Define("<entity><class>guispritegroup</class><type>minimapicons</type><usecolour>true</usecolour></entity>");
        m_icons = dynamic_cast<VX5EntityGUISpriteGroup*>(
            Entities().FindType(VX5EntitySpec{"guispritegroup", "minimapicons"}, VX5EntityGUISpriteGroupType::ClassId)
                ->CreateEntity());
        m_items->AddChild(m_icons, "MiniMapIcons", 0.0f);
        Game().SetMapBounds(VX5Vector(100.0f, 100.0f), VX5Vector(900.0f, 900.0f));
        m_patch = Game().AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, 0, 0));
        // The patch is given the address of this member, which is why the region is not a local of
        // the constructor.
        m_region.id = 1;
        m_patch->SetMapRegion(&m_region);
    }
    // A derived destructor's body runs before the base fixture is torn down, so the alerts are
    // reset while the scene still exists.
    ~RMMiniMapFixture() override { m_scene->GetAlertManager().Reset(); }
    // Makes a brigade that the minimap can draw: it sets the id, the place and the fog flag first,
    // then hands the brigade's list link to the alert manager under the given kind. The icon tests
    // depend on the id, since it selects the cell.
    RMRecordingBrigade& Alerted(uint32_t kind, uint32_t id, const VX5Vector& place, uint32_t faction = RaidersIndex)
    {
        RMRecordingBrigade& brigade = Brigade("alerted", faction);
        brigade.CheckIDConflict(id);
        brigade.centre = place;
        brigade.fogHidden = 0;
        m_scene->GetAlertManager().TrackObject(kind, brigade.GetGameListLink());
        return brigade;
    }

    VX5EntityGUISpriteGroup* m_icons = nullptr;
    RMWorldPatch* m_patch = nullptr;
    RMMapRegion m_region;
};

class RMMiniMapUpdateTest : public RMMiniMapFixture
{
};

TEST_F(RMMiniMapUpdateTest, ShouldWidenASquareMapToThePicturesAspect)
{
    m_scene->UpdateMiniMap();
    const std::array<float, 4>& rect = m_scene->GetMiniMap().GetShownRect();
    const float height = rect[3] - rect[1];
    EXPECT_NEAR(840.0f, height, 1e-3f) << "the bounds grown by 20 on each side";
    // With a height of 840 the width becomes about 991.6, so the rectangle runs from about 4.2 to
    // 995.8 in x.
    EXPECT_NEAR(1.1805208f, (rect[2] - rect[0]) / height, 1e-5f);
    EXPECT_NEAR(500.0f, 0.5f * (rect[0] + rect[2]), 1e-3f) << "widened about the centre";
}

TEST_F(RMMiniMapUpdateTest, ShouldDrawOneIconPerAlertStrictlyInsideTheRectangle)
{
    // The first update computes the rectangle, whose left edge is needed to place the supply
    // alert.
    m_scene->UpdateMiniMap();
    // Taken by value, so the second update cannot change the edge used below.
    const std::array<float, 4> rect = m_scene->GetMiniMap().GetShownRect();
    Alerted(RMAlertManager::CombatLight, 7, VX5Vector(300.0f, 400.0f));
    Alerted(RMAlertManager::EnemyLight, 9, VX5Vector(600.0f, 500.0f), 0);
    // Lies exactly on the left edge, which the strict comparison leaves out.
    Alerted(RMAlertManager::SupplyLight, 12, VX5Vector(rect[0], 500.0f));
    m_scene->UpdateMiniMap();
    // The enemy first, then the fight; the object on the left edge has none.
    ASSERT_EQ(2u, m_icons->GetQuadCount());
    // Recovers the cell from the smallest u and v of the corners, so the order of the corners does
    // not matter. A smallest u of 0.625 times 16 gives column 10; rounding down also absorbs an
    // inset smaller than a cell.
    const auto cellOf = [](const VX5EntityGUISpriteGroup::Quad& quad)
    {
        float u = 1.0f;
        float v = 1.0f;
        for (const auto& coords : quad.textureCoords)
        {
            u = std::min(u, coords[0]);
            v = std::min(v, coords[1]);
        }
        return std::array<uint32_t, 2>{static_cast<uint32_t>(std::floor(u * 16.0f)),
                                       static_cast<uint32_t>(std::floor(v * 16.0f))};
    };
    // Enemy id 9 leaves 0, hence (10, 3), though it was tracked after the combat alert; combat id
    // 7 leaves 1, hence (8, 2).
    EXPECT_EQ((std::array<uint32_t, 2>{10, 3}), cellOf(m_icons->GetQuads()[0]));
    EXPECT_EQ((std::array<uint32_t, 2>{8, 2}), cellOf(m_icons->GetQuads()[1]));
    EXPECT_FLOAT_EQ(0.0078125f, m_icons->GetClipRect().left);
    // The panel's top 0.8125 plus its height 0.175.
    EXPECT_FLOAT_EQ(0.9875f, m_icons->GetClipRect().bottom);
}

TEST_F(RMMiniMapUpdateTest, ShouldDoNothingButZeroTheRectangleWhileThePanelIsHidden)
{
    Alerted(RMAlertManager::CombatLight, 7, VX5Vector(300.0f, 400.0f));
    // An update with the panel shown must come first: it leaves one quad behind, without which the
    // last check could not tell kept icons from icons never drawn.
    m_scene->UpdateMiniMap();
    ASSERT_EQ(1u, m_icons->GetQuadCount());
    m_scene->SetPanelsShown(0);
    m_scene->UpdateMiniMap();
    EXPECT_EQ((std::array<float, 4>{}), m_scene->GetMiniMap().GetShownRect());
    EXPECT_EQ(1u, m_icons->GetQuadCount()) << "the icons keep their last quads";
}
} // namespace
