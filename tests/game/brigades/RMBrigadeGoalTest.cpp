// Tests of a brigade's goal: a member following its leader, out of a container too, an idle brigade, the melee approach and press, the stand at missile range and the walk to a command's target.
#include "game/brigades/RMBrigadeFieldFixture.h"
#include "vx5/2d/VX5LineSegment.h"

#include <gtest/gtest.h>

namespace
{
// Each test sets up positions, goals and commands by hand, calls UpdateGoal and reads back the
// resulting fields. The parameterised fixtures below derive from this class so that they share its
// helpers.
class RMBrigadeGoalTest : public RMBrigadeFieldFixture
{
protected:
    // A dummy leader at (10, 10) facing +y with a member whose place in the group is offset
    // (lateral x, forward y) from it.
    struct Group
    {
        // Plain pointers that own nothing, so a Group must not outlive the brigades the fixture
        // made for it.
        RMSelfTypedBrigade* leader;
        RMSelfTypedBrigade* member;
    };
    // Sets the member's place and leaves both brigades without a walk. A test sets the leader's
    // goalPos afterwards to choose between a standing and a moving leader.
    Group MakeGroup(const VX5Vector& offset, const VX5Vector& memberAt)
    {
        RMSelfTypedBrigade& leader = Leader(0, VX5Vector(10.0f, 10.0f));
        RMSelfTypedBrigade& member = Fighter(0, memberAt);
        Join(member, leader);
        // Both targets get the same offset, so the expected goals hold whichever of the two
        // UpdateGoal looks up.
        member.formationManager.SetGroupOffset(RMFormationManager::LocalTarget, offset);
        member.formationManager.SetGroupOffset(RMFormationManager::GroupTarget, offset);
        return {&leader, &member};
    }
    static void ExpectPoint(const VX5Vector& expected, const VX5Vector& actual, const char* name)
    {
        // The points come out of float arithmetic, hence a tolerance instead of equality. The name
        // tells which case of a parameterised test failed.
        EXPECT_NEAR(expected.x, actual.x, 1e-4f) << name;
        EXPECT_NEAR(expected.y, actual.y, 1e-4f) << name;
    }
};

// Following the leader (facing +y at (10, 10); the member's place 2.0 behind it).
struct FollowLeaderCase
{
    const char* name;
    // With the leader at (10, 10), a goal at y 13 is a short walk and one at y 30 a long one. With
    // the same offset, the first lets the member settle for its place at the goal, while the
    // second makes the place beside the leader count.
    VX5Vector leaderGoal;
    // Whether the member is ahead of its place, and by how much, decides between holding and
    // walking. With the place at (10, 8) and a distant leader goal, a member at y 9 is 1.0 past it
    // and holds, while one at y 20 is 12.0 past it and walks back.
    VX5Vector memberAt;
    // Lateral x, forward y in the leader's frame. Facing +y, (0, -2) gives (10, 8), and (-11, 0)
    // gives (21, 10), which is water, so the member stays at (17, 10).
    VX5Vector offset;
    VX5Vector expectedGoal;
    // False does not always mean that goalPos equals the member's position: past its place at the
    // leader's goal, the member at (10, 12) gets goalPos (10, 11) and still has no goal.
    bool expectedHasGoal;
};

class RMBrigadeFollowLeaderTest : public RMBrigadeGoalTest, public testing::WithParamInterface<FollowLeaderCase>
{
};

TEST_P(RMBrigadeFollowLeaderTest, ShouldFollowTheLeaderToItsPlace)
{
    const FollowLeaderCase& c = GetParam();
    const Group group = MakeGroup(c.offset, c.memberAt);
    // Only the goal changes and the leader stays at (10, 10), so the member sees a leader that is
    // about to walk. This has to come before the member's UpdateGoal, which reads it.
    group.leader->goalPos = c.leaderGoal;
    group.member->UpdateGoal();
    ExpectPoint(c.expectedGoal, group.member->goalPos, c.name);
    EXPECT_EQ(c.expectedHasGoal, group.member->hasGoal) << c.name;
}

// Lateral offsets run along (-y, x) of the facing: -11.0 aside puts the place in the water.
INSTANTIATE_TEST_SUITE_P(
    Follow, RMBrigadeFollowLeaderTest,
    testing::Values(
        FollowLeaderCase{"behind its place near the leader's goal: its place by the leader", VX5Vector(10.0f, 13.0f),
                   VX5Vector(10.0f, 5.0f), VX5Vector(0.0f, -2.0f), VX5Vector(10.0f, 8.0f), true},
        FollowLeaderCase{"past its place at the leader's goal: the place there", VX5Vector(10.0f, 13.0f),
                   VX5Vector(10.0f, 12.0f), VX5Vector(0.0f, -2.0f), VX5Vector(10.0f, 11.0f), false},
        FollowLeaderCase{"its place fallen behind near it while the leader moves: it holds", VX5Vector(10.0f, 30.0f),
                   VX5Vector(10.0f, 9.0f), VX5Vector(0.0f, -2.0f), VX5Vector(10.0f, 9.0f), false},
        FollowLeaderCase{"its place behind it but far: it walks back", VX5Vector(10.0f, 30.0f), VX5Vector(10.0f, 20.0f),
                   VX5Vector(0.0f, -2.0f), VX5Vector(10.0f, 8.0f), true},
        FollowLeaderCase{"its place ahead while the leader moves", VX5Vector(10.0f, 30.0f), VX5Vector(10.0f, 2.0f),
                   VX5Vector(0.0f, -2.0f), VX5Vector(10.0f, 8.0f), true},
        FollowLeaderCase{"its place in the water: it holds", VX5Vector(10.0f, 30.0f), VX5Vector(17.0f, 10.0f),
                   VX5Vector(-11.0f, 0.0f), VX5Vector(17.0f, 10.0f), false}));

TEST_F(RMBrigadeGoalTest, ShouldKeepWhereItIsWhenTheLeaderMarchesOnAFrontLine)
{
    // A zero offset would put the member on the leader itself at (10, 10), so a goal on the front
    // line cannot be mistaken for the ordinary place.
    const Group group = MakeGroup(VX5Vector(0.0f, 0.0f), VX5Vector(4.0f, 4.0f));
    group.leader->goalPos = VX5Vector(10.0f, 30.0f);
    auto line = std::make_unique<VX5LineSegment>();
    // The line crosses the leader's path 2.0 ahead of it, from x 5 to x 15.
    line->SetPoints(5.0f, 12.0f, 15.0f, 12.0f);
    group.leader->frontLine = std::move(line);
    group.member->UpdateGoal();
    EXPECT_TRUE(group.member->hasGoal);
    VX5Vector slot;
    // The expected point is asked of the leader instead of being written as numbers, so the test
    // checks that the member uses slot 0 of the leader's formation, however the line lays its
    // slots out.
    group.leader->GetFormationPos(slot, RMFormationManager::LocalTarget, 0, 0.0f, 0.0f, nullptr, nullptr);
    ExpectPoint(slot, group.member->goalPos, "on the front line");
}

TEST_F(RMBrigadeGoalTest, ShouldFollowTheLeaderOutOfAContainerOnceItStandsWithTheSlotFree)
{
    const Group group = MakeGroup(VX5Vector(0.0f, -2.0f), VX5Vector(6.0f, 6.0f));
    RMSelfTypedBrigade& holder = Fighter(0, VX5Vector(6.0f, 6.0f));
    // The holder's goal facing differs from the leader's +y, so the last check can tell whose
    // direction the member took on leaving.
    holder.goalDir = VX5Vector(1.0f, 0.0f);
    // Being contained is recorded on both sides, the member's link and the holder's contents. Both
    // are filled by hand here and have to agree.
    group.member->containerLink = holder.GetGameListLink();
    holder.contents.push_back(group.member->GetGameListLink());
    // The leader walks: the member waits inside.
    group.leader->goalPos = VX5Vector(10.0f, 30.0f);
    group.member->UpdateGoal();
    EXPECT_TRUE(group.member->IsInContainer()) << "the leader still walks without a path";
    ExpectPoint(VX5Vector(6.0f, 6.0f), group.member->goalPos, "it stays");
    // The leader stands: the member leaves through the holder's exit.
    group.leader->goalPos = group.leader->pos;
    // A goal equal to its own position is what makes the leader count as standing. The same
    // member, still inside after the first update, is now let out.
    group.member->UpdateGoal();
    EXPECT_FALSE(group.member->IsInContainer());
    // Fatal on failure because the next check dereferences the exit.
    ASSERT_NE(nullptr, group.member->containerExit);
    EXPECT_EQ(&holder, group.member->containerExit->container.Get());
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), group.member->dir) << "facing out of the holder's exit";
}

TEST_F(RMBrigadeGoalTest, ShouldKeepLandTroopsAboardAShipOffShore)
{
    // The leader will stand still, as it does when the member is let out in the test above, so
    // what keeps this member aboard is the ship and its place in the water.
    const Group group = MakeGroup(VX5Vector(0.0f, -2.0f), VX5Vector(25.0f, 6.0f));
    RMSelfTypedBrigade& ship = Fighter(0, VX5Vector(25.0f, 6.0f));
    ship.OwnType().waterunit = true;
    ship.OwnType().carrytroops = true;
    // Refreshed once the ship has its water type, because the region under it is what decides
    // whether the troops may land.
    ship.UpdateRegion();
    group.member->containerLink = ship.GetGameListLink();
    ship.contents.push_back(group.member->GetGameListLink());
    group.leader->goalPos = group.leader->pos;
    group.member->UpdateGoal();
    EXPECT_TRUE(group.member->IsInContainer()) << "the ship's region has no land";
    EXPECT_EQ(nullptr, group.member->containerExit);
}

TEST_F(RMBrigadeGoalTest, ShouldStandAtItsHoldersPlaceOrItsFormationWhenIdle)
{
    // The holder stands away from the held brigade's own (8, 8), so the goal shows whose position
    // was taken. Neither brigade has a leader or a command.
    RMSelfTypedBrigade& holder = Fighter(0, VX5Vector(3.0f, 4.0f));
    RMSelfTypedBrigade& held = Fighter(0, VX5Vector(8.0f, 8.0f));
    held.containerLink = holder.GetGameListLink();
    held.UpdateGoal();
    ExpectPoint(VX5Vector(3.0f, 4.0f), held.goalPos, "held");
    RMSelfTypedBrigade& free = Fighter(0, VX5Vector(8.0f, 8.0f));
    free.SetFormation(std::unique_ptr<RMEntityFormation>(m_line->CreateFormation(4)));
    free.UpdateGoal();
    ExpectPoint(VX5Vector(8.0f, 8.0f), free.goalPos, "where its formation stands");
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), free.goalDir);
}

TEST_F(RMBrigadeGoalTest, ShouldEndAnAttackWhoseTargetIsGone)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(5.0f, 15.0f));
    brigade.SetCurrentCommand(Order("attack", &foe));
    // Dropping the entry from the fixture's list removes the target while the command still refers
    // to it. The reference foe must not be used after this line.
    std::erase_if(m_brigades, [&](const auto& kept) { return kept.get() == &foe; });
    brigade.UpdateGoal();
    EXPECT_EQ(nullptr, brigade.currentCommand);
}

// The approach: to the target point, or to the enemy where that lies off usable ground; facing
// it beyond 2.0, keeping its facing within, untouched within 0.05.
struct ApproachCase
{
    const char* name;
    VX5Vector enemyAt;
    // Added to the enemy's position to get the target point. An enemy at (18, 5) with offset (4,
    // 0) gives (22, 5), which is water, so the goal falls back to (18, 5).
    VX5Vector offset;
    VX5Vector expectedGoal;
    // At distance 10.0 this is the direction to the enemy, at 1.0 the brigade's current facing,
    // and at 0.02 the goalDir it started with.
    VX5Vector expectedDir;
};

class RMBrigadeApproachTest : public RMBrigadeGoalTest, public testing::WithParamInterface<ApproachCase>
{
};

TEST_P(RMBrigadeApproachTest, ShouldApproachItsEnemy)
{
    const ApproachCase& c = GetParam();
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    // Points neither at any of the enemies nor along the brigade's facing, so an untouched goalDir
    // can be told from one that was set again.
    brigade.goalDir = VX5Vector(-1.0f, 0.0f);
    // Two units, because an enemy of a single unit is aimed at by that unit's own position, which
    // would replace the offset under test.
    RMSelfTypedBrigade& foe = Fighter(1, c.enemyAt, 2);
    RMEntityCommand* command = Order("attack", &foe, c.offset);
    brigade.SetCurrentCommand(command);
    brigade.UpdateGoal();
    ExpectPoint(c.expectedGoal, brigade.goalPos, c.name);
    ExpectPoint(c.expectedDir, brigade.goalDir, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Approach, RMBrigadeApproachTest,
    testing::Values(ApproachCase{"far: faces it", VX5Vector(5.0f, 15.0f), VX5Vector(0.0f, 0.0f),
                                 VX5Vector(5.0f, 15.0f), VX5Vector(0.0f, 1.0f)},
                    ApproachCase{"close: keeps its facing", VX5Vector(6.0f, 5.0f), VX5Vector(0.0f, 0.0f),
                                 VX5Vector(6.0f, 5.0f), VX5Vector(0.0f, 1.0f)},
                    ApproachCase{"arrived: the facing is left", VX5Vector(5.0f, 5.02f), VX5Vector(0.0f, 0.0f),
                                 VX5Vector(5.0f, 5.02f), VX5Vector(-1.0f, 0.0f)},
                    ApproachCase{"aim point in the water: the enemy's place", VX5Vector(18.0f, 5.0f),
                                 VX5Vector(4.0f, 0.0f), VX5Vector(18.0f, 5.0f), VX5Vector(1.0f, 0.0f)}));

TEST_F(RMBrigadeGoalTest, ShouldAimAtALoneUnitWhereItStands)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(5.0f, 15.0f), 1);
    // The unit has to be live before it can be moved, so the foe is cached first.
    foe.Cache();
    RMEntityUnit* unit = foe.units.front().Live();
    ASSERT_NE(nullptr, unit);
    unit->SetPosition(VX5Vector(6.0f, 14.0f));
    // The offset (3, 3) would lead to (8, 18). UpdateGoal has to overwrite it with the unit's
    // place relative to its brigade: (6, 14) less (5, 15) is (1, -1).
    brigade.SetCurrentCommand(Order("attack", &foe, VX5Vector(3.0f, 3.0f)));
    brigade.UpdateGoal();
    ExpectPoint(VX5Vector(1.0f, -1.0f), brigade.currentCommand->GetTargetOffset(), "the unit's offset");
    ExpectPoint(VX5Vector(6.0f, 14.0f), brigade.goalPos, "at the unit");
}

// Engaged: a swarm heads for the enemy's centre; others press forward, and give the attack up
// beyond an edge distance of 2.0.
TEST_F(RMBrigadeGoalTest, ShouldSwarmTheEnemysCentreOnceEngaged)
{
    // The way to the enemy is (3, 4) with length 5, which gives the expected facing (0.6, 0.8).
    // The type keeps its alwaysswarm setting here, while the press tests switch it off.
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(8.0f, 9.0f));
    RMEntityCommand* command = Order("attack", &foe);
    // Marks the attack as engaged directly, so no fight has to be played out. Without it the
    // brigade would still be approaching.
    command->SetVariable(RMEntityCommandType::VariableEngagedEnemy, RMEntityCommand::VariableData::FromInt(1));
    brigade.SetCurrentCommand(command);
    brigade.running = true;
    brigade.UpdateGoal();
    ExpectPoint(VX5Vector(8.0f, 9.0f), brigade.goalPos, "the enemy's centre");
    ExpectPoint(VX5Vector(0.6f, 0.8f), brigade.goalDir, "towards it");
    EXPECT_FALSE(brigade.running);
}

struct PressCase
{
    const char* name;
    // Measured from a brigade at y 5: at 6 the centres are 1.0 apart, which is already under the
    // limit of 2.0, and at 12 they are 7.0 apart.
    float enemyY;
    bool attackKept;
};

class RMBrigadePressTest : public RMBrigadeGoalTest, public testing::WithParamInterface<PressCase>
{
};

TEST_P(RMBrigadePressTest, ShouldPressForwardAndDropTheAttackWhenTheEnemyDrifts)
{
    const PressCase& c = GetParam();
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f), 2);
    // Without this the brigade would head for the enemy's centre instead of pressing straight
    // ahead.
    brigade.OwnType().alwaysswarm = false;
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(5.0f, c.enemyY), 2);
    RMEntityCommand* command = Order("attack", &foe);
    command->SetVariable(RMEntityCommandType::VariableEngagedEnemy, RMEntityCommand::VariableData::FromInt(1));
    brigade.SetCurrentCommand(command);
    // The press step grows with the time since this stamp, so the stamp has to come before the
    // clock advances. Half a day moves the goal by 0.5, from y 5 to 5.5.
    brigade.StampUpdateTime();
    AdvanceDays(0.5f);
    brigade.UpdateGoal();
    // Neither brigade was cached by the test itself. The edge distance needs the units' spread, so
    // UpdateGoal has to cache both sides.
    EXPECT_TRUE(brigade.IsCached()) << c.name;
    EXPECT_TRUE(foe.IsCached()) << c.name;
    // The step is the same in both cases: dropping the attack does not take back the goal set in
    // that update.
    ExpectPoint(VX5Vector(5.0f, 5.5f), brigade.goalPos, c.name);
    EXPECT_EQ(c.attackKept, brigade.currentCommand != nullptr) << c.name;
}

// The centres stand apart by the y offset less the radii of the cached units' spread.
INSTANTIATE_TEST_SUITE_P(Press, RMBrigadePressTest,
                         testing::Values(PressCase{"in contact", 6.0f, true}, PressCase{"drifted away", 12.0f, false}));

TEST_F(RMBrigadeGoalTest, ShouldDropTheAttackOnABlockedStep)
{
    // Just short of the water and facing it, so the half day's step of 0.5 would end at x 20.4 and
    // is refused.
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(19.9f, 5.0f), 2);
    brigade.OwnType().alwaysswarm = false;
    brigade.SetDirection(VX5Vector(1.0f, 0.0f), true);
    // Only 1.0 away, so the attack cannot end because of distance. The blocked step alone has to
    // end it.
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(19.9f, 6.0f), 2);
    RMEntityCommand* command = Order("attack", &foe);
    command->SetVariable(RMEntityCommandType::VariableEngagedEnemy, RMEntityCommand::VariableData::FromInt(1));
    brigade.SetCurrentCommand(command);
    brigade.StampUpdateTime();
    AdvanceDays(0.5f);
    brigade.UpdateGoal();
    ExpectPoint(VX5Vector(19.9f, 5.0f), brigade.goalPos, "it holds");
    EXPECT_EQ(nullptr, brigade.currentCommand);
}

// In range at missile range: the range must exceed the distance plus 3.0 times the share of a
// moving target's facing that points away.
struct RangeCase
{
    const char* name;
    // Laid off along +y from the archers. Against their range of 10.0, a standing target is
    // reached at 9.9 but not at 10.1.
    float distance;
    // The target faces straight away, so the full 3.0 is added: 6.9 counts as 9.9 and is in range,
    // 7.1 counts as 10.1 and is not.
    bool targetMovesAway;
    bool inRange;
};

class RMBrigadeRangeTest : public RMBrigadeGoalTest, public testing::WithParamInterface<RangeCase>
{
};

TEST_P(RMBrigadeRangeTest, ShouldStandOnceInMissileRange)
{
    const RangeCase& c = GetParam();
    RMSelfTypedBrigade& archers = Archers(0, VX5Vector(5.0f, 5.0f), 10.0f);
    // Set beforehand so that the test shows both outcomes: standing in range clears it, closing in
    // leaves it on.
    archers.running = true;
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(5.0f, 5.0f + c.distance));
    // A goal ahead of the foe is enough to make it count as moving; its position stays the same.
    if (c.targetMovesAway)
        foe.goalPos = VX5Vector(5.0f, 30.0f);
    archers.SetCurrentCommand(Order("attackrange", &foe));
    archers.UpdateGoal();
    if (c.inRange)
        ExpectPoint(archers.pos, archers.goalPos, c.name);
    else
        ExpectPoint(foe.pos, archers.goalPos, c.name);
    EXPECT_EQ(!c.inRange, archers.running) << c.name;
    EXPECT_EQ(archers.dir, archers.goalDir) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Range, RMBrigadeRangeTest,
                         testing::Values(RangeCase{"standing, within", 9.9f, false, true},
                                         RangeCase{"standing, beyond", 10.1f, false, false},
                                         RangeCase{"walking away, within with the lead", 6.9f, true, true},
                                         RangeCase{"walking away, beyond with the lead", 7.1f, true, false}));

// The generic rule: a walk to the target point, taking the command's facing when it is one.
TEST_F(RMBrigadeGoalTest, ShouldWalkToTheCommandsPointAndStandWithinItsReach)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    // With no target brigade the offset is the point itself, so the brigade heads for (9, 5).
    RMEntityCommand* command = Order("walk", nullptr, VX5Vector(9.0f, 5.0f));
    command->SetTargetDir(VX5Vector(1.0f, 0.0f));
    brigade.SetCurrentCommand(command);
    brigade.running = true;
    brigade.UpdateGoal();
    ExpectPoint(VX5Vector(9.0f, 5.0f), brigade.goalPos, "the point");
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), brigade.goalDir);
    EXPECT_TRUE(brigade.running);
    // The same command is aimed again at the brigade's own position, so the second update finds
    // the distance zero, keeps the brigade in place and ends its run.
    command->SetTargetOffset(brigade.pos);
    brigade.UpdateGoal();
    ExpectPoint(brigade.pos, brigade.goalPos, "arrived");
    EXPECT_FALSE(brigade.running);
}
} // namespace
