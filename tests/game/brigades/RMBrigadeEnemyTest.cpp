// Tests of a brigade's enemy: the reach in which it picks and keeps one, who is never picked, ties, the command's target, the enemy near, a brigade out of the fight and the facing towards the enemy.
#include "game/brigades/RMBrigadeFieldFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Puts single brigades on a field, runs one enemy update and reads back what it left in enemy,
// enemyDir, enemyNear and enemySearchTimer. Faction 0 stands for the player and faction 1 for the
// computer. Two paths lead to an enemy: the search, which runs when its timer is due, and the
// check that keeps or drops the enemy already held. Step lets a test choose the path, so a case
// about keeping is not blurred by a fresh pick. The parameterised classes below add nothing but
// their case type.
class RMBrigadeEnemyTest : public RMBrigadeFieldFixture
{
protected:
    // One enemy step with the search due (search) or not.
    static void Step(RMBrigade& brigade, bool search)
    {
        // Stamping first makes the elapsed time zero, so the timer set next reaches UpdateEnemy
        // unchanged.
        brigade.StampUpdateTime();
        // A search falls due past 0.1 days: 0.2 is over that, and 0.0 leaves just the check of the
        // enemy already held.
        brigade.enemySearchTimer = search ? 0.2f : 0.0f;
        // The regions have to be current before the update, since the brigades were placed by
        // hand.
        brigade.RefreshRegions();
        brigade.UpdateEnemy();
    }
};

// Archers with a missile range of 20.0 pick within 23.0 and keep to 28.0; melee troops pick
// within 7.0 and keep to 12.0.
struct ReachCase
{
    const char* name;
    // Above zero it makes the brigade archers with this range; zero makes it a melee brigade.
    float missileRange;
    float distance;
    // True tests the keeping reach, false the picking reach.
    bool alreadyEnemy;
    bool expected;
};

class RMBrigadeEnemyReachTest : public RMBrigadeEnemyTest, public testing::WithParamInterface<ReachCase>
{
};

TEST_P(RMBrigadeEnemyReachTest, ShouldPickAndKeepAnEnemyWithinItsReach)
{
    const ReachCase& c = GetParam();
    // Starting at 2.0 leaves room for the longest case, which puts the foe at 2.0 + 28.1 = 30.1.
    RMSelfTypedBrigade& brigade = c.missileRange > 0.0f ? Archers(0, VX5Vector(2.0f, 2.0f), c.missileRange)
                                                        : Fighter(0, VX5Vector(2.0f, 2.0f));
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(2.0f, 2.0f + c.distance));
    if (c.alreadyEnemy)
        brigade.enemy = foe.gameListLink;
    // With an enemy already held the search stays off, so the result comes from the keeping rule
    // alone; without one the search must run for a pick to happen.
    Step(brigade, !c.alreadyEnemy);
    EXPECT_EQ(c.expected ? &foe : nullptr, brigade.enemy.Get()) << c.name;
    // A brigade left without an enemy has a zero direction, not the last one it faced.
    if (!c.expected)
        EXPECT_EQ(VX5Vector(0.0f, 0.0f), brigade.enemyDir) << c.name;
}

// Each limit is tried 0.1 to either side. The keeping reach is 5.0 longer than the picking reach
// for both kinds, so a foe at 25.0 from these archers would not be picked but would be kept, and a
// foe moving about the picking limit does not come and go as the enemy.
INSTANTIATE_TEST_SUITE_P(Reach, RMBrigadeEnemyReachTest,
                         testing::Values(ReachCase{"archers pick within 23", 20.0f, 22.9f, false, true},
                                         ReachCase{"archers pick nothing beyond 23", 20.0f, 23.1f, false, false},
                                         ReachCase{"archers keep to 28", 20.0f, 27.9f, true, true},
                                         ReachCase{"archers drop beyond 28", 20.0f, 28.1f, true, false},
                                         ReachCase{"melee picks within 7", 0.0f, 6.9f, false, true},
                                         ReachCase{"melee picks nothing beyond 7", 0.0f, 7.1f, false, false},
                                         ReachCase{"melee keeps to 12", 0.0f, 11.9f, true, true},
                                         ReachCase{"melee drops beyond 12", 0.0f, 12.1f, true, false}));

// Who is never picked: a nearer brigade that is one of these loses to a plain enemy farther off.
struct SkipCase
{
    const char* name;
    // Turns the near foe into something that is no enemy; the holder is passed for the case that
    // needs a container.
    std::function<void(RMSelfTypedBrigade& near, RMBrigade& holder)> make;
};

class RMBrigadeEnemySkipTest : public RMBrigadeEnemyTest, public testing::WithParamInterface<SkipCase>
{
};

TEST_P(RMBrigadeEnemySkipTest, ShouldSkipBrigadesThatAreNoEnemy)
{
    const SkipCase& c = GetParam();
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    // Of the brigade's own side and about 27 away, so it cannot be picked itself.
    RMSelfTypedBrigade& holder = Fighter(0, VX5Vector(15.0f, 30.0f));
    // At 2.0 this foe would win over the one at 5.0 if it were not skipped. Both lie within the
    // melee reach of 7.0, so a wrong pick shows as the near one and not as no enemy.
    RMSelfTypedBrigade& near = Fighter(1, VX5Vector(5.0f, 7.0f));
    RMSelfTypedBrigade& far = Fighter(1, VX5Vector(5.0f, 10.0f));
    c.make(near, holder);
    Step(brigade, true);
    EXPECT_EQ(&far, brigade.enemy.Get()) << c.name;
}

// The ship case changes the near brigade's own type; the far one must keep a land type, or it
// would be skipped as well and nothing would be picked.
INSTANTIATE_TEST_SUITE_P(
    Skips, RMBrigadeEnemySkipTest,
    testing::Values(SkipCase{"a dummy", [](RMSelfTypedBrigade& near, RMBrigade&) { near.dummy = true; }},
                    SkipCase{"a surrendered brigade",
                             [](RMSelfTypedBrigade& near, RMBrigade&) {
                                 near.SetCaptiveState(RMBrigade::CaptiveSurrendered);
                             }},
                    SkipCase{"a held brigade",
                             [](RMSelfTypedBrigade& near, RMBrigade& holder) {
                                 // Sets the link on the held side alone; the holder's contents
                                 // stay empty, so the skip has to rest on this link.
                                 near.containerLink = holder.GetGameListLink();
                             }},
                    SkipCase{"a ship", [](RMSelfTypedBrigade& near, RMBrigade&) { near.OwnType().waterunit = true; }},
                    SkipCase{"a brigade of its own side", [](RMSelfTypedBrigade& near, RMBrigade&) { near.faction = 0; }},
                    SkipCase{"a hidden brigade", [](RMSelfTypedBrigade& near, RMBrigade&) { near.fogHidden = 1; }}));

TEST_F(RMBrigadeEnemyTest, ShouldPickTheFirstMetOfTwoEquallyNearEnemies)
{
    // Both foes stand exactly 4.0 away, one along y and one along x, so the direction checked at
    // the end also tells which was picked.
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& first = Fighter(1, VX5Vector(5.0f, 9.0f));
    Fighter(1, VX5Vector(9.0f, 5.0f));
    Step(brigade, true);
    EXPECT_EQ(&first, brigade.enemy.Get());
    // A search that has run starts the wait for the next one from zero.
    EXPECT_FLOAT_EQ(0.0f, brigade.enemySearchTimer);
    EXPECT_FALSE(brigade.enemyNear) << "4.0 apart";
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), brigade.enemyDir);
}

// The timer gathers elapsed days between searches: 0.05 + 0.04 = 0.09 is too little, then 0.09 +
// 0.02 = 0.11 passes 0.1, so the search runs and the timer returns to zero.
TEST_F(RMBrigadeEnemyTest, ShouldSearchOnlyOnceATenthOfADayHasGone)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    Fighter(1, VX5Vector(5.0f, 9.0f));
    // Done by hand because Step would overwrite the timer that this test is about.
    brigade.RefreshRegions();
    brigade.enemySearchTimer = 0.05f;
    AdvanceDays(0.04f);
    brigade.UpdateEnemy();
    EXPECT_EQ(nullptr, brigade.enemy.Get());
    EXPECT_NEAR(0.09f, brigade.enemySearchTimer, 1e-4f);
    // Without a new stamp the next update would count the first 0.04 days again and add 0.06
    // instead of 0.02.
    brigade.StampUpdateTime();
    AdvanceDays(0.02f);
    brigade.UpdateEnemy();
    EXPECT_NE(nullptr, brigade.enemy.Get());
    EXPECT_FLOAT_EQ(0.0f, brigade.enemySearchTimer);
}

// The group's command names the enemy when it is of another side; else the nearest one is.
struct CommandTargetCase
{
    const char* name;
    int32_t targetFaction;
    // False means the brigade falls back on the nearest foe.
    bool expectTarget;
};

class RMBrigadeEnemyCommandTest : public RMBrigadeEnemyTest, public testing::WithParamInterface<CommandTargetCase>
{
};

TEST_P(RMBrigadeEnemyCommandTest, ShouldTakeTheCommandsTargetOfAnotherSide)
{
    const CommandTargetCase& c = GetParam();
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& nearest = Fighter(1, VX5Vector(5.0f, 7.0f));
    // At 25.0 the target lies far outside the melee reach, even the 12.0 for keeping, so it can
    // become the enemy through the command alone. The foe at 2.0 is what the search would pick.
    RMSelfTypedBrigade& target = Fighter(c.targetFaction, VX5Vector(5.0f, 30.0f));
    brigade.SetCurrentCommand(Order("attack", &target));
    Step(brigade, true);
    EXPECT_EQ(c.expectTarget ? static_cast<RMBrigade*>(&target) : &nearest, brigade.enemy.Get()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, RMBrigadeEnemyCommandTest,
                         testing::Values(CommandTargetCase{"an enemy far off", 1, true},
                                         CommandTargetCase{"a brigade of its own side", 0, false}));

TEST_F(RMBrigadeEnemyTest, ShouldTakeTheGroupLeadersTarget)
{
    RMSelfTypedBrigade& leader = Leader(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& member = Fighter(0, VX5Vector(5.0f, 5.0f));
    // Joining makes the leader's current command the one that the member's update looks at.
    Join(member, leader);
    Fighter(1, VX5Vector(5.0f, 7.0f));
    RMSelfTypedBrigade& target = Fighter(1, VX5Vector(5.0f, 30.0f));
    leader.SetCurrentCommand(Order("attack", &target));
    Step(member, true);
    EXPECT_EQ(&target, member.enemy.Get());
}

// The refusal has to come before anything is written: the old enemy stays, and the timer still
// reads 0.2, so a search is still due at the next update.
TEST_F(RMBrigadeEnemyTest, ShouldRefuseADummyTargetAndLeaveTheEnemyAndTimer)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& kept = Fighter(1, VX5Vector(5.0f, 9.0f));
    RMSelfTypedBrigade& dummy = Leader(1, VX5Vector(5.0f, 20.0f));
    brigade.enemy = kept.gameListLink;
    brigade.SetCurrentCommand(Order("attack", &dummy));
    // The parts of Step are laid out here so that the failing UpdateEnemy runs alone inside
    // ErrorOf. The stamp also matters to the last check, as elapsed days would otherwise be added
    // to the 0.2.
    brigade.StampUpdateTime();
    brigade.RefreshRegions();
    brigade.enemySearchTimer = 0.2f;
    const std::string expected = "Error setting enemy brigade. Target brigade is a dummy brigade. (" +
                                 std::to_string(brigade.GetID()) + " " + brigade.GetTypeName() + " -> " +
                                 std::to_string(dummy.GetID()) + " " + dummy.GetTypeName() + ")";
    EXPECT_EQ(expected, ErrorOf([&] { brigade.UpdateEnemy(); }));
    EXPECT_EQ(&kept, brigade.enemy.Get());
    EXPECT_FLOAT_EQ(0.2f, brigade.enemySearchTimer);
}

// The search is due in both steps, so the melee flag is the one thing that changes. While it is
// set the enemy at 5.0 stays; once it is cleared the foe at 1.0 takes its place.
TEST_F(RMBrigadeEnemyTest, ShouldKeepItsEnemyInMeleeOverANearerOne)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& kept = Fighter(1, VX5Vector(5.0f, 10.0f));
    Fighter(1, VX5Vector(5.0f, 6.0f));
    brigade.enemy = kept.gameListLink;
    brigade.SetFlag(RMBrigade::FlagInMelee, true);
    Step(brigade, true);
    EXPECT_EQ(&kept, brigade.enemy.Get()) << "in melee";
    brigade.SetFlag(RMBrigade::FlagInMelee, false);
    Step(brigade, true);
    EXPECT_NE(&kept, brigade.enemy.Get()) << "out of melee the nearer one";
}

// An enemy near: an edge within 3.3, or melee within 0.2 days; both brigades are then cached.
struct NearCase
{
    const char* name;
    float distance;
    // Days since the last melee; 10.0 is long enough ago for the distance alone to decide.
    float meleeTimer;
    bool expected;
};

class RMBrigadeEnemyNearTest : public RMBrigadeEnemyTest, public testing::WithParamInterface<NearCase>
{
};

TEST_P(RMBrigadeEnemyNearTest, ShouldKnowWhenAnEnemyIsNear)
{
    const NearCase& c = GetParam();
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f), 2);
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(5.0f, 5.0f + c.distance), 2);
    // Set before the step, as the update reads it when it decides whether an enemy is near.
    brigade.meleeTimer = c.meleeTimer;
    Step(brigade, true);
    EXPECT_EQ(c.expected, brigade.enemyNear) << c.name;
    EXPECT_EQ(c.expected, brigade.IsCached()) << c.name;
    // The foe is cached along with the brigade if it was picked, which takes a distance within
    // 7.0. At 9.0 the recent melee still makes the brigade near and cached, but there is no enemy
    // to cache with it.
    EXPECT_EQ(c.expected && c.distance < 7.0f, foe.IsCached()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Near, RMBrigadeEnemyNearTest,
                         testing::Values(NearCase{"edge within 3.3", 3.2f, 10.0f, true},
                                         NearCase{"edge beyond 3.3", 3.4f, 10.0f, false},
                                         NearCase{"melee a moment ago", 6.0f, 0.1f, true},
                                         NearCase{"no enemy in reach, melee a moment ago", 9.0f, 0.1f, true},
                                         NearCase{"melee long ago", 6.0f, 0.3f, false}));

TEST_F(RMBrigadeEnemyTest, ShouldPruneOldHitAndEngagementRecords)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& other = Fighter(1, VX5Vector(15.0f, 30.0f));
    // Moves the clock on so that the oldest record, 1.1 days back, still lies after the start of
    // the game.
    AdvanceDays(2.0f);
    const float now = Game().GetGameTime().GetDay();
    brigade.hitBy[1] = {other.gameListLink, now - 0.9f};
    brigade.hitBy[2] = {other.gameListLink, now - 1.1f};
    // As fresh as can be but linked to no brigade, so it must go for its empty link and not for
    // its age.
    brigade.hitBy[3] = {RMBrigade::Link(), now};
    brigade.engagedBy[1] = {other.gameListLink, now - 0.4f};
    brigade.engagedBy[2] = {other.gameListLink, now - 0.6f};
    Step(brigade, true);
    EXPECT_EQ(1u, brigade.hitBy.size());
    EXPECT_TRUE(brigade.hitBy.contains(1));
    EXPECT_EQ(1u, brigade.engagedBy.size());
    EXPECT_TRUE(brigade.engagedBy.contains(1));
}

// Everything about the fight is filled in beforehand, with the foe 1.0 away and a search due, so
// being held must both clear the old state and keep the search from picking the foe again.
TEST_F(RMBrigadeEnemyTest, ShouldBeOutOfTheFightInsideAContainer)
{
    RMSelfTypedBrigade& holder = Fighter(0, VX5Vector(15.0f, 30.0f));
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(5.0f, 6.0f));
    brigade.enemy = foe.gameListLink;
    brigade.enemyDir = VX5Vector(0.0f, 1.0f);
    brigade.enemyNear = true;
    brigade.hitBy[1] = {foe.gameListLink, 0.0f};
    brigade.engagedBy[1] = {foe.gameListLink, 0.0f};
    brigade.containerLink = holder.GetGameListLink();
    Step(brigade, true);
    EXPECT_EQ(nullptr, brigade.enemy.Get());
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), brigade.enemyDir);
    EXPECT_TRUE(brigade.hitBy.empty());
    EXPECT_TRUE(brigade.engagedBy.empty());
    EXPECT_FALSE(brigade.enemyNear);
}

// At 3.0 the foes are well within the keeping reach and no search is due, so a drop can come from
// nothing but the fog or the surrender. Fog counts for faction 0 alone: the computer's brigade
// keeps an enemy that is hidden in the same way.
TEST_F(RMBrigadeEnemyTest, ShouldDropAnEnemyHiddenFromThePlayerOrSurrendered)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(5.0f, 8.0f));
    brigade.enemy = foe.gameListLink;
    foe.fogHidden = 1;
    Step(brigade, false);
    EXPECT_EQ(nullptr, brigade.enemy.Get()) << "hidden from the player";

    RMSelfTypedBrigade& computer = Fighter(1, VX5Vector(10.0f, 5.0f));
    RMSelfTypedBrigade& hidden = Fighter(0, VX5Vector(10.0f, 8.0f));
    hidden.fogHidden = 1;
    computer.enemy = hidden.gameListLink;
    Step(computer, false);
    EXPECT_EQ(&hidden, computer.enemy.Get()) << "the computer keeps what the player does not see";
    hidden.SetCaptiveState(RMBrigade::CaptiveSurrendered);
    Step(computer, false);
    EXPECT_EQ(nullptr, computer.enemy.Get()) << "surrendered";
}

// Move style 3 keeps its facing while it looks nearly at its enemy: within 0.86 (cosine) of a
// moving enemy, within 0.965 of a standing one; other styles always face it.
struct FacingCase
{
    const char* name;
    int32_t moveStyle;
    // The foe stands at y 9.0, 4.0 ahead of the brigade at (5, 5); the distance aside is enemyX -
    // 5.0.
    float enemyX;
    bool enemyMoving;
    // True expects the brigade's own dir as enemyDir, false the exact direction to the enemy.
    bool keepsFacing;
};

class RMBrigadeEnemyFacingTest : public RMBrigadeEnemyTest, public testing::WithParamInterface<FacingCase>
{
};

// The foe at x 6.5 is the telling pair: its cosine of 0.936 is below 0.965, so the brigade turns
// to it while it stands, but above 0.86, so the brigade holds its facing while it moves.
TEST_P(RMBrigadeEnemyFacingTest, ShouldFaceItsEnemy)
{
    const FacingCase& c = GetParam();
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    brigade.OwnType().movestyle = c.moveStyle;
    RMSelfTypedBrigade& foe = Fighter(1, VX5Vector(c.enemyX, 9.0f));
    // A goal 3.0 beyond its position is what makes the foe count as moving; no time passes, so it
    // stays where it is.
    if (c.enemyMoving)
        foe.goalPos = VX5Vector(c.enemyX, 12.0f);
    brigade.enemy = foe.gameListLink;
    Step(brigade, false);
    // Measured between the centres, which the expected cosines rest on as well.
    const VX5Vector toEnemy = VX5Vector::DirectionTo(brigade.centre, foe.centre);
    const VX5Vector expected = c.keepsFacing ? brigade.dir : toEnemy;
    EXPECT_NEAR(expected.x, brigade.enemyDir.x, 1e-5f) << c.name;
    EXPECT_NEAR(expected.y, brigade.enemyDir.y, 1e-5f) << c.name;
}

// At 4.0 ahead, 1.0 aside is a cosine of 0.970, 1.5 aside 0.936, 2.5 aside 0.848.
INSTANTIATE_TEST_SUITE_P(Facing, RMBrigadeEnemyFacingTest,
                         testing::Values(FacingCase{"steady, standing enemy nearly ahead", 3, 6.0f, false, true},
                                         FacingCase{"steady, standing enemy off the cone", 3, 6.5f, false, false},
                                         FacingCase{"steady, moving enemy within the wide cone", 3, 6.5f, true, true},
                                         FacingCase{"steady, moving enemy off the wide cone", 3, 7.5f, true, false},
                                         FacingCase{"other style always faces", 1, 6.0f, false, false}));

// The flock stands straight to the side, so the brigade's own facing and (1, 0) cannot be mistaken
// for each other. It remains the enemy in both steps; just the facing changes once a command names
// it.
TEST_F(RMBrigadeEnemyTest, ShouldKeepItsFacingTowardsAnEnemyThatCannotFight)
{
    RMSelfTypedBrigade& brigade = Fighter(0, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& flock = Fighter(1, VX5Vector(8.0f, 5.0f));
    // No melee damage is what marks a brigade that cannot fight.
    flock.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 0.0f;
    brigade.enemy = flock.gameListLink;
    Step(brigade, false);
    EXPECT_EQ(brigade.dir, brigade.enemyDir);
    brigade.SetCurrentCommand(Order("attack", &flock));
    Step(brigade, false);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), brigade.enemyDir) << "the target of its command is faced";
}
} // namespace
