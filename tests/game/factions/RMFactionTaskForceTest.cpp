// Tests of RMFactionTaskForce: making task forces, membership, goals, the queries and the saved "aitaskforce" element.
#include "game/factions/RMFactionTaskForce.h"
#include "game/world/RMGameSaveReferences.h"
#include "support/AIForcesSupport.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Side = RMFactionTaskForce;

// Fixture for the cases on a single faction: AIForcesWorld supplies the brigades, and Make turns
// them into a task force of the Wardens. The query and save fixtures below build on it.
class RMFactionTaskForceTest : public AIForcesWorld
{
protected:
    // Brigades join the new force in the order of the list. The default tag is empty, and several
    // forces may share it. The default position (50, 60) differs from the brigade coordinates
    // written in these tests, so an assertion can tell the force's own position from one taken
    // over from a brigade. The returned reference dangles once RemoveTaskForce has run.
    RMFactionTaskForce& Make(const std::list<RMBrigade*>& brigades, const std::wstring& tag = L"",
                             const VX5Vector& position = VX5Vector(50.0f, 60.0f))
    {
        return *Wardens().MakeTaskForce(tag, brigades, position).Get();
    }
};

// The brigades stand at (1, 2) and (3, 4), yet both sides must read (50, 60). Adding a first ship
// moves the water side to that ship, so the position passed in has to be set after the brigades
// have joined.
TEST_F(RMFactionTaskForceTest, ShouldSetBothPositionsLastAndTakeAFactionId)
{
    RMBrigade& foot = Melee(10, VX5Vector(1.0f, 2.0f));
    RMBrigade& ship = Ship(11, VX5Vector(3.0f, 4.0f));
    // Read before the force is made, because making it advances the counter. The new id must be
    // exactly one higher.
    const uint32_t before = Wardens().GetMaxFactionId();
    RMFactionTaskForce& force = Make({&foot, &ship});
    EXPECT_EQ(before + 1, force.GetId());
    EXPECT_TRUE(Wardens().GetUsedIds().contains(force.GetId()));
    EXPECT_EQ(VX5Vector(50.0f, 60.0f), force.GetPosition(Side::SideLand));
    EXPECT_EQ(VX5Vector(50.0f, 60.0f), force.GetPosition(Side::SideWater));
    // ASSERT rather than EXPECT, since front() on an empty list would be undefined.
    ASSERT_EQ(1u, force.GetBrigades(Side::SideLand).size());
    ASSERT_EQ(1u, force.GetBrigades(Side::SideWater).size());
    EXPECT_EQ(&foot, force.GetBrigades(Side::SideLand).front().Get());
    // Membership is kept in two places, the force's side lists and the brigade's taskForce
    // reference, and both must agree.
    EXPECT_EQ(&force, foot.taskForce.Get());
    EXPECT_EQ(&force, ship.taskForce.Get());
}

// The force starts with no ship, so its water side still holds (50, 60). The first ship moves it
// to (7, 8) and the second, at (9, 9), leaves it there. Taking out the last land brigade does not
// reset the land side.
TEST_F(RMFactionTaskForceTest, ShouldGiveTheWaterSideTheFirstShipsPositionAndKeepASidesPositionWhenItEmpties)
{
    RMBrigade& foot = Melee(10, VX5Vector(1.0f, 2.0f));
    RMFactionTaskForce& force = Make({&foot});
    // The order of these two calls decides the expected value, because the water position comes
    // from whichever ship joins while that side is empty.
    force.AddBrigade(BrigadeLink(Ship(11, VX5Vector(7.0f, 8.0f))));
    force.AddBrigade(BrigadeLink(Ship(12, VX5Vector(9.0f, 9.0f))));
    EXPECT_EQ(VX5Vector(7.0f, 8.0f), force.GetPosition(Side::SideWater));
    EXPECT_EQ(VX5Vector(50.0f, 60.0f), force.GetPosition(Side::SideLand));
    EXPECT_TRUE(force.RemoveBrigade(10));
    EXPECT_EQ(VX5Vector(50.0f, 60.0f), force.GetPosition(Side::SideLand));
    // RemoveBrigade also clears the brigade's own reference, so the caller need not do it.
    EXPECT_FALSE(foot.taskForce.IsValid());
}

// Tags must be unique within one faction, with two exceptions to the refusal shown here: an
// untagged force can be made repeatedly, and another faction may reuse "north". Lookup is
// case-sensitive, so "North" finds nothing.
TEST_F(RMFactionTaskForceTest, ShouldRefuseATagInUseWithinAFactionOnly)
{
    Make({}, L"north");
    Make({});
    Make({});
    EXPECT_EQ(3u, Wardens().GetTaskForces().size());
    // Counted before the refused call, to prove that a refusal does not use up a faction id. A tag
    // check made after taking the id would leave the count one higher.
    const uint32_t used = static_cast<uint32_t>(Wardens().GetUsedIds().size());
    EXPECT_EQ(L"Error making task force. Tag already used: north", ThrownMessage([this] { Make({}, L"north"); }));
    EXPECT_EQ(used, Wardens().GetUsedIds().size());
    // The list type is written out because MakeTaskForce is also called with a list of
    // BrigadeLink, and bare braces would not say which is meant.
    EXPECT_NO_THROW(Raiders().MakeTaskForce(L"north", std::list<RMBrigade*>{}, VX5Vector()));
    EXPECT_TRUE(Wardens().FindTaskForceByTag(L"north").IsValid());
    EXPECT_FALSE(Wardens().FindTaskForceByTag(L"North").IsValid());
}

// Both forces are untagged, so the id alone tells them apart. An id that no force has yields an
// invalid link, not an exception.
TEST_F(RMFactionTaskForceTest, ShouldFindTaskForcesById)
{
    RMFactionTaskForce& first = Make({});
    RMFactionTaskForce& second = Make({});
    EXPECT_EQ(&second, Wardens().FindTaskForceById(second.GetId()).Get());
    EXPECT_EQ(&first, Wardens().FindTaskForceById(first.GetId()).Get());
    EXPECT_FALSE(Wardens().FindTaskForceById(999).IsValid());
}

// The second link is default-constructed and refers to no brigade. It must be passed over without
// an error and without being counted, which leaves one member out of two links.
TEST_F(RMFactionTaskForceTest, ShouldSkipDeadReferencesWhenMadeFromLinks)
{
    RMBrigade& foot = Melee(10);
    const std::list<RMEntityFaction::BrigadeLink> links{BrigadeLink(foot), RMEntityFaction::BrigadeLink()};
    RMFactionTaskForce& force = *Wardens().MakeTaskForce(L"", links, VX5Vector()).Get();
    EXPECT_EQ(1u, force.CountBrigades(Side::SideBoth));
}

// A brigade belongs to at most one task force. AddBrigade takes it out of the old one itself, so
// no RemoveBrigade call comes first, and the brigade's reference ends on the new force.
TEST_F(RMFactionTaskForceTest, ShouldMoveABrigadeOutOfItsOldTaskForce)
{
    RMBrigade& foot = Melee(10);
    RMFactionTaskForce& first = Make({&foot});
    RMFactionTaskForce& second = Make({});
    second.AddBrigade(BrigadeLink(foot));
    EXPECT_FALSE(first.HasBrigade(10));
    EXPECT_TRUE(second.HasBrigade(10));
    EXPECT_EQ(&second, foot.taskForce.Get());
}

// RemoveBrigade has separate answers for two situations: false when the id is not in this force's
// lists, and an exception when it is listed but the brigade's own reference names another force.
TEST_F(RMFactionTaskForceTest, ShouldAnswerFalseForAnAbsentBrigadeAndRefuseOneOfAnotherTaskForce)
{
    RMBrigade& foot = Melee(10);
    RMFactionTaskForce& first = Make({&foot});
    RMFactionTaskForce& second = Make({});
    EXPECT_FALSE(second.RemoveBrigade(10));
    EXPECT_FALSE(first.RemoveBrigade(77));
    EXPECT_TRUE(first.HasBrigade(10));
    // Overwriting the reference by hand makes the two records disagree: first still lists the
    // brigade, while the brigade points to second. AddBrigade would have moved it and kept them
    // consistent.
    foot.taskForce = second.GetSelf();
    EXPECT_EQ(L"Error removing brigade from taskforce. Brigade is in a different taskforce.",
              ThrownMessage([&first] { first.RemoveBrigade(10); }));
}

TEST_F(RMFactionTaskForceTest, ShouldReleaseItsIdAndLeaveTheBrigadesReferencesDeadWhenRemoved)
{
    RMBrigade& foot = Melee(10);
    RMFactionTaskForce& force = Make({&foot});
    // Copied out first, because force must not be touched after RemoveTaskForce.
    const uint32_t id = force.GetId();
    Wardens().RemoveTaskForce(force.GetSelf());
    EXPECT_FALSE(Wardens().GetUsedIds().contains(id));
    // The test never clears this reference. It goes dead along with the force, so code that holds
    // a brigade has to check IsValid before following taskForce.
    EXPECT_FALSE(foot.taskForce.IsValid());
    EXPECT_TRUE(Wardens().GetTaskForces().empty());
}

// Points of interest follow membership. SetGoal makes one for the brigade already present,
// AddBrigade makes one for the newcomer on its own side, and RemoveBrigade drops it again.
TEST_F(RMFactionTaskForceTest, ShouldGiveTheGoalAPointForEachBrigadeAndClearItsPlan)
{
    RMTestGoal& goal = MakeGoal();
    RMBrigade& foot = Melee(10);
    RMBrigade& ship = Ship(11);
    RMFactionTaskForce& force = Make({&foot});
    force.SetGoal(goal.GetSelf());
    ASSERT_EQ(1u, force.GetPOIs(Side::SideLand).size());
    EXPECT_EQ(goal.FindObjectPOI(10), force.GetPOIs(Side::SideLand).front());
    // A nonzero stage gives the goal a plan in progress to lose. resets reads 1 after SetGoal and
    // AddBrigade together, so just one reset came from the two calls.
    goal.stage = 3;
    force.AddBrigade(BrigadeLink(ship));
    EXPECT_EQ(1u, goal.resets);
    ASSERT_EQ(1u, force.GetPOIs(Side::SideWater).size());
    EXPECT_EQ(goal.FindObjectPOI(11), force.GetPOIs(Side::SideWater).front());
    force.RemoveBrigade(11);
    EXPECT_TRUE(force.GetPOIs(Side::SideWater).empty());
}

// First half: a living goal is detached, and the brigade loses its command with it. Second half:
// the goal has already died, so its points are dropped but the brigade keeps its command.
TEST_F(RMFactionTaskForceTest, ShouldClearCommandsOnDetachOnlyWhileTheGoalLives)
{
    RMBrigade& foot = Melee(10);
    RMFactionTaskForce& force = Make({&foot});
    RMTestGoal& goal = MakeGoal();
    force.SetGoal(goal.GetSelf());
    // release() gives up the unique pointer's ownership, so the command is the brigade's from here
    // on.
    foot.SetCurrentCommand(Command("move", VX5Vector()).release());
    // With a living goal this call must change nothing: the command and the goal link are checked
    // again before the real DetachGoal.
    force.DetachGoalIfDead();
    EXPECT_NE(nullptr, foot.currentCommand);
    EXPECT_EQ(&goal, force.GetGoal().Get());
    force.DetachGoal();
    EXPECT_EQ(nullptr, foot.currentCommand);
    EXPECT_FALSE(force.GetGoal().IsValid());
    EXPECT_TRUE(force.GetPOIs(Side::SideLand).empty());

    RMTestGoal& later = MakeGoal();
    force.SetGoal(later.GetSelf());
    foot.SetCurrentCommand(Command("move", VX5Vector()).release());
    // Marking the goal finished is followed by ThinkGoals, which lets go of it. The force's link
    // is therefore dead by the time DetachGoalIfDead runs, and later is not used again.
    later.SetFinished(true);
    Wardens().ThinkGoals();
    force.DetachGoalIfDead();
    EXPECT_NE(nullptr, foot.currentCommand);
    EXPECT_TRUE(force.GetPOIs(Side::SideLand).empty());
    // No goal is left to take this command away, so the test clears it itself.
    foot.SetCurrentCommand(nullptr);
}

// The return value says whether anything was purged: false while the point exists, true once it is
// gone.
TEST_F(RMFactionTaskForceTest, ShouldPurgeThePointsOfLostBrigades)
{
    RMTestGoal& goal = MakeGoal();
    RMBrigade& foot = Melee(10);
    RMFactionTaskForce& force = Make({&foot});
    force.SetGoal(goal.GetSelf());
    EXPECT_FALSE(force.PurgeLostPOIs());
    // Just the point is deleted. The brigade is alive and still a member, so the purge has to go
    // by the points themselves and not by the brigades.
    goal.DeletePOI(goal.FindObjectPOI(10));
    EXPECT_TRUE(force.PurgeLostPOIs());
    EXPECT_TRUE(force.GetPOIs(Side::SideLand).empty());
}

// ScoredBrigades is ordered by score, lowest first, so the best brigade is found at rbegin(). The
// ship takes part in the force but not in the result, because SideLand is asked for: two scores
// from three brigades.
TEST_F(RMFactionTaskForceTest, ShouldScoreTheBrigadesOfASide)
{
    RMBrigade& small = Melee(10);
    small.SetUnitCount(3);
    RMBrigade& large = Melee(11);
    large.SetUnitCount(9);
    RMFactionTaskForce& force = Make({&small, &large, &Ship(12)});
    RMFactionTaskForce::ScoredBrigades scores;
    // The scorer's float is the sorting key, here the unit count: 3 for small and 9 for large. It
    // ignores its two pointer arguments and captures nothing.
    force.ScoreBrigades(
        Side::SideLand, scores, [](void*, void*, RMBrigade* brigade) { return float(brigade->GetUnitCount()); },
        nullptr, nullptr);
    ASSERT_EQ(2u, scores.size());
    EXPECT_EQ(&large, scores.rbegin()->second.Get());
    EXPECT_EQ(&small, scores.begin()->second.Get());
}

// The queries, each on a task force of the brigades a case makes.
struct QueryCase
{
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits or underscores.
    const char* name;
    // Runs inside the test, when the world exists. Brigades could not be made while the table
    // itself is being built, since that happens at test registration.
    std::function<void(AIForcesWorld&, std::list<RMBrigade*>&)> make;
    // Receives the force as const, so a row can ask but not change it.
    std::function<bool(const RMFactionTaskForce&)> query;
    bool expected;
};

class RMFactionTaskForceQuery : public RMFactionTaskForceTest, public testing::WithParamInterface<QueryCase>
{
};

// The row prepares its brigades completely, captive states and timers included, before the force
// is made from them.
TEST_P(RMFactionTaskForceQuery, ShouldAnswerForItsBrigades)
{
    std::list<RMBrigade*> brigades;
    GetParam().make(*this, brigades);
    const RMFactionTaskForce& force = Make(brigades);
    EXPECT_EQ(GetParam().expected, GetParam().query(force));
}

using W = AIForcesWorld;
using L = std::list<RMBrigade*>;

INSTANTIATE_TEST_SUITE_P(
    Queries, RMFactionTaskForceQuery,
    testing::Values(
        QueryCase{"CatapultFights", [](W& w, L& l) { l = {&w.Catapult(1)}; },
                  [](const RMFactionTaskForce& f) { return f.HasFightingCatapult(); }, true},
        QueryCase{"EnslavedCatapultDoesNot",
                  [](W& w, L& l) { l = {&w.Catapult(1)}; l.front()->SetCaptiveState(RMBrigade::CaptiveSlave); },
                  [](const RMFactionTaskForce& f) { return f.HasFightingCatapult(); }, false},
        QueryCase{"Workers", [](W& w, L& l) { l = {&w.Worker(1)}; },
                  [](const RMFactionTaskForce& f) { return f.HasWorkersOrSlaves(); }, true},
        QueryCase{"Slaves", [](W& w, L& l) { l = {&w.Melee(1)}; l.front()->SetCaptiveState(RMBrigade::CaptiveSlave); },
                  [](const RMFactionTaskForce& f) { return f.HasWorkersOrSlaves(); }, true},
        QueryCase{"NoWorkers", [](W& w, L& l) { l = {&w.Melee(1)}; },
                  [](const RMFactionTaskForce& f) { return f.HasWorkersOrSlaves(); }, false},
        QueryCase{"MeleeFighter", [](W& w, L& l) { l = {&w.Missile(1), &w.Melee(2)}; },
                  [](const RMFactionTaskForce& f) { return f.HasMeleeFighter(); }, true},
        QueryCase{"RoutingMeleeIsNone",
                  [](W& w, L& l) { l = {&w.Melee(1)}; l.front()->SetCaptiveState(RMBrigade::CaptiveRouting); },
                  [](const RMFactionTaskForce& f) { return f.HasMeleeFighter(); }, false},
        QueryCase{"AllMelee", [](W& w, L& l) { l = {&w.Melee(1), &w.Melee(2), &w.Ship(3)}; },
                  [](const RMFactionTaskForce& f) { return f.AreAllMeleeFighters(); }, true},
        QueryCase{"NotAllMelee", [](W& w, L& l) { l = {&w.Melee(1), &w.Missile(2)}; },
                  [](const RMFactionTaskForce& f) { return f.AreAllMeleeFighters(); }, false},
        QueryCase{"AllMeleeOfNone", [](W& w, L& l) { l = {&w.Ship(1)}; },
                  [](const RMFactionTaskForce& f) { return f.AreAllMeleeFighters(); }, false},
        QueryCase{"MissileFighter", [](W& w, L& l) { l = {&w.Missile(1)}; },
                  [](const RMFactionTaskForce& f) { return f.HasMissileFighter(); }, true},
        QueryCase{"SurrenderedMissileIsNone",
                  [](W& w, L& l) { l = {&w.Missile(1)}; l.front()->SetCaptiveState(RMBrigade::CaptiveSurrendered); },
                  [](const RMFactionTaskForce& f) { return f.HasMissileFighter(); }, false},
        QueryCase{"LineFighter", [](W& w, L& l) { l = {&w.Catapult(1), &w.Missile(2)}; },
                  [](const RMFactionTaskForce& f) { return f.HasLineFighter(); }, true},
        QueryCase{"CatapultIsNoLineFighter", [](W& w, L& l) { l = {&w.Catapult(1)}; },
                  [](const RMFactionTaskForce& f) { return f.HasLineFighter(); }, false},
        QueryCase{"PlainBrigade", [](W& w, L& l) { l = {&w.Melee(1)}; },
                  [](const RMFactionTaskForce& f) { return f.HasPlainBrigade(); }, true},
        QueryCase{"GeneralIsNotPlain", [](W& w, L& l) { l = {&w.General(1)}; },
                  [](const RMFactionTaskForce& f) { return f.HasPlainBrigade(); }, false},
        QueryCase{"RecentMelee", [](W& w, L& l) { l = {&w.Melee(1)}; l.front()->meleeTimer = 0.5f; },
                  [](const RMFactionTaskForce& f) { return f.AnyRecentCombatA(Side::SideBoth, 1.0f); }, true},
        QueryCase{"NoRecentMelee", [](W& w, L& l) { l = {&w.Melee(1)}; },
                  [](const RMFactionTaskForce& f) { return f.AnyRecentCombatA(Side::SideBoth, 1.0f); }, false},
        QueryCase{"RecentMissileOnTheWaterOnly",
                  [](W& w, L& l) { l = {&w.Ship(1)}; l.front()->missileTimer = 0.5f; },
                  [](const RMFactionTaskForce& f)
                  { return f.AnyRecentCombatB(Side::SideWater, 1.0f) && !f.AnyRecentCombatB(Side::SideLand, 1.0f); },
                  true},
        QueryCase{"ConsumerOutOfFood", [](W& w, L& l) { l = {&w.Melee(1)}; },
                  [](const RMFactionTaskForce& f) { return f.IsAnyConsumerOutOfSupplies(); }, true},
        QueryCase{"ConsumerFed",
                  [](W& w, L& l) { l = {&w.Melee(1)}; l.front()->cargo[RMCmdObject::CargoSupplies].amount = 1.0f; },
                  [](const RMFactionTaskForce& f) { return f.IsAnyConsumerOutOfSupplies(); }, false},
        QueryCase{"MoraleOfAll",
                  [](W& w, L& l) { l = {&w.Melee(1), &w.Melee(2)}; l.back()->morale = 0.4f; },
                  [](const RMFactionTaskForce& f) { return f.CheckMorale(0.5f, true); }, false},
        QueryCase{"MoraleOfAny",
                  [](W& w, L& l) { l = {&w.Melee(1), &w.Melee(2)}; l.back()->morale = 0.4f; },
                  [](const RMFactionTaskForce& f) { return f.CheckMorale(0.5f, false); }, true},
        QueryCase{"MoraleOfAnyWithoutEnough", [](W& w, L& l) { l = {&w.Melee(1)}; l.front()->morale = 0.4f; },
                  [](const RMFactionTaskForce& f) { return f.CheckMorale(0.5f, false); }, false},
        QueryCase{"MoraleOfAllWithoutBrigades", [](W&, L&) {},
                  [](const RMFactionTaskForce& f) { return f.CheckMorale(0.5f, true); }, true},
        QueryCase{"MoraleSkipsDummies",
                  [](W& w, L& l) { l = {&w.Melee(1)}; l.front()->dummy = true; l.front()->morale = 0.0f; },
                  [](const RMFactionTaskForce& f) { return f.CheckMorale(0.5f, true); }, true},
        QueryCase{"FlagStateOfANewRecruit",
                  [](W& w, L& l) { l = {&w.Melee(1), &w.Ship(2)}; l.back()->SetNewRecruit(true); },
                  [](const RMFactionTaskForce& f) { return f.GetFlagState() == 0; }, true},
        QueryCase{"FlagStateOfReadyBrigades", [](W& w, L& l) { l = {&w.Melee(1)}; },
                  [](const RMFactionTaskForce& f) { return f.GetFlagState() == 1; }, true},
        QueryCase{"FlagStateWithoutBrigades", [](W&, L&) {},
                  [](const RMFactionTaskForce& f) { return f.GetFlagState() == 2; }, true},
        QueryCase{"EnemyContactA", [](W& w, L& l) { l = {&w.Melee(1)}; l.front()->hitBy[44]; },
                  [](const RMFactionTaskForce& f)
                  { return f.HasEnemyContactA(44, Side::SideLand) && !f.HasEnemyContactB(44, Side::SideLand); },
                  true},
        QueryCase{"EnemyContactB", [](W& w, L& l) { l = {&w.Ship(1)}; l.front()->engagedBy[44]; },
                  [](const RMFactionTaskForce& f)
                  { return f.HasEnemyContactB(44, Side::SideWater) && !f.HasEnemyContactB(44, Side::SideLand); },
                  true},
        QueryCase{"NoDistanceWithoutBrigades", [](W& w, L& l) { l = {&w.Ship(1)}; },
                  [](const RMFactionTaskForce& f)
                  { return f.GetMinDistanceSquared(VX5Vector(), Side::SideLand) == Side::NoDistanceSquared; },
                  true},
        QueryCase{"LeastDistance",
                  [](W& w, L& l) { l = {&w.Melee(1, VX5Vector(3.0f, 4.0f)), &w.Ship(2, VX5Vector(1.0f, 0.0f))}; },
                  [](const RMFactionTaskForce& f)
                  {
                      // Squared distances from the origin: the land brigade at (3, 4) gives 9 + 16
                      // = 25, and the ship at (1, 0) gives 1, which wins once both sides count.
                      // These small whole numbers are exact in a float, so == is fine.
                      return f.GetMinDistanceSquared(VX5Vector(), Side::SideLand) == 25.0f &&
                             f.GetMinDistanceSquared(VX5Vector(), Side::SideBoth) == 1.0f;
                  },
                  true},
        QueryCase{"SupplyDaysOfShipsOnly", [](W& w, L& l) { l = {&w.Ship(1)}; },
                  [](const RMFactionTaskForce& f) { return f.GetSupplyDays(0) == Side::UnlimitedSupplyDays; }, true},
        QueryCase{"CargoCapacity",
                  [](W& w, L& l)
                  {
                      // The order matters below: front() is the land brigade and back() is the
                      // ship.
                      l = {&w.Melee(1), &w.Ship(2)};
                      l.back()->SetUnitCount(2);
                      // Capacity is per unit and lives in the type, not in the brigade. Two units
                      // at 5 make 10 for the water side, and the land brigade adds 1, which gives
                      // 11 for both sides.
                      w.TypeOf(*l.back()).consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 5.0f;
                      w.TypeOf(*l.front()).consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 1.0f;
                  },
                  [](const RMFactionTaskForce& f)
                  { return f.GetCargoCapacity(Side::SideWater) == 10.0f && f.GetCargoCapacity(Side::SideBoth) == 11.0f; },
                  true},
        QueryCase{"TotalSupplies",
                  [](W& w, L& l)
                  {
                      // GetTotalSupplies takes no side, so land and water are summed: 2 + 3 = 5.
                      l = {&w.Melee(1), &w.Ship(2)};
                      l.front()->cargo[RMCmdObject::CargoSupplies].amount = 2.0f;
                      l.back()->cargo[RMCmdObject::CargoSupplies].amount = 3.0f;
                  },
                  [](const RMFactionTaskForce& f) { return f.GetTotalSupplies() == 5.0f; }, true}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// Threat is the table's value for the type's threat class times the unit count. The foot brigade
// gives 2 x 10 = 20 and the ship 5 x 1 = 5, so land alone is 20 and both sides 25.
TEST_F(RMFactionTaskForceTest, ShouldSumThreatAndInfluenceOfASide)
{
    // Zeroed first, so that a class not set below would add nothing to the sums.
    float table[RMAIGoal::ThreatClassCount] = {};
    table[RMBrigadeType::ThreatHeavy] = 2.0f;
    table[RMBrigadeType::ThreatTrireme] = 5.0f;
    RMBrigade& foot = Melee(1);
    TypeOf(foot).threatclass = RMBrigadeType::ThreatHeavy;
    foot.SetUnitCount(10);
    RMBrigade& ship = Ship(2);
    TypeOf(ship).threatclass = RMBrigadeType::ThreatTrireme;
    ship.SetUnitCount(1);
    const RMFactionTaskForce& force = Make({&foot, &ship});
    EXPECT_EQ(20.0f, force.GetThreat(table, Side::SideLand));
    EXPECT_EQ(25.0f, force.GetThreat(table, Side::SideBoth));
    // GetInfluence divides the same 25 by kind of fighter: the heavy class goes to melee and the
    // trireme class to missile, while cavalry stays 0.
    const RMAIStrength strength = force.GetInfluence(table, Side::SideBoth);
    EXPECT_EQ(25.0f, strength.total);
    EXPECT_EQ(20.0f, strength.melee);
    EXPECT_EQ(5.0f, strength.missile);
    EXPECT_EQ(0.0f, strength.cavalry);
}

// A null container asks whether the brigades share some container, whichever it is; a given one
// asks for exactly that one. One brigade left outside is enough for false.
TEST_F(RMFactionTaskForceTest, ShouldKnowWhetherAllSitInOneContainer)
{
    RMCity& city = AddCity(100);
    RMBrigade& foot = Melee(1);
    RMBrigade& archers = Missile(2);
    RMFactionTaskForce& force = Make({&foot, &archers});
    EXPECT_FALSE(force.IsAllInOneContainer(nullptr, Side::SideBoth));
    Hold(city, foot);
    EXPECT_FALSE(force.IsAllInOneContainer(nullptr, Side::SideBoth));
    Hold(city, archers);
    EXPECT_TRUE(force.IsAllInOneContainer(nullptr, Side::SideBoth));
    EXPECT_TRUE(force.IsAllInOneContainer(&city, Side::SideBoth));
    EXPECT_FALSE(force.IsAllInOneContainer(&foot, Side::SideBoth));
    // An empty force answers false, so callers that also care about empty forces must test for
    // that separately.
    EXPECT_FALSE(Make({}).IsAllInOneContainer(nullptr, Side::SideBoth));
}

// Being aboard some ship is not enough: the carrier has to be a member of the same force. Ship 3
// is left out of Make for that reason, and moving the foot brigade to ship 2 turns the answer to
// true.
TEST_F(RMFactionTaskForceTest, ShouldKnowWhetherTheLandBrigadesAreAboardItsOwnShips)
{
    RMBrigade& foot = Melee(1);
    RMBrigade& ship = Ship(2);
    RMBrigade& foreignShip = Ship(3);
    RMFactionTaskForce& force = Make({&foot, &ship});
    EXPECT_FALSE(force.AreAllAboardOwnShips());
    Hold(foreignShip, foot);
    EXPECT_FALSE(force.AreAllAboardOwnShips());
    Hold(ship, foot);
    EXPECT_TRUE(force.AreAllAboardOwnShips());
}

// A ship is at a region when it stands there and has no other destination. Both halves are tested:
// the wrong region fails, and so does the right region with a goal position elsewhere.
TEST_F(RMFactionTaskForceTest, ShouldKnowWhetherItsShipsAreAtARegion)
{
    MakeGrid(2, 1, RMPathRegion::FlagWater);
    RMBrigade& ship = Ship(2, Region(0, 0).GetCenter());
    ship.region = &Region(0, 0);
    // Equal goal and current positions mean the ship has arrived. The region is also set by hand
    // above, because no think runs here to work it out.
    ship.goalPos = ship.pos;
    RMFactionTaskForce& force = Make({&ship});
    EXPECT_TRUE(force.AreShipsAt(&Region(0, 0)));
    EXPECT_FALSE(force.AreShipsAt(&Region(1, 0)));
    ship.goalPos = ship.pos + VX5Vector(1.0f, 0.0f);
    EXPECT_FALSE(force.AreShipsAt(&Region(0, 0)));
    // The force filed this brigade on the water side when it was made. Changing its type
    // afterwards leaves a non-ship in the ship list, which AreShipsAt answers with an exception,
    // not with false.
    TypeOf(ship).waterunit = false;
    EXPECT_EQ(L"Ship is not a ship.", ThrownMessage([&] { force.AreShipsAt(&Region(0, 0)); }));
}

// The saved form.
class RMFactionTaskForceSave : public RMFactionTaskForceTest
{
protected:
    // The tree stands apart from the force, so a test can remove the force and still load from
    // what was saved.
    static std::unique_ptr<VX5XMLTree> Saved(const RMFactionTaskForce& force)
    {
        auto element = std::make_unique<VX5XMLTree>(L"aitaskforce");
        force.Save(*element);
        return element;
    }
    // The index is built from the game as it is at this moment, so brigades dropped earlier cannot
    // be found through it. The new force is not deleted here; it belongs to the Wardens, and
    // RemoveTaskForce is the way to take it out.
    RMFactionTaskForce& Loaded(const VX5XMLTree& element)
    {
        const RMCmdObjectIndex index(Game());
        auto* force = new RMFactionTaskForce(&Wardens());
        force->Load(element, index);
        return *force;
    }
    // The load's error; the half-loaded task force is taken out again, as the saved-game reader does.
    std::wstring LoadError(const VX5XMLTree& element)
    {
        const RMCmdObjectIndex index(Game());
        auto* force = new RMFactionTaskForce(&Wardens());
        // The message is kept in a local so that the force can be removed before returning.
        // Otherwise a failed load would still show up in the faction's task forces.
        const std::wstring message = ThrownMessage([&] { force->Load(element, index); });
        Wardens().RemoveTaskForce(force->GetSelf());
        return message;
    }
};

// Full round trip: save, remove the original, load, compare. One brigade dies before the save, to
// show that dead entries are not written.
TEST_F(RMFactionTaskForceSave, ShouldReadBackWhatItWrote)
{
    RMBrigade& ship = Ship(11);
    RMBrigade& foot = Melee(10);
    RMBrigade& gone = Melee(12);
    RMFactionTaskForce& force = Make({&ship, &foot, &gone}, L"coast", VX5Vector(5.0f, 6.0f));
    force.SetScripted(true);
    // Make put both sides at (5, 6). A different water position shows that the two are saved
    // separately.
    force.SetPosition(Side::SideWater, VX5Vector(7.0f, 8.0f));
    // RemoveBrigade is deliberately not used: the force keeps its entry for this brigade, and that
    // entry goes dead when the brigade is dropped.
    gone.taskForce.Reset();
    DropBrigade(gone);
    const std::unique_ptr<VX5XMLTree> saved = Saved(force);
    const VX5XMLTree& element = *saved;
    std::vector<uint32_t> ids;
    for (VX5XMLChildIterator child(element, L"brigadeid"); !child.AtEnd(); child.Next())
    {
        uint32_t brigadeId = 0;
        VX5Serializer<uint32_t>().Bind(brigadeId)->LoadFrom(child.Current());
        ids.push_back(brigadeId);
    }
    // 12 is left out because its brigade is gone. 10 comes before 11 although the ship was passed
    // to Make first.
    EXPECT_EQ((std::vector<uint32_t>{10, 11}), ids);
    ASSERT_NE(nullptr, element.GetAttribute(L"faction"));

    const uint32_t id = force.GetId();
    // The original has to go before the load. Its id would otherwise collide, and its brigades
    // would still count as belonging to another force.
    Wardens().RemoveTaskForce(force.GetSelf());
    RMFactionTaskForce& loaded = Loaded(element);
    EXPECT_EQ(id, loaded.GetId());
    EXPECT_TRUE(Wardens().GetUsedIds().contains(id));
    EXPECT_EQ(L"coast", loaded.GetScriptTag());
    EXPECT_TRUE(loaded.IsScripted());
    EXPECT_EQ(VX5Vector(5.0f, 6.0f), loaded.GetPosition(Side::SideLand));
    // Adding a first ship normally moves the water side to that ship. The saved position has to
    // win over that, or a force would shift whenever it is loaded.
    EXPECT_EQ(VX5Vector(7.0f, 8.0f), loaded.GetPosition(Side::SideWater));
    EXPECT_EQ(&foot, loaded.GetBrigades(Side::SideLand).front().Get());
    EXPECT_EQ(&ship, loaded.GetBrigades(Side::SideWater).front().Get());
    EXPECT_EQ(&loaded, foot.taskForce.Get());
    // The force had no goal when it was saved, so loading gives its brigades no points.
    EXPECT_TRUE(loaded.GetPOIs(Side::SideLand).empty());
}

// The same saved element is loaded twice against a changed world, and each load fails for a
// different reason.
TEST_F(RMFactionTaskForceSave, ShouldRefuseABrigadeThatIsGoneOrInAnotherTaskForce)
{
    RMBrigade& foot = Melee(10);
    RMFactionTaskForce& force = Make({&foot});
    const std::unique_ptr<VX5XMLTree> saved = Saved(force);
    const VX5XMLTree& element = *saved;
    const uint32_t id = force.GetId();
    Wardens().RemoveTaskForce(force.GetSelf());
    // The new force claims brigade 10, so the saved force finds its member taken.
    Make({&foot});
    EXPECT_EQ(L"Error loading task force. Brigade is already in another taskforce. (10, )", LoadError(element));
    // The failed force had this id, and removing it must give the id back.
    EXPECT_FALSE(Wardens().GetUsedIds().contains(id));
    // Leaving first clears the earlier conflict, so the second load can fail solely because the
    // brigade no longer exists.
    foot.LeaveTaskForce();
    DropBrigade(foot);
    EXPECT_EQ(L"Taskforce brigade not found.", LoadError(element));
    // The force from Make is the one left. It is empty by now but stays, because no think runs to
    // dissolve it.
    EXPECT_EQ(1u, Wardens().GetTaskForces().size());
}

// The original is still alive while its own saved form is loaded, so the id is taken.
TEST_F(RMFactionTaskForceSave, ShouldRefuseAnIdInUse)
{
    RMFactionTaskForce& force = Make({});
    const std::unique_ptr<VX5XMLTree> saved = Saved(force);
    const VX5XMLTree& element = *saved;
    EXPECT_EQ(L"Faction id collision", LoadError(element));
    // Cleaning up after the refused load must not release the id, which still belongs to the
    // living force.
    EXPECT_TRUE(Wardens().GetUsedIds().contains(force.GetId()));
}
} // namespace
