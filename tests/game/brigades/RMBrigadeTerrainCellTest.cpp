// Tests of a brigade following the fog cell under it: when a cell counts as changed, the fog worked out again, the world patches brought up to date and queued for the player's brigades, the map region discovered by the player's fighting brigades in good order, and nothing while held.
#include "game/brigades/RMBrigade.h"

#include "game/RMPatchWorldSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "game/scripting/RMScriptCommands.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class RMBrigadeTerrainCell : public RMPatchWorldFixture
{
protected:
    // The global fog switch is copied in the initialiser list, before the body turns it on, so
    // that the destructor can restore what was there. The melee damage is set because a brigade
    // without any does not discover map regions.
    RMBrigadeTerrainCell() : m_fog(g_fogOfWar)
    {
        g_fogOfWar = true;
        m_brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        m_brigade.OwnType().consts[RMBrigadeType::ConstViewRange] = ViewRange;
    }
    // How far the brigades see, which their patches cover.
    static constexpr float ViewRange = 20.0f;
    ~RMBrigadeTerrainCell() override { g_fogOfWar = m_fog; }

    // The fog point of cell (c, r) of patch (column, row).
    static VX5Vector FogPoint(uint32_t column, uint32_t row, uint32_t c, uint32_t r)
    {
        // A cell is 1.44 wide and 0.72 is half of that, so the point is the cell's middle: cell
        // (2, 3) of the first patch lies at (3.60, 5.04). Moves of less than 0.72 along either
        // axis stay in the cell.
        return VX5Vector(static_cast<float>(column * PatchSize + 0.72 + c * 1.44),
                         static_cast<float>(row * PatchSize + 0.72 + r * 1.44));
    }
    // A map region over the first patch.
    RMMapRegion& FirstPatchRegion()
    {
        // The game takes over the region, but the object itself does not move, so the returned
        // reference stays good until the game's list of map regions is cleared.
        auto region = std::make_unique<RMMapRegion>();
        RMMapRegion& made = *region;
        for (const VX5Vector& point : {VX5Vector(0.0f, 0.0f), VX5Vector(PatchSize, 0.0f),
                                       VX5Vector(PatchSize, PatchSize), VX5Vector(0.0f, PatchSize)})
            made.outline.AddPoint(point);
        Game().GetMapRegions().push_back(std::move(region));
        return made;
    }

    bool m_fog;
    RMSelfTypedBrigade m_brigade{App()};
};

// The steps build on each other, so their order is part of the test. The expected value is row
// times 8 plus column: cell (2, 3) gives 26 and cell (5, 5) gives 45. The next patch's cell (3, 3)
// gives 27 again and still counts as changed, so the value alone does not decide. While held, the
// brigade keeps the old 27, which is why letting it go on the same spot counts as a change.
TEST_F(RMBrigadeTerrainCell, ShouldCountACellAsChangedOnANewPatchOrANewCellOfItsPatch)
{
    RMSelfTypedBrigade holder(App());
    const struct
    {
        const char* what;
        VX5Vector pos;
        bool held;
        bool changed;
        int32_t terrainValue;
    } steps[] = {
        {"the first look", FogPoint(0, 0, 2, 3), false, true, 26},
        {"the same place", FogPoint(0, 0, 2, 3), false, false, 26},
        {"within the cell", FogPoint(0, 0, 2, 3) + VX5Vector(0.5f, -0.5f), false, false, 26},
        {"the next cell", FogPoint(0, 0, 3, 3), false, true, 27},
        {"the next patch's cell of the same index", FogPoint(1, 0, 3, 3), false, true, 27},
        {"held, on another cell", FogPoint(1, 0, 5, 5), true, false, 27},
        {"let go there", FogPoint(1, 0, 5, 5), false, true, 45},
    };
    for (const auto& step : steps)
    {
        m_brigade.containerLink = step.held ? holder.GetGameListLink() : RMCmdObject::Link();
        // The mark and the queue are cleared before each step so that they show this step alone.
        // The terrain value is left as it was, since the next comparison depends on it.
        m_brigade.fogDirty = 0;
        Game().GetPatchRefreshQueue().patches.clear();
        m_brigade.pos = step.pos;
        m_brigade.UpdateTerrainCell();
        EXPECT_EQ(step.changed ? 1 : 0, m_brigade.fogDirty) << step.what;
        EXPECT_EQ(step.terrainValue, m_brigade.terrainValue) << step.what;
        EXPECT_EQ(step.changed, !Game().GetPatchRefreshQueue().patches.empty())
            << step.what << ": the patches are brought up to date on a change only";
    }
    // The holder is local to this test and dies before the fixture's brigade, so the link to it is
    // dropped first.
    m_brigade.containerLink = RMCmdObject::Link();
}

TEST_F(RMBrigadeTerrainCell, ShouldCoverItsPatchesAndQueueThemOnlyForThePlayersBrigades)
{
    const struct
    {
        const char* what;
        int32_t faction;
        bool queued;
    } cases[] = {{"the player's", 0, true}, {"another faction's", 1, false}};
    for (const auto& c : cases)
    {
        RMSelfTypedBrigade brigade(App());
        // Each of these brigades has a type of its own, so the view range given to the fixture's
        // brigade does not reach it.
        brigade.OwnType().consts[RMBrigadeType::ConstViewRange] = ViewRange;
        brigade.faction = c.faction;
        // The queue belongs to the game and still holds the patches of the case before, which
        // would make the second case look queued.
        Game().GetPatchRefreshQueue().patches.clear();
        brigade.pos = FogPoint(1, 1, 4, 4);
        brigade.UpdateTerrainCell();
        // Both brigades get their patches; only the queueing depends on the faction.
        EXPECT_FALSE(brigade.worldPatches.empty()) << c.what;
        EXPECT_EQ(c.queued, !Game().GetPatchRefreshQueue().patches.empty()) << c.what;
    }
}

// The first row discovers the region, and each later row differs from it in a single point, so a
// refusal can be put down to that point.
TEST_F(RMBrigadeTerrainCell, ShouldLetOnlyThePlayersFightingBrigadesInGoodOrderDiscoverTheMapRegion)
{
    const struct
    {
        const char* what;
        int32_t faction;
        bool dummy;
        RMBrigade::BrigadeCaptiveState state;
        float meleeDamage;
        bool discovers;
    } cases[] = {
        {"the player's fighting brigade", 0, false, RMBrigade::CaptiveNormal, 1.0f, true},
        {"another faction's", 1, false, RMBrigade::CaptiveNormal, 1.0f, false},
        {"a dummy", 0, true, RMBrigade::CaptiveNormal, 1.0f, false},
        {"a routing brigade", 0, false, RMBrigade::CaptiveRouting, 1.0f, false},
        {"a surrendered brigade", 0, false, RMBrigade::CaptiveSurrendered, 1.0f, false},
        {"a brigade that cannot fight", 0, false, RMBrigade::CaptiveNormal, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        // A region discovered by an earlier case would stay so, hence a fresh one for each case.
        // Clearing also ends the reference made in the round before.
        Game().GetMapRegions().clear();
        RMMapRegion& region = FirstPatchRegion();
        RMSelfTypedBrigade brigade(App());
        brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = c.meleeDamage;
        brigade.faction = c.faction;
        brigade.dummy = c.dummy;
        brigade.captiveState = c.state;
        brigade.pos = FogPoint(0, 0, 1, 1);
        brigade.UpdateTerrainCell();
        EXPECT_EQ(c.discovers, region.discovered) << c.what;
    }
    Game().GetMapRegions().clear();
}

// Resetting the flag by hand tells a new search from an old result. Cell (1, 1) has the value 9
// and cell (2, 1) the value 10, so the second move counts as a change within the same region.
TEST_F(RMBrigadeTerrainCell, ShouldLookForTheMapRegionOnlyWhenTheCellChanges)
{
    RMMapRegion& region = FirstPatchRegion();
    m_brigade.pos = FogPoint(0, 0, 1, 1);
    m_brigade.UpdateTerrainCell();
    ASSERT_TRUE(region.discovered);
    // Taken back (as a loaded game may): the same cell does not look again, the next one does.
    region.discovered = false;
    m_brigade.UpdateTerrainCell();
    EXPECT_FALSE(region.discovered) << "the same cell";
    m_brigade.pos = FogPoint(0, 0, 2, 1);
    m_brigade.UpdateTerrainCell();
    EXPECT_TRUE(region.discovered);
    // The region belongs to the game and not to the fixture, so the test removes it itself.
    Game().GetMapRegions().clear();
}
} // namespace
