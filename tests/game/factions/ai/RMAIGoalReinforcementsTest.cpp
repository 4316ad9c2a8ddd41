// Tests of a goal's reinforcements on their way, their delivery, the child combat goal and the ownership questions.
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAICombatFixture.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// A goal with a reinforcement point of its own that counts the brigades it is given.
class RMReinforcedGoal : public RMTestGoal
{
public:
    explicit RMReinforcedGoal(RMEntityFaction* faction) : RMTestGoal(faction) {}
    // Served from the field, so a test can aim reinforcements at a place and later delete that
    // point under the goal.
    POILink GetReinforcementPOI() override { return point; }
    // Records the id without calling the base class, so a delivery shows in the list and the goal
    // does not take the brigade over here.
    void AddBrigade(RMBrigade* brigade) override { received.push_back(brigade->GetID()); }

    POILink point;
    std::vector<uint32_t> received;
};

class RMAIGoalReinforcementsTest : public RMAICombatWorld
{
protected:
    // Each call makes a fresh goal. The point is added after construction because AddPOI needs the
    // finished goal; until then the link is empty.
    RMReinforcedGoal& Receiver(const VX5Vector& point = At(0, 0))
    {
        auto* goal = new RMReinforcedGoal(&Wardens());
        goal->point = goal->AddPOI(point, &Home(), false, nullptr, nullptr);
        return *goal;
    }
};

TEST_F(RMAIGoalReinforcementsTest, ShouldRefuseAnEmptyReinforcement)
{
    // The goal is made inside the lambda as well, so the exact message is what ties the throw to
    // the empty list.
    EXPECT_EQ(L"Error adding reinforcement. Brigade list is empty.",
              ThrownMessage([&] { Receiver().AddReinforcement({}); }));
}

TEST_F(RMAIGoalReinforcementsTest, ShouldSendTheBrigadesAsANewTaskForceOfTheGoal)
{
    RMBrigade& foot = Fighter(10, At(30, 0));
    // The brigade starts in a force of its own, so the test can tell a newly made force from a
    // reused one.
    const auto old = Force({&foot});
    RMReinforcedGoal& goal = Receiver();
    goal.AddReinforcement(Links({&foot}));
    ASSERT_EQ(1u, goal.GetReinforcements().size());
    RMFactionTaskForce* sent = goal.GetReinforcements().front().Get();
    ASSERT_NE(nullptr, sent);
    EXPECT_NE(old.Get(), sent);
    // The link must agree from both sides: the goal lists the force, and the brigade names that
    // same force as its own.
    EXPECT_EQ(sent, foot.taskForce.Get());
    EXPECT_EQ(goal.GetId(), sent->GetGoal()->GetId());
    // With a single brigade in the force, its land position must equal that brigade's position
    // exactly.
    EXPECT_EQ(foot.GetWorldPosition(), sent->GetPosition(RMFactionTaskForce::SideLand));
}

// One row per way a reinforcement is met by the check.
struct CheckCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    // Where the brigade is headed, relative to the reinforcement point.
    VX5Vector offset;
    // Changes the world between the sending and the check. It takes the base fixture because the
    // parameterised one is declared further down and itself needs this struct.
    std::function<void(RMAIGoalReinforcementsTest&, RMBrigade&)> make;
    // Whether the goal still lists the force after one check.
    bool listed;
    // Whether AddBrigade was called. The first two rows differ by 0.1 in y: (60, 39.9) is
    // delivered, (60, 40) is still on its way.
    bool delivered;
    // True when the force has a goal at all, not necessarily the receiver: a force taken by
    // another goal counts too.
    bool stillCommanded;
};

// Makes DropBrigade public, since the lambdas in the case table stand outside the class and could
// not call a protected member.
class RMAIGoalReinforcementCheck : public RMAIGoalReinforcementsTest, public testing::WithParamInterface<CheckCase>
{
public:
    using RMAIGoalReinforcementsTest::DropBrigade;
};

TEST_P(RMAIGoalReinforcementCheck, ShouldDeliverWaitOrDrop)
{
    RMBrigade& foot = Fighter(10, At(0, 0) + GetParam().offset);
    RMReinforcedGoal& goal = Receiver();
    goal.AddReinforcement(Links({&foot}));
    // Taken before the check, which may empty the list; the force is still looked at afterwards.
    const RMFactionTaskForce::Link sent = goal.GetReinforcements().front();
    GetParam().make(*this, foot);
    EXPECT_TRUE(goal.CheckReinforcement());
    EXPECT_EQ(GetParam().listed, !goal.GetReinforcements().empty());
    EXPECT_EQ(GetParam().delivered, !goal.received.empty());
    // The force outlives the check in every row, even when its brigades are dead, so its goal can
    // be read next.
    ASSERT_TRUE(sent.IsValid());
    EXPECT_EQ(GetParam().stillCommanded, sent->GetGoal().Get() != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Reinforcements, RMAIGoalReinforcementCheck,
    testing::Values(
        CheckCase{"CloseIsDelivered", VX5Vector(60.0f, 39.9f), [](auto&, RMBrigade&) {}, false, true, false},
        CheckCase{"AtTheDistanceMovesOn", VX5Vector(60.0f, 40.0f), [](auto&, RMBrigade&) {}, true, false, true},
        CheckCase{"JustRaisedWaits", VX5Vector(1.0f, 0.0f),
                  [](auto&, RMBrigade& brigade) { brigade.SetFlag(RMWorldObject::FlagNewRecruit, true); }, true, false,
                  true},
        CheckCase{"AllDeadIsDroppedAndReleased", VX5Vector(1.0f, 0.0f),
                  [](RMAIGoalReinforcementsTest& world, RMBrigade& brigade)
                  { static_cast<RMAIGoalReinforcementCheck&>(world).DropBrigade(brigade); },
                  false, false, false},
        CheckCase{"TakenByAnotherGoalIsDropped", VX5Vector(1.0f, 0.0f),
                  [](RMAIGoalReinforcementsTest& world, RMBrigade& brigade)
                  {
                      auto& check = static_cast<RMAIGoalReinforcementCheck&>(world);
                      // The force now answers to a new goal. The check must drop it from the list
                      // yet leave that goal in command, hence the last true in this row.
                      brigade.taskForce->SetGoal(check.MakeGoal().GetSelf());
                  },
                  false, false, true}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_F(RMAIGoalReinforcementsTest, ShouldNotMoveOrDeliverWithoutALiveReinforcementPoint)
{
    RMBrigade& foot = Fighter(10, At(1, 0));
    RMReinforcedGoal& goal = Receiver();
    goal.AddReinforcement(Links({&foot}));
    const RMFactionTaskForce::Link sent = goal.GetReinforcements().front();
    // At 1 from the point the brigade would otherwise be delivered at once, so the empty result
    // below is due to the deleted point.
    goal.DeletePOI(goal.point);
    goal.CheckReinforcement();
    EXPECT_TRUE(goal.GetReinforcements().empty());
    EXPECT_TRUE(goal.received.empty());
    EXPECT_EQ(nullptr, sent->GetGoal().Get());
}

TEST_F(RMAIGoalReinforcementsTest, ShouldRefuseToDeliverABrigadeThatNamesAnotherTaskForce)
{
    RMBrigade& foot = Fighter(10, At(1, 0));
    RMReinforcedGoal& goal = Receiver();
    goal.AddReinforcement(Links({&foot}));
    const RMFactionTaskForce::Link sent = goal.GetReinforcements().front();
    // The brigade's own link is cleared behind the task force's back.
    foot.taskForce.Reset();
    // Delivery is called directly, without the check before it. The force was built from this
    // brigade, but the brigade no longer names it, and that mismatch must throw.
    EXPECT_EQ(L"Brigade taskforce doesn't match when delivering reinforcements.",
              ThrownMessage([&] { goal.DeliverReinforcements(sent); }));
}

TEST_F(RMAIGoalReinforcementsTest, ShouldLeaveTheReinforcementsAliveWhenTheReceiverIsCancelled)
{
    RMBrigade& foot = Fighter(10, At(30, 0));
    RMReinforcedGoal& goal = Receiver();
    goal.AddReinforcement(Links({&foot}));
    const RMFactionTaskForce::Link sent = goal.GetReinforcements().front();
    // Cancelling empties the list without destroying the force, so the brigades under way keep
    // their task force.
    goal.Cancel();
    EXPECT_TRUE(goal.GetReinforcements().empty());
    EXPECT_TRUE(sent.IsValid());
}

TEST_F(RMAIGoalReinforcementsTest, ShouldMakeUpdateAndEndTheChildCombatGoal)
{
    RMBrigade& own = Fighter(10, At(0, 0));
    RMBrigade& enemy = Fighter(20, At(10, 0));
    RMBrigade& second = Fighter(21, At(10, 4));
    RMTestGoal& parent = MakeGoal(RMAIGoal::GoalHoldGround);
    const auto force = Force({&own});
    // The force must belong to the parent first, so that its passing to the child and back can be
    // seen.
    force->SetGoal(parent.GetSelf());
    // Makes the enemy points in the parent, as the combat goal is handed points and not brigades.
    const auto pointsOf = [&parent](std::list<RMBrigade*> brigades)
    {
        std::list<RMAIGoal::POILink> points;
        for (RMBrigade* brigade : brigades)
            points.push_back(parent.AddObjectPOI(RMAIGoal::ObjectLink(brigade->gameListLink), false, nullptr, nullptr));
        return points;
    };
    RMAIGoal::GoalLink combat;
    // An empty link together with true makes the child, stores it in the link and moves the force
    // over to it.
    parent.UpdateCombatGoal(combat, true, force, pointsOf({&enemy}));
    auto* child = dynamic_cast<RMAIGoalCombat*>(combat.Get());
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(parent.GetId(), child->GetParent()->GetId());
    EXPECT_EQ(child->GetId(), force->GetGoal()->GetId());
    // While the child fights, the parent does not own the brigade, although it is still the
    // child's parent.
    EXPECT_TRUE(parent.OwnsTaskForceBrigade(&own) == false);
    EXPECT_TRUE(child->OwnsPOIBrigade(child->FindObjectPOI(10)));

    parent.UpdateCombatGoal(combat, true, force, pointsOf({&enemy, &second}));
    EXPECT_EQ(child, combat.Get()) << "the same child gets the new enemies";
    // The first enemy is passed a second time, yet the count is 2 and not 3: a repeated enemy is
    // not counted twice.
    EXPECT_EQ(2u, child->GetEnemies().size());

    // False ends the child, clears the caller's link and gives the force back to the parent. The
    // raw child pointer is still read below, so the finished goal must outlive the link.
    parent.UpdateCombatGoal(combat, false, force, {});
    EXPECT_EQ(nullptr, combat.Get());
    EXPECT_TRUE(child->IsFinished());
    EXPECT_EQ(parent.GetId(), force->GetGoal()->GetId());
    EXPECT_TRUE(parent.OwnsTaskForceBrigade(&own));
}

TEST_F(RMAIGoalReinforcementsTest, ShouldOwnNoPointWithoutALiveBrigade)
{
    RMReinforcedGoal& goal = Receiver();
    // The point is a bare place with no object behind it, so there is no brigade to own.
    EXPECT_FALSE(goal.OwnsPOIBrigade(goal.point));
    EXPECT_FALSE(goal.OwnsTaskForceBrigade(nullptr));
}
} // namespace
