// Tests of a brigade at work: the boarding test, the leader's order, when its units may go, crowding, its shares, its speed and its content counts and sound levels.
#include "game/brigades/RMBrigade.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
// Land over the whole 3 x 3 patch grid; brigades of faction 0 with a line formation of foot units.
class RMBrigadeAtWorkTest : public RMUnitFixture
{
protected:
    RMBrigadeAtWorkTest()
    {
        // A fixed seed makes whatever the tests draw from the random generator the same in each
        // run.
        VX5SRand(11);
        // The box reaches 34.56 each way, so one of the three patches is 11.52 wide. Points beyond
        // the box have no land.
        Box(1, 0x1, 0.0f, 0.0f, 34.56f, 34.56f);
        m_unitType = &Type();
        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
    }
    // The brigades' types hold plain pointers to m_line. The base class would destroy its brigades
    // after this class's members, so they are cleared here while the formation still exists.
    ~RMBrigadeAtWorkTest() override { m_brigades.clear(); }

    // Without caching, the brigade has no live units, which is enough for tests of orders, speeds
    // and counts. Tests that touch units through Live() need the cached form.
    RMSelfTypedBrigade& Line(uint32_t units, bool cached = true)
    {
        RMSelfTypedBrigade& brigade = Brigade(0);
        // Each brigade has a type of its own, so a test can change the subclass, the move style or
        // a constant without affecting the others.
        RMBrigadeType& type = brigade.OwnType();
        type.unit = {{m_unitType, 0, 0, 1.0f}};
        // The formation sits in slot 1, and the default has to name the same slot.
        type.formation[1] = m_line.get();
        type.defaultformation = 1;
        type.consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        type.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        type.consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        brigade.SetPosition(VX5Vector(10.0f, 10.0f));
        // The type and the position are complete before the units are set up and recruited, and
        // caching comes last because it works on the recruited units.
        brigade.InitUnits();
        brigade.RecruitUnits(units);
        if (cached)
            brigade.Cache();
        return brigade;
    }
    RMSelfTypedBrigade& Transport()
    {
        RMSelfTypedBrigade& ship = Line(1, false);
        ship.OwnType().carrytroops = true;
        return ship;
    }
    RMEntityUnitType* m_unitType = nullptr;
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
};

TEST_F(RMBrigadeAtWorkTest, ShouldBoardOneBrigadeAtATimeIgnoringGeneralsAndEscorts)
{
    RMSelfTypedBrigade& ship = Transport();
    RMSelfTypedBrigade& e = Line(1, false);
    RMSelfTypedBrigade& f = Line(1, false);
    RMSelfTypedBrigade& general = Line(1, false);
    general.OwnType().subclass = RMBrigadeType::SubclassGeneral;
    RMSelfTypedBrigade& escort = Line(1, false);
    escort.OwnType().subclass = RMBrigadeType::SubclassEscort;
    // A code of 0 means the brigades may board. The others seen here are 46 for too many, 47 for a
    // ship busy with one leaving, 6 for a target that can't be boarded, and 16 for a new recruit.
    EXPECT_EQ(0u, ship.GetTargetCommandCode({&e}));
    EXPECT_EQ(46u, ship.GetTargetCommandCode({&e, &f}));
    // Three brigades are passed but just one counts, since the general and the escort take no
    // place.
    EXPECT_EQ(0u, ship.GetTargetCommandCode({&e, &general, &escort}));
    EXPECT_EQ(6u, ship.GetTargetCommandCode({&ship}));
    EXPECT_EQ(6u, Line(1, false).GetTargetCommandCode({&e})) << "no troop carrier";

    // Busy with E leaving it: E alone may pass, E and F may not.
    ship.exitLink = e.gameListLink;
    // The exit is recorded on both sides: the ship links to the brigade that leaves, and the
    // brigade names the ship as its container.
    e.containerExit = std::make_unique<RMBrigade::ContainerExit>();
    e.containerExit->container = ship.GetGameListLink();
    EXPECT_EQ(0u, ship.GetTargetCommandCode({&e}));
    EXPECT_EQ(47u, ship.GetTargetCommandCode({&e, &f}));

    // Carrying one: full for one more.
    RMSelfTypedBrigade& loaded = Transport();
    loaded.contents.push_back(f.GetGameListLink());
    EXPECT_EQ(46u, loaded.GetTargetCommandCode({&e}));
    EXPECT_EQ(0u, loaded.GetTargetCommandCode({&f})) << "already aboard";
    // The same request gave 46 before the flag was set, so the recruit test takes precedence over
    // the lack of room.
    loaded.SetFlag(RMWorldObject::FlagNewRecruit, true);
    EXPECT_EQ(16u, loaded.GetTargetCommandCode({&e}));
}

TEST_F(RMBrigadeAtWorkTest, ShouldNotFollowTheLeaderWithACapacityOfOne)
{
    RMSelfTypedBrigade& brigade = Line(1, false);
    // With a capacity of 2 and no order from a leader the check passes; with 1 it fails, although
    // nothing else has changed.
    brigade.OwnType().basenumunits = 2;
    EXPECT_TRUE(brigade.CheckLeaderCommand()) << "a leader without an order";
    brigade.OwnType().basenumunits = 1;
    EXPECT_FALSE(brigade.CheckLeaderCommand());
}

TEST_F(RMBrigadeAtWorkTest, ShouldReleaseADefeatedBrigadeAQuarterDayAfterCachingAndNeverASelectedOne)
{
    RMSelfTypedBrigade& brigade = Line(2);
    // Right after caching the units must stay, even for a defeated brigade. At 0.3 days the wait
    // is over.
    brigade.SetFlag(RMWorldObject::FlagDefeated, true);
    EXPECT_FALSE(brigade.CanReleaseUnits());
    AdvanceDays(0.3f);
    EXPECT_TRUE(brigade.CanReleaseUnits());
    brigade.enemyNear = true;
    EXPECT_FALSE(brigade.CanReleaseUnits());
    // Each obstacle is taken away before the next is set, so that every refusal has a single
    // cause. The ten days further on show that waiting doesn't outweigh the selection.
    brigade.enemyNear = false;
    brigade.selected = 1;
    AdvanceDays(10.0f);
    EXPECT_FALSE(brigade.CanReleaseUnits());
    brigade.selected = 0;
    brigade.viewLevel = 2;
    brigade.viewState = 1;
    EXPECT_FALSE(brigade.CanReleaseUnits()) << "in view";
}

// The world scene marks what it placed in this frame's view with view state 2 and what it showed
// before with 1: both are in view and keep their units, at either view level.
TEST_F(RMBrigadeAtWorkTest, ShouldKeepTheUnitsOfABrigadeInViewWhateverTheFrameItWasPlacedIn)
{
    RMSelfTypedBrigade& brigade = Line(2);
    // Long enough that the time since caching no longer holds the units, which leaves the view as
    // the deciding factor.
    AdvanceDays(10.0f);
    // Levels 1 and 2 count as in view with state 1 or 2. At level 0 or 3 the units are released
    // even with state 2, so the state alone is not enough.
    const struct
    {
        uint32_t viewLevel;
        uint32_t viewState;
        bool released;
    } cases[] = {{0, 0, true}, {1, 1, false}, {1, 2, false}, {2, 1, false}, {2, 2, false}, {0, 2, true}, {3, 2, true}};
    for (const auto& c : cases)
    {
        brigade.viewLevel = c.viewLevel;
        brigade.viewState = c.viewState;
        EXPECT_EQ(c.released, brigade.CanReleaseUnits()) << "level " << c.viewLevel << ", state " << c.viewState;
    }
}

// The terrain marks the patches it draws: a brigade standing on one keeps its units, though the
// scene has not placed it in view yet; a held brigade is not on the ground.
TEST_F(RMBrigadeAtWorkTest, ShouldKeepTheUnitsOfABrigadeOnAPatchTheTerrainDraws)
{
    VX5EntityTerrainPatchType terrainType(nullptr, nullptr);
    VX5EntityTerrainPatch terrainPatch(&terrainType);
    RMWorldPatch* cell = Game().FindGridCell(0, 0);
    ASSERT_NE(nullptr, cell);
    cell->SetTerrainPatch(&terrainPatch);
    RMSelfTypedBrigade& brigade = Line(2);
    // Ties the brigade to the patch under it. It stands at (10, 10), and a patch is 11.52 wide, so
    // that is cell (0, 0), the one given terrain above.
    brigade.UpdateTerrainCell();
    AdvanceDays(10.0f);
    // Going back to drawn at the end shows that the mark is read at each call and not remembered.
    for (const bool drawn : {true, false, true})
    {
        terrainPatch.SetVisible(drawn);
        EXPECT_EQ(!drawn, brigade.CanReleaseUnits()) << (drawn ? "drawn" : "not drawn");
    }
    // The terrain patch is a local and must be detached before it goes out of scope. It was last
    // marked as drawn, so the release that follows comes from the missing terrain.
    cell->SetTerrainPatch(nullptr);
    EXPECT_TRUE(brigade.CanReleaseUnits()) << "a patch without terrain";
}

TEST_F(RMBrigadeAtWorkTest, ShouldAnswerItsArrivalMeleeShareAndHitPoints)
{
    RMSelfTypedBrigade& brigade = Line(4);
    // One of four units has arrived and another one was hit a moment ago, so both shares are a
    // quarter.
    brigade.units[0].Live()->settled = 1;
    brigade.units[1].Live()->sinceHit = 0.05f;
    EXPECT_FLOAT_EQ(0.25f, brigade.GetArrivalRatio(nullptr));
    EXPECT_FLOAT_EQ(0.25f, brigade.GetMeleeShare());
    // A unit below zero counts as none instead of lowering the sum: three units at 20 make 60, not
    // 10.
    brigade.units[2].Live()->hitPoints = -50.0f;
    EXPECT_FLOAT_EQ(60.0f, brigade.GetTotalHitPoints());
    // Without live units the answers fall back to the recruited strength: four times 20 hit
    // points, all arrived and none in melee.
    brigade.ReleaseCache();
    EXPECT_FLOAT_EQ(80.0f, brigade.GetTotalHitPoints());
    EXPECT_FLOAT_EQ(1.0f, brigade.GetArrivalRatio(nullptr));
    EXPECT_FLOAT_EQ(0.0f, brigade.GetMeleeShare());
}

TEST_F(RMBrigadeAtWorkTest, ShouldBrakeAShipBeforeTheEndOfItsPath)
{
    RMSelfTypedBrigade& ship = Line(1, false);
    ship.OwnType().movestyle = RMBrigadeType::MoveShip;
    ship.walkSpeed = 12.0f;
    auto line = std::make_unique<VX5LineSegment>();
    line->SetPoints(0.0f, 0.0f, 10.0f, 0.0f);
    ship.path = std::move(line);
    // The expected values fit a speed of the square root of 50 times the distance left. At 1.0
    // that is about 7.07; at 3.0 it would be about 12.25, which the walk speed caps at 12.
    for (const auto& [left, expected] : {std::pair{1.0f, std::sqrt(50.0f)}, std::pair{3.0f, 12.0f}})
    {
        // The path is 10 long and pathDistance counts from its start, so the distance left is
        // taken off the length.
        ship.pathDistance = 10.0f - left;
        EXPECT_NEAR(expected, ship.GetSpeed(), 1e-4f) << left;
    }
}

TEST_F(RMBrigadeAtWorkTest, ShouldPaceADummyByTheMembersStillWalkingToTheirPlaces)
{
    RMSelfTypedBrigade& leader = Brigade(0);
    leader.dummy = true;
    leader.walkSpeed = 5.0f;
    RMSelfTypedBrigade& a = Line(1, false);
    RMSelfTypedBrigade& b = Line(1, false);
    // The members form a chain: the first hangs on the leader and the second on the first. The
    // leader therefore has to follow the links to find both.
    a.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
    b.formationManager.Link(RMFormationManager::left, 0, a.GetAnchorLink());
    // The leader's own speed of 5.0 falls to 2.0 when its members are 3.1 from their places, and
    // it stops for them at 4.2.
    for (const auto& [away, expected] : {std::pair{3.1f, 2.0f}, std::pair{4.2f, 0.0f}})
    {
        for (RMSelfTypedBrigade* member : {&a, &b})
        {
            member->hasGoal = true;
            member->goalPos = member->pos + VX5Vector(away, 0.0f);
        }
        EXPECT_NEAR(expected, leader.GetSpeed(), 1e-4f) << away;
    }
}

TEST_F(RMBrigadeAtWorkTest, ShouldSlowAOneUnitBrigadeWhoseUnitTrails)
{
    RMSelfTypedBrigade& brigade = Line(1);
    RMEntityUnit* unit = brigade.units[0].Live();
    // All the distances are filled alike, so the result does not depend on which of them is read.
    unit->targetDistance.fill(0.5f);
    EXPECT_NEAR(6.0f / 1.6f, brigade.GetSpeed(), 1e-4f);
    // Once the unit has arrived, its distance no longer slows the brigade, although the values are
    // still set.
    unit->settled = 1;
    EXPECT_FLOAT_EQ(6.0f, brigade.GetSpeed());
}

// A brigade hit within the last 0.2 walks at half speed; the scheduler's own contact time (0.1)
// must not stand in for it.
TEST_F(RMBrigadeAtWorkTest, ShouldWalkAtHalfSpeedWhenHitWithinTheLastFifthOfASecond)
{
    RMSelfTypedBrigade& brigade = Line(1);
    // An arrived unit rules out the slowing for a trailing one, so the hit alone changes the
    // speed.
    brigade.units[0].Live()->settled = 1;
    // The value 0.15 is the telling one: it lies above the scheduler's 0.1 but below 0.2, and must
    // still halve the speed of 6 to 3.
    for (const auto& [sinceHit, speed] : {std::pair{0.25f, 6.0f}, {0.15f, 3.0f}, {0.05f, 3.0f}})
    {
        brigade.missileTimer = sinceHit;
        EXPECT_FLOAT_EQ(speed, brigade.GetSpeed()) << sinceHit;
    }
}

TEST_F(RMBrigadeAtWorkTest, ShouldKeepItsRoutingSpeedsUnlessItRidesAndStandStillWhileHeld)
{
    RMSelfTypedBrigade& foot = Line(1, false);
    foot.OwnType().consts[RMBrigadeType::ConstWalkSpeed] = 3.0f;
    foot.OwnType().consts[RMBrigadeType::ConstRunSpeed] = 5.0f;
    // The type now says 3 and 5 while the brigade still has 6 and 12 from its setup. Recalculating
    // during a rout must leave those alone on foot, but takes over the type's values once the move
    // style is cavalry.
    foot.SetCaptiveState(RMBrigade::CaptiveRouting);
    foot.CalcSpeeds();
    EXPECT_EQ(6.0f, foot.walkSpeed);
    EXPECT_EQ(12.0f, foot.runSpeed);
    EXPECT_EQ(12.0f, foot.GetSpeed()) << "routing runs";
    foot.OwnType().movestyle = RMBrigadeType::MoveCavalry;
    foot.CalcSpeeds();
    EXPECT_EQ(3.0f, foot.walkSpeed);
    EXPECT_EQ(5.0f, foot.runSpeed);
    RMSelfTypedBrigade& holder = Line(1, false);
    // The link on the held brigade is enough to stop and silence it; the holder's list of contents
    // is not filled here.
    foot.containerLink = holder.GetGameListLink();
    EXPECT_EQ(0.0f, foot.GetSpeed());
    EXPECT_EQ(0.0f, foot.GetSoundLayerLevel(7));
}

TEST_F(RMBrigadeAtWorkTest, ShouldCountItselfOrADummysMembersByKindAndRefreshALeader)
{
    RMSelfTypedBrigade& leader = Brigade(0);
    leader.dummy = true;
    RMSelfTypedBrigade& fighter = Line(1, false);
    RMSelfTypedBrigade& general = Line(1, false);
    general.OwnType().subclass = RMBrigadeType::SubclassGeneral;
    RMSelfTypedBrigade& herd = Line(1, false);
    // No melee damage makes this brigade a kind of its own in the counts, next to the fighter and
    // the general.
    herd.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 0.0f;
    fighter.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
    general.formationManager.Link(RMFormationManager::left, 0, fighter.GetAnchorLink());
    herd.formationManager.Link(RMFormationManager::left, 0, general.GetAnchorLink());
    // Changed before the refresh, which has to carry the new value from the member's type up to
    // the leader.
    herd.OwnType().consts[RMBrigadeType::ConstWalkSpeed] = 2.0f;
    leader.RefreshGroupLeader();
    EXPECT_EQ(2.0f, leader.walkSpeed) << "the slowest member's";
    EXPECT_EQ(1u, leader.contentCounts[0]);
    EXPECT_EQ(1u, leader.contentCounts[1]);
    EXPECT_EQ(1u, leader.contentCounts[2]);
    // A brigade that is no dummy counts itself, and a fighter lands in slot 1.
    fighter.CountContents();
    EXPECT_EQ(1u, fighter.contentCounts[1]);
}

TEST_F(RMBrigadeAtWorkTest, ShouldRefuseAnImpassableStepAndLeaveItsPlace)
{
    RMSelfTypedBrigade& brigade = Line(1, false);
    brigade.UpdateRegion();
    // The goal lies beyond the land, which ends at 34.56. The call reports 0 and leaves both the
    // position and the movement untouched.
    EXPECT_EQ(0, brigade.SetGoal(VX5Vector(50.0f, 50.0f)));
    EXPECT_EQ(VX5Vector(10.0f, 10.0f), brigade.pos);
    EXPECT_EQ(0.0f, brigade.moveAmount);
}
} // namespace
