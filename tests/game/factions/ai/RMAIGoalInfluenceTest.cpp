// Tests of the AI's combat influence of brigades, cities and forts on a point, of the value of a plan step's target and of the food it could take there.
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGameRules.h"
#include "support/AIForcesSupport.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace
{
// A test goal with a constants record of the test's own.
class RMConstantsGoal : public RMTestGoal
{
public:
    explicit RMConstantsGoal(RMEntityFaction* faction) : RMTestGoal(faction) {}
    // The pointer leads straight into the test's own array, so a constant changed between two
    // calls counts in the next one. Null stands for a goal without a record: CalcCombatInfluence
    // answers it with an exception, CalcTargetValue and CalcSupplyValue with zero.
    const float* GetConstants() const override { return withConstants ? constants.data() : nullptr; }

    // Value-initialised, so a constant that no test sets reads as zero.
    std::array<float, RMAIGoal::SharedConstantCount> constants{};
    bool withConstants = true;
};

// Gives the tests a goal of the Wardens and brigades of known threat, so that each expected
// influence can be worked out by hand: ten units at 2 each make 20, which counts as -20 for a
// foreign brigade and, at the friendly weight of 0.5, as +10 for an own one.
class RMAIGoalInfluenceTest : public AIForcesWorld
{
protected:
    RMAIGoalInfluenceTest() : goal(*new RMConstantsGoal(&Wardens()))
    {
        // This table is static rather than part of the goal; the entry is the threat of a single
        // unit, which the brigade's unit count multiplies.
        RMAIGoal::GetGameThreatTable()[RMBrigadeType::ThreatHeavy] = 2.0f;
        goal.constants[RMAIGoal::ConstFriendlyWeight] = 0.5f;
        goal.constants[RMAIGoal::ConstFriendlyBrigadeDist] = 12.0f;
        goal.constants[RMAIGoal::ConstEnemyBrigadeDist] = 20.0f;
        goal.constants[RMAIGoal::ConstEnemyCityWeight] = 3.0f;
    }
    // A foreign heavy melee brigade of ten units (threat 20) at the origin.
    RMBrigade& Enemy(uint32_t id, bool own = false)
    {
        RMBrigade& brigade = Melee(id);
        TypeOf(brigade).threatclass = RMBrigadeType::ThreatHeavy;
        brigade.SetUnitCount(10);
        // Faction 0 is the goal's own side and 1 a foreign one, which decides the sign, the weight
        // and the reach of the influence.
        brigade.faction = own ? 0 : 1;
        return brigade;
    }
    float Influence(const RMCmdObject& object, float distance, const RMAISubPlan* step = nullptr) const
    {
        // The two vectors lie on one axis, one of them at the origin, so the gap between them is
        // exactly the distance passed in.
        return RMAIGoal::CalcCombatInfluence(goal, step, VX5Vector(distance, 0.0f), object, VX5Vector());
    }

    RMConstantsGoal& goal;
};

TEST_F(RMAIGoalInfluenceTest, ShouldRefuseAGoalWithoutConstants)
{
    goal.withConstants = false;
    EXPECT_EQ(L"AI constants not found. Cannot calculate ai combat influence.",
              ThrownMessage([this] { Influence(Enemy(1), 0.0f); }));
}

struct DistanceCase
{
    float distance;
    bool own;
    // Negative for a foreign brigade, positive for an own one.
    float influence;
};

class RMAIGoalBrigadeInfluence : public RMAIGoalInfluenceTest, public testing::WithParamInterface<DistanceCase>
{
};

// A melee brigade is whole up to 2.0 and fades to nothing at its side's reach.
TEST_P(RMAIGoalBrigadeInfluence, ShouldFadeWithTheGap)
{
    EXPECT_NEAR(GetParam().influence, Influence(Enemy(1, GetParam().own), GetParam().distance), 1e-5f);
}

// Between 2 and the reach the fade is linear. A foreign brigade at 11 keeps (20 - 11) / (20 - 2) =
// 0.5 of its -20; an own one at 7 keeps (12 - 7) / (12 - 2) = 0.5 of its 10. The cases at 2, 12,
// 20 and 30 pin both ends of the slope.
INSTANTIATE_TEST_SUITE_P(Gaps, RMAIGoalBrigadeInfluence,
                         testing::Values(DistanceCase{0.0f, false, -20.0f}, DistanceCase{2.0f, false, -20.0f},
                                         DistanceCase{11.0f, false, -10.0f}, DistanceCase{20.0f, false, 0.0f},
                                         DistanceCase{30.0f, false, 0.0f}, DistanceCase{0.0f, true, 10.0f},
                                         DistanceCase{7.0f, true, 5.0f}, DistanceCase{12.0f, true, 0.0f}));

TEST_F(RMAIGoalInfluenceTest, ShouldReachFurtherWithMissiles)
{
    RMBrigade& archers = Enemy(1);
    // Missile damage alone moves the end of the whole influence from 2 to 4. The enemy reach stays
    // at 20, so at 12 the share is (20 - 12) / (20 - 4) = 0.5.
    TypeOf(archers).consts[RMBrigadeType::ConstMissileDamagePerThrow] = 1.0f;
    EXPECT_FLOAT_EQ(-20.0f, Influence(archers, 4.0f));
    EXPECT_FLOAT_EQ(-10.0f, Influence(archers, 12.0f));
}

TEST_F(RMAIGoalInfluenceTest, ShouldKeepTheWholeInfluenceUpToTheFullReachWithoutAReach)
{
    // A reach of 0 lies inside the full reach of 2, which leaves no room for a slope: the
    // influence drops from whole to nothing just past 2 instead of fading.
    goal.constants[RMAIGoal::ConstEnemyBrigadeDist] = 0.0f;
    EXPECT_FLOAT_EQ(-20.0f, Influence(Enemy(1), 2.0f));
    EXPECT_FLOAT_EQ(0.0f, Influence(Enemy(2), 2.5f));
}

TEST_F(RMAIGoalInfluenceTest, ShouldGiveNothingForWhatDoesNotFight)
{
    // Each entry changes one thing on a brigade that would otherwise give -20 at this distance, so
    // a zero can come only from that change.
    const std::function<void(RMBrigade&)> cases[] = {
        [](RMBrigade& b) { b.dummy = true; },
        [](RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveRouting); },
        [](RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveSurrendered); },
        [](RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveSlave); },
        [](RMBrigade& b) { b.morale = 0.0f; },
        [this](RMBrigade& b) { TypeOf(b).consts[RMBrigadeType::ConstMeleeDamagePerDay] = 0.0f; }};
    uint32_t id = 1;
    for (const auto& make : cases)
    {
        // A new brigade for each case keeps one case's state out of the next; the id printed on
        // failure is the case's place in the list, counted from 1.
        RMBrigade& brigade = Enemy(id);
        make(brigade);
        EXPECT_EQ(0.0f, Influence(brigade, 0.0f)) << id;
        ++id;
    }
}

TEST_F(RMAIGoalInfluenceTest, ShouldGiveNothingForTheStepsAgentsAndTarget)
{
    RMBrigade& agent = Enemy(1, true);
    RMBrigade& member = Enemy(2, true);
    RMBrigade& target = Enemy(3);
    RMBrigade& other = Enemy(4);
    const RMAIGoal::POILink agentPOI = goal.AddObjectPOI(Link(agent), false, nullptr, nullptr);
    const RMAIGoal::POILink memberPOI = goal.AddObjectPOI(Link(member), false, nullptr, nullptr);
    const RMAIGoal::POILink targetPOI = goal.AddObjectPOI(Link(target), false, nullptr, nullptr);
    // The step has an agent, a further member and a target, so that each of the three roles is
    // tested on its own.
    const RMAISubPlan step(agentPOI, {memberPOI}, targetPOI, nullptr, false, 0.0f);
    EXPECT_EQ(0.0f, Influence(agent, 0.0f, &step));
    EXPECT_EQ(0.0f, Influence(member, 0.0f, &step));
    EXPECT_EQ(0.0f, Influence(target, 0.0f, &step));
    // The fourth brigade stands just as near but has no role in the step, so it keeps its whole
    // influence: objects are left out one by one, not by side.
    EXPECT_EQ(-20.0f, Influence(other, 0.0f, &step));
}

TEST_F(RMAIGoalInfluenceTest, ShouldWeighACitysDefendersAndTheBrigadesInside)
{
    RMCity& city = AddCity(100);
    city.faction = 1;
    city.cargo[RMCmdObject::CargoSupplies].amount = 50.0f;
    city.SetWalls(0.5f);
    RMBrigade& inside = Enemy(1);
    // The brigade has to be inside before the first check, as with these walls it is the city's
    // only source of influence.
    Hold(city, inside);
    // Without whole walls only the brigades inside count: -T x 0.5, fading over 10.
    EXPECT_FLOAT_EQ(-10.0f, Influence(city, 0.0f));
    // The city's influence starts to fade at once, with no full reach as a brigade has: at 5 of 10
    // half of the -10 is left.
    EXPECT_FLOAT_EQ(-5.0f, Influence(city, 5.0f));
    // A new recruit inside does not count, which takes the -10 away; clearing the flag brings it
    // back for the checks with walls.
    inside.SetNewRecruit(true);
    EXPECT_FLOAT_EQ(0.0f, Influence(city, 0.0f));
    inside.SetNewRecruit(false);
    // Walls: ten defenders and the smaller count, weighted by the other side's city weight.
    city.SetWalls(1.0f);
    // Worked out from the city's own values, so the expectation holds whatever counts AddCity
    // gives it.
    const float defenders = 10.0f + static_cast<float>(std::min(city.GetCityValueA(), city.GetCityValueB()));
    // Defenders and garrison pull opposite ways: with a smaller count of 5, for example, 15 x 3 -
    // 10 = 35.
    EXPECT_FLOAT_EQ(defenders * 3.0f - 10.0f, Influence(city, 0.0f));
    // A starving city holds ten defenders and no garrison.
    city.cargo[RMCmdObject::CargoSupplies].amount = 0.1f;
    // Both the smaller count and the -10 of the brigade inside drop out, which leaves 10 x 3.
    EXPECT_FLOAT_EQ(30.0f, Influence(city, 0.0f));
}

// The value of the step's target, with the constants C[13] to C[22] set to their index.
struct TargetCase
{
    const char* name;
    // Takes the world as well as the brigade because the subclass belongs to the brigade's type,
    // reached through TypeOf, while the captive state is set on the brigade itself.
    std::function<void(AIForcesWorld&, RMBrigade&)> make;
    float value;
};

class RMAIGoalTargetValue : public RMAIGoalInfluenceTest, public testing::WithParamInterface<TargetCase>
{
};

TEST_P(RMAIGoalTargetValue, ShouldValueABrigadeTargetByItsFirstRule)
{
    // With each constant equal to its index, the result tells which one was used: 18 for a routing
    // brigade can only be read as C[18].
    for (int32_t i = RMAIGoal::ConstWorkerValue; i < RMAIGoal::SharedConstantCount; ++i)
        goal.constants[static_cast<size_t>(i)] = static_cast<float>(i);
    RMBrigade& target = Enemy(1);
    // Runs on a foreign heavy brigade of ten units, so a case names only what differs from that
    // fighter.
    GetParam().make(*this, target);
    const RMAISubPlan step(RMAIGoal::POILink(), goal.AddObjectPOI(Link(target), false, nullptr, nullptr), nullptr,
                           false, 0.0f);
    EXPECT_NEAR(GetParam().value, RMAIGoal::CalcTargetValue(goal, step, 0), 1e-5f);
}

// A slave gets the worker's 13 although its type is still a fighter's, so the captive state
// decides there. The values 10, 5 and 1 lie outside 13 to 22 and so are none of those constants
// taken whole.
INSTANTIATE_TEST_SUITE_P(
    Rules, RMAIGoalTargetValue,
    testing::Values(
        TargetCase{"SurrenderedOfTenUnits",
                   [](AIForcesWorld&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveSurrendered); }, 0.7f * 17.0f},
        TargetCase{"Routing", [](AIForcesWorld&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveRouting); },
                   18.0f},
        TargetCase{"Worker", [](AIForcesWorld& w, RMBrigade& b) { w.TypeOf(b).subclass = RMBrigadeType::SubclassWorker; },
                   13.0f},
        TargetCase{"Slave", [](AIForcesWorld&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveSlave); }, 13.0f},
        TargetCase{"Migrant",
                   [](AIForcesWorld& w, RMBrigade& b) { w.TypeOf(b).subclass = RMBrigadeType::SubclassMigrant; }, 14.0f},
        TargetCase{"Escort", [](AIForcesWorld& w, RMBrigade& b) { w.TypeOf(b).subclass = RMBrigadeType::SubclassEscort; },
                   10.0f},
        TargetCase{"Sheep", [](AIForcesWorld& w, RMBrigade& b) { w.TypeOf(b).subclass = RMBrigadeType::SubclassSheep; },
                   5.0f},
        TargetCase{"CaravanWithoutRoute",
                   [](AIForcesWorld& w, RMBrigade& b) { w.TypeOf(b).subclass = RMBrigadeType::SubclassCaravan; },
                   15.0f * 0.25f},
        TargetCase{"Fighter", [](AIForcesWorld&, RMBrigade&) {}, 1.0f}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalInfluenceTest, ShouldValueACityByItsWallsAndHitPoints)
{
    goal.constants[RMAIGoal::ConstUndefendedCityValue] = 8.0f;
    RMCity& city = AddCity(100);
    const RMAISubPlan step(RMAIGoal::POILink(), goal.AddObjectPOI(Link(city), false, nullptr, nullptr), nullptr,
                           false, 0.0f);
    // The same step serves all the checks, as the city's walls and hit points are read anew at
    // each call. Without walls the city is worth the whole constant.
    EXPECT_FLOAT_EQ(8.0f, RMAIGoal::CalcTargetValue(goal, step, 0));
    city.SetWalls(1.0f);
    city.SetHitPoints(100.0f);
    // Whole walls halve the value and 100 hit points leave three quarters of it: 0.5 x 8 x 0.75 =
    // 3. At 300 hit points nothing is left.
    EXPECT_FLOAT_EQ(0.5f * 8.0f * 0.75f, RMAIGoal::CalcTargetValue(goal, step, 0));
    city.SetHitPoints(300.0f);
    EXPECT_FLOAT_EQ(0.0f, RMAIGoal::CalcTargetValue(goal, step, 0));
    goal.withConstants = false;
    EXPECT_FLOAT_EQ(0.0f, RMAIGoal::CalcTargetValue(goal, step, 0));
}
} // namespace

namespace
{
// The food a step's agents could take: a worker of ten units with room for 100 and food for 20,
// eating one a unit a day, against a target with food.
class RMAIGoalSupplyValue : public RMAIGoalInfluenceTest
{
protected:
    RMAIGoalSupplyValue()
        : consumption(g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constunitsupplyconsumption"))])
    {
        consumption = 1.0f;
    }
    // The rule constant is global and outlives the fixture, so it is set to zero here; otherwise
    // later tests would run with units that eat.
    ~RMAIGoalSupplyValue() override { consumption = 0.0f; }

    // Returns the supply value of a step in which one new worker goes for the target's food. It
    // overwrites the target's stock, so one target can serve several calls.
    float Value(RMCmdObject& target, float stock, float carried = 20.0f)
    {
        // A fresh id each time: the goal keeps the point of a dropped agent under its old id.
        RMBrigade& agent = Worker(nextAgentId++);
        agent.SetUnitCount(10);
        // Ten units at 10 each give room for 100; with 20 carried, 80 is left to fill.
        TypeOf(agent).consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
        agent.cargo[RMCmdObject::CargoSupplies].amount = carried;
        target.cargo[RMCmdObject::CargoSupplies].amount = stock;
        const RMAIGoal::POILink agentPOI = goal.AddObjectPOI(Link(agent), false, nullptr, nullptr);
        // The worker is both the step's agent and its only listed member.
        const RMAISubPlan step(agentPOI, {agentPOI}, goal.AddObjectPOI(Link(target), false, nullptr, nullptr), nullptr,
                               false, 0.0f);
        // Taken before the worker is dropped, since the step still refers to it.
        const float value = RMAIGoal::CalcSupplyValue(goal, step);
        DropBrigade(agent);
        return value;
    }

    float& consumption;
    // Agents count up from 50 and the tests' targets start at 60, so a test can make ten calls
    // before the ids meet.
    uint32_t nextAgentId = 50;
};

TEST_F(RMAIGoalSupplyValue, ShouldValueTheShareOfTheRoomATargetsFoodFills)
{
    struct Case
    {
        const char* name;
        float stock;
        float carried;
        float value;
    };
    // The share above 0.2 is scaled so that the cap of 0.3 gives 10: 0.15 is half of the cap and
    // gives 5. With no stock the share falls below 0.2 and the value stays at 0 rather than
    // turning negative.
    const Case cases[] = {
        {"fills the room", 500.0f, 20.0f, 10.0f},       // min(500, 80) / 100 - 0.2 = 0.6, capped at 0.3
        {"fills a third", 35.0f, 20.0f, 5.0f},         // 35 / 100 - 0.2 = 0.15
        {"a fifth or less", 20.0f, 20.0f, 0.0f},       // 20 / 100 - 0.2 = 0
        {"no stock", 0.0f, 20.0f, 0.0f},
        {"less than one of room", 500.0f, 99.5f, 0.0f},
    };
    uint32_t targetId = 60;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The target is a worker because a fighter's food counts for nothing, whatever its stock.
        RMBrigade& target = Worker(targetId++);
        target.faction = 1;
        EXPECT_NEAR(c.value, Value(target, c.stock, c.carried), 1e-4f);
        DropBrigade(target);
    }
}

TEST_F(RMAIGoalSupplyValue, ShouldTakeNoFoodFromAFighterOrAForeignWalledCity)
{
    RMBrigade& fighter = Enemy(60);
    EXPECT_FLOAT_EQ(0.0f, Value(fighter, 500.0f));
    RMCity& city = AddCity(70);
    city.faction = 1;
    EXPECT_FLOAT_EQ(10.0f, Value(city, 500.0f)) << "without walls";
    city.SetWalls(2.0f);
    EXPECT_FLOAT_EQ(0.0f, Value(city, 500.0f));
    // The walls stay at 2, so only the change of owner brings the value back to 10.
    city.faction = 0;
    EXPECT_FLOAT_EQ(10.0f, Value(city, 500.0f)) << "its own city";
    goal.withConstants = false;
    EXPECT_FLOAT_EQ(0.0f, Value(city, 500.0f));
}
} // namespace
