// Tests of the brigades' shared test world, and of the work in it that tells the player: the alerts of a computer side burning the player's crops or pulling down the player's building, and campfires that leave the world once they have burnt out.
#include "support/RMBrigadeTestWorld.h"

#include "game/hud/RMAlertManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMEntityFarm.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Checks the shared world first and then uses it to drive orders. The world tests look up regions
// by position, compare the sample side and holding data with the fixture's constants, and draw
// from the seeded generator. The alert tests add a game scene, give a brigade standing on its
// target an order, step it by hand and compare the alert manager's track count from before and
// after. The campfire test ends a camp order and runs the scene's terrain prop update until the
// prop list gets shorter.
class RMBrigadeTestWorldTest : public RMBrigadeTestWorld
{
};

TEST_F(RMBrigadeTestWorldTest, ShouldLayItsRegionsOutWithTheirMediaAndFlags)
{
    struct Case
    {
        VX5Vector at;
        uint32_t region;
        uint32_t flags;
    };
    // The expected flags are the whole value, not a subset. The beach must carry exactly
    // MediumBits, and the closed region stays land with FlagClosed added to it.
    for (const Case& c : {Case{VX5Vector(6.0f, 10.0f), Land, RMPathRegion::FlagLand},
                          Case{VX5Vector(25.0f, 10.0f), Water, RMPathRegion::FlagWater},
                          Case{VX5Vector(14.0f, 10.0f), Beach, RMPathRegion::MediumBits},
                          Case{VX5Vector(6.0f, 30.0f), Closed, RMPathRegion::FlagLand | RMPathRegion::FlagClosed},
                          Case{CityAt, CityGround, RMPathRegion::FlagLand | RMPathRegion::FlagCity}})
    {
        const RMPathRegion* region = Game().FindPathRegionAt(c.at);
        ASSERT_NE(nullptr, region) << c.region;
        EXPECT_EQ(c.region, region->GetID());
        EXPECT_EQ(c.flags, region->GetFlags()) << c.region;
    }
    EXPECT_TRUE(Region(Closed)->IsClosed());
}

TEST_F(RMBrigadeTestWorldTest, ShouldHoldTheSampleTypesStringsAndRulesTwoSidesAndTheCitysHoldings)
{
    ASSERT_EQ(2u, Game().GetFactions().size());
    EXPECT_EQ(static_cast<uint32_t>(Player), Game().GetPlayerFaction());
    RMBrigade& line = Brigade("infantryline", Computer, 10, VX5Vector(6.0f, 10.0f));
    EXPECT_EQ(10u, line.GetUnitCount());
    EXPECT_EQ(Region(Land), line.GetRegion());
    EXPECT_EQ(&line, Game().GetFaction(Computer)->FindBrigade(line.GetID()));
    // The article is an index into the game string table, so reading its name back shows that the
    // sample type was linked to the right entry.
    EXPECT_EQ("Brigade_InfantryLine", VX5Language::FindTable(VX5LanguageGameTable).GetName(line.GetType()->article));
    EXPECT_GT(line.GetType()->GetConstant(RMBrigadeType::ConstWalkSpeed), 0.0f);
    ASSERT_EQ(1u, Game().GetCampfireSpecs().size());
    EXPECT_EQ("Campfire", Game().GetCampfireSpecs()[0].typeName);
    EXPECT_EQ(Region(CityGround), GetCity().region);
    for (RMEntityBuilding* holding : {&GetFarm(), &GetMine(), &GetFort(), &GetOutpost()})
    {
        EXPECT_EQ(Player, holding->GetControllingFaction());
        EXPECT_EQ(Region(Land), Game().FindPathRegionAt(holding->position));
    }
    EXPECT_TRUE(GetFarm().IsKindOf(RMWorldObject::KindFarm));
}

TEST_F(RMBrigadeTestWorldTest, ShouldDrawTheSameNumbersFromTheSeededGeneratorInEveryWorld)
{
    const int32_t first = VX5Rand();
    // Seeding again restarts the sequence. The two numbers agree only if the generator stood at
    // the start of the Seed sequence when the test body began.
    VX5SRand(Seed);
    EXPECT_EQ(first, VX5Rand());
}

// A game scene for the alerts; brigades on the spot of their target and in their places.
class RMBrigadeWorkAlertTest : public RMBrigadeTestWorld
{
protected:
    RMBrigade& Workers(int32_t faction, const VX5Vector& at)
    {
        RMBrigade& brigade = Brigade("workerbrigade", faction, 10, at);
        brigade.followGroupCurrent = true;
        return brigade;
    }
    const RMAlertManager& Alerts() const { return m_scene->GetAlertManager(); }

    // Built after the base fixture, so App() is ready for it, and destroyed before the base
    // fixture goes.
    std::unique_ptr<RMEntityGameScene> m_scene = std::make_unique<RMEntityGameScene>(App());
};

TEST_F(RMBrigadeWorkAlertTest, ShouldAlertThePlayerEachUpdateAComputerSideBurnsThePlayersCrops)
{
    struct Case
    {
        int32_t farmSide;
        int32_t brigadeSide;
        uint32_t alerts;
    };
    // Two steps give two alerts, one for each update. The player's own side burning the farm, or a
    // computer side burning a computer's farm, gives none.
    for (const Case& c : {Case{Player, Computer, 2}, Case{Player, Player, 0}, Case{Computer, Computer, 0}})
    {
        auto& farm = static_cast<RMEntityFarm&>(GetFarm());
        farm.faction = c.farmSide;
        // The same farm serves each case, so its burn level and side are set anew before the
        // order.
        farm.activeburnlevel = 0.0f;
        // The count runs on from case to case, so only the difference belongs to this one.
        const uint32_t before = Alerts().GetTrackCount();
        RMBrigade& brigade = Workers(c.brigadeSide, FarmAt);
        Order(brigade, "burncrops", &farm);
        Step(brigade, 0.1f);
        Step(brigade, 0.1f);
        EXPECT_EQ(c.alerts, Alerts().GetTrackCount() - before) << c.farmSide << " " << c.brigadeSide;
        if (c.alerts != 0)
        {
            EXPECT_EQ(&farm, Alerts().GetTrackedObject().Get());
        }
        brigade.SetCurrentCommand(nullptr);
    }
}

TEST_F(RMBrigadeWorkAlertTest, ShouldAlertThePlayerWhenAComputerSidePullsDownThePlayersBuilding)
{
    struct Case
    {
        const char* command;
        int32_t brigadeSide;
        uint32_t alerts;
    };
    // Construct by the computer side on the same outpost gives no alert, so the command decides as
    // well as the two sides.
    for (const Case& c : {Case{"destruct", Computer, 1}, Case{"destruct", Player, 0}, Case{"construct", Computer, 0}})
    {
        RMEntityBuilding& outpost = GetOutpost();
        outpost.faction = Player;
        const uint32_t before = Alerts().GetTrackCount();
        RMBrigade& brigade = Workers(c.brigadeSide, OutpostAt);
        Order(brigade, c.command, &outpost);
        Step(brigade, 0.1f);
        EXPECT_EQ(c.alerts, Alerts().GetTrackCount() - before) << c.command << " " << c.brigadeSide;
        if (c.alerts != 0)
        {
            EXPECT_EQ(&outpost, Alerts().GetTrackedObject().Get());
        }
        brigade.SetCurrentCommand(nullptr);
    }
}

TEST_F(RMBrigadeWorkAlertTest, ShouldTakeACampfireOutOfTheWorldOnceItHasFadedOutForGood)
{
    RMBrigade& camp = Brigade("infantryline", Player, 10, VX5Vector(6.0f, 10.0f));
    camp.followGroupCurrent = true;
    Order(camp, "camp", nullptr);
    Step(camp, 0.1f);
    RMEntityTerrainProp* fire = camp.terrainProp.Get();
    ASSERT_NE(nullptr, fire);
    // Counted while the fire still burns, so that the later count shows exactly one prop gone.
    const size_t props = Game().GetTerrainProps().GetList().size();
    camp.SetCurrentCommand(nullptr);
    // Ending the order only moves the fire to its ended state; it leaves the list later, in the
    // scene's update.
    EXPECT_EQ(RMEntityTerrainProp::StateEnded, fire->GetState());
    // It fades out, and once faded out for good the scene's update takes it away; the game keeps the
    // prop itself with the world's objects.
    for (int frame = 0; frame < 200 && Game().GetTerrainProps().GetList().size() == props; ++frame)
        m_scene->UpdateTerrainProps();
    // The loop also stops after 200 frames, so a fire that stays in the list fails here instead of
    // hanging the test.
    EXPECT_EQ(props - 1, Game().GetTerrainProps().GetList().size());
    EXPECT_TRUE(fire->IsFinished());
}
} // namespace
