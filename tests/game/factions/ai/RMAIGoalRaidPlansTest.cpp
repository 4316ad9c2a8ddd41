// Tests of the raid's targets and plans: which targets still count, the plan each target gets, the agents chosen for it, the move to the node and the scoring.
#include "game/factions/ai/RMAIGoalRaid.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalRaidFixture.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMEntityMine.h"
#include "game/settlements/RMEntityOutpost.h"
#include "game/settlements/RMEntityShrine.h"
#include "game/settlements/RMEntityVilla.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5StringUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Puts a raid of the Wardens next to node 700 and checks which plans it makes, which brigades they
// take and how they score. A test places targets in the node's list or among the raid's points,
// gets a force from Raiding(), calls a planning method directly and reads the pending plans by
// name. Evaluate() then answers path requests until a plan has its score. The last class instead
// lets raid, target manager and path finder take turns, following one plan from scoring through
// adoption to removal. Rule constants and the watched goal are globals that these tests write to.
class RMAIGoalRaidPlansTest : public RMAIRaidWorld
{
protected:
    // A raid in mode "raid" whose force is the brigades, all free.
    Raid& Raiding(const std::list<RMBrigade*>& brigades)
    {
        // A new raid has no task force, so Force() has to add the brigades before the force can be
        // positioned, and the list must hold at least one brigade because its front gives that
        // position. The mode is set by hand last, which skips the gathering and the march.
        Raid& raid = MakeRaid();
        Force(raid, brigades);
        raid.SetMode(Raid::ModeRaid);
        return raid;
    }
    // One fighter of ten units with ten days of food, 5 west of the node. Its threat is 10, the
    // number the scoring test divides by.
    Raid& Raiding() { return Raiding({&Raider(10, At(-5.0f, 0.0f))}); }
    // The city gets a gate, through which a force acts on it.
    static RMCity& Gated(RMCity& city)
    {
        // The gate is put at the city's anchor position, so the way to the gate is the way to the
        // city itself.
        city.walls = 1.0f;
        RMCity::Entrance gate;
        gate.position = city.GetAnchorPos();
        city.entrances.push_back(gate);
        return city;
    }
    RMAIGoal::POILink POIOf(Raid& raid, const RMCmdObject& object)
    {
        // Tests call this again for an object the raid already knows and count on getting the same
        // point back, for instance to mark its plan as running or to delete it.
        return raid.AddObjectPOI(Link(object), false, nullptr, nullptr);
    }
};

// Declared ahead because the case table takes a reference to the fixture, while the fixture is
// itself parameterised by the case table.
class RMAIGoalRaidValidTargets;
// A case carries a function instead of an object: the table is filled in before a test's world
// exists, so the target can be made only once the test body runs.
struct ValidCase
{
    const char* name;
    std::function<RMCmdObject&(RMAIGoalRaidValidTargets&)> make;
    bool valid;
};

// The fixture's parts the cases need, open to the table.
class RMAIGoalRaidValidTargets : public RMAIGoalRaidPlansTest, public testing::WithParamInterface<ValidCase>
{
public:
    // The id is the same for every building, which works because each case makes a single target
    // in a world of its own. It stands 5 east of the node.
    template <class T> T& Made(int32_t owner, float stage) { return Building<T>(600, owner, At(5.0f, 0.0f), stage); }
    RMCity& City(int32_t owner, int32_t population)
    {
        // The city is kept apart from Made() because it is judged by its population, where the
        // buildings are given a building stage.
        RMCity& city = CityOf(owner, 601, At(5.0f, 0.0f));
        city.SetPopulation(population);
        return city;
    }
};

TEST_P(RMAIGoalRaidValidTargets, ShouldCountOnlyTargetsStillWorthARaid)
{
    // The raid comes first and the target second, so the target is not in the node's list.
    // IsValidTarget() gets it as a point of the raid and judges it alone, without choosing a plan.
    Raid& raid = Raiding();
    RMCmdObject& target = GetParam().make(*this);
    EXPECT_EQ(GetParam().valid, raid.IsValidTarget(POIOf(raid, target)));
}

// The pairs of cases bracket the limits: a city counts at population 0 but not at 1, a mine at
// stage 2.0 but not at 1.5, an outpost at 1.0 but not at 0.9. Owner 2 is the raider itself, so its
// city and farm drop out, while an unowned shrine still counts. The lambdas take the fixture as
// auto, which is why the call to Made needs the word template.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIGoalRaidValidTargets,
    testing::Values(
        ValidCase{"EmptiedCity", [](auto& t) -> RMCmdObject& { return t.City(1, 0); }, true},
        ValidCase{"PopulatedCity", [](auto& t) -> RMCmdObject& { return t.City(1, 1); }, false},
        ValidCase{"OwnCity", [](auto& t) -> RMCmdObject& { return t.City(2, 0); }, false},
        ValidCase{"Farm", [](auto& t) -> RMCmdObject& { return t.template Made<RMEntityFarm>(1, 1.0f); }, true},
        ValidCase{"NobodysShrine", [](auto& t) -> RMCmdObject& { return t.template Made<RMEntityShrine>(0, 1.0f); },
                  true},
        ValidCase{"OwnFarm", [](auto& t) -> RMCmdObject& { return t.template Made<RMEntityFarm>(2, 1.0f); }, false},
        ValidCase{"MineAtOneAndAHalf", [](auto& t) -> RMCmdObject& { return t.template Made<RMEntityMine>(1, 1.5f); },
                  false},
        ValidCase{"WorkingMine", [](auto& t) -> RMCmdObject& { return t.template Made<RMEntityMine>(1, 2.0f); }, true},
        ValidCase{"UnbuiltOutpost",
                  [](auto& t) -> RMCmdObject& { return t.template Made<RMEntityOutpost>(1, 0.9f); }, false},
        ValidCase{"Outpost", [](auto& t) -> RMCmdObject& { return t.template Made<RMEntityOutpost>(1, 1.0f); }, true},
        ValidCase{"FortWithoutRoute", [](auto& t) -> RMCmdObject& { return t.template Made<RMEntityFort>(1, 1.0f); },
                  false},
        ValidCase{"Villa", [](auto& t) -> RMCmdObject& { return t.template Made<RMEntityVilla>(1, 1.0f); }, false}),
    [](const testing::TestParamInfo<ValidCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalRaidPlansTest, ShouldRetreatFromANodeWhoseTargetsAreAllSpent)
{
    // A populated city and a mine not yet working: nothing is worth the raid any more.
    RMCity& city = CityOf(Player, 601, At(5.0f, 0.0f));
    // Any population above 0 rules the city out as a target, so 50 is far from the limit. The mine
    // below is at 1.5, short of the 2.0 it needs.
    city.SetPopulation(50);
    AddTarget(city);
    AddTarget(Building<RMEntityMine>(600, Player, At(0.0f, 5.0f), 1.5f));
    Raid& raid = MakeRaid();
    Force(raid, {&Raider(10, At(-5.0f, 0.0f))});
    // The force stands 5 from the node, inside the distance of 10 at which a marching raid decides
    // between raiding and turning back. SelectTarget() therefore has to judge the node's own list
    // here, and both entries fail.
    raid.SetMode(Raid::ModeMoveNode);
    raid.SelectTarget();
    EXPECT_EQ(Raid::ModeRetreat, raid.GetMode());
    EXPECT_EQ("** Raid Cancelled. No valid targets.\n", DebugOutput().Text());
}

// The fire and burnt values describe the farm, foodDays the force and food the farm's store. A
// null plan means that the farm gets no plan at all, and the command is then not looked at.
struct FarmCase
{
    const char* name;
    float fire;
    float burnt;
    float foodDays;
    float food;
    const char* plan;
    const char* command;
};

class RMAIGoalRaidFarms : public RMAIGoalRaidPlansTest, public testing::WithParamInterface<FarmCase>
{
};

TEST_P(RMAIGoalRaidFarms, ShouldBurnAFarmOrTakeItsFood)
{
    // All values are put on the farm before the raid plans, since MakeRaidPlan() chooses between
    // burning and taking food from the state it finds at that moment.
    const FarmCase& c = GetParam();
    auto& farm = Building<RMEntityFarm>(600, Player, At(5.0f, 0.0f));
    farm.activeburnlevel = c.fire;
    farm.burnlevel = c.burnt;
    farm.cargo[RMCmdObject::CargoSupplies].amount = c.food;
    AddTarget(farm);
    Raid& raid = Raiding({&Raider(10, At(-5.0f, 0.0f), 10, c.foodDays)});
    raid.MakeRaidPlan();
    // A string cannot be made from a null pointer, so the case without a plan needs its own branch
    // that gives an empty list.
    const std::vector<std::string> expected =
        c.plan != nullptr ? std::vector<std::string>{c.plan} : std::vector<std::string>{};
    // Has to be an assertion that ends the test: with no pending plan LastPlan() returns null, and
    // the lines below go through that pointer.
    ASSERT_EQ(expected, PlanNames(raid));
    if (c.plan != nullptr)
    {
        const RMAISubPlan& step = *LastPlan(raid)->GetSteps().front();
        EXPECT_EQ(c.command, CommandOf(step));
        EXPECT_EQ(&farm, step.GetTarget()->GetObject().Get());
        EXPECT_FLOAT_EQ(Raid::StepRange, step.GetRange());
        EXPECT_EQ(Raid::KindTarget, LastPlan(raid)->GetKind());
    }
}

// Burning is chosen at 0.7 burnt and no longer at 0.8, nor when the active fire is at 1.0. Food
// comes next and needs two things at once: a force with 2 days left takes it but one with 3 does
// not, and a store of 11 is enough but one of 10 is not. If either fails, the farm is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIGoalRaidFarms,
    testing::Values(FarmCase{"Standing", 0.5f, 0.7f, 10.0f, 0.0f, "farm burn", "burncrops"},
                    FarmCase{"MostlyBurntHungryForce", 0.5f, 0.8f, 2.0f, 11.0f, "farm food", "pickupcargo"},
                    FarmCase{"TooLittleFood", 0.5f, 0.8f, 2.0f, 10.0f, nullptr, nullptr},
                    FarmCase{"ForceFedWell", 0.5f, 0.8f, 3.0f, 50.0f, nullptr, nullptr},
                    FarmCase{"InFullBlaze", 1.0f, 0.0f, 2.0f, 11.0f, "farm food", "pickupcargo"}),
    [](const testing::TestParamInfo<FarmCase>& info) { return std::string(info.param.name); });

// Eight targets give five plans: the outpost at 0.5, the mine at 1.5 and the raider's own shrine
// are passed over without disturbing the order of the rest. The force is a single brigade, so
// pending plans are rival offers that may share an agent; making one does not use the brigade up.
TEST_F(RMAIGoalRaidPlansTest, ShouldPlanForTheTargetsInTheNodesOrder)
{
    AddTarget(Building<RMEntityShrine>(600, Player, At(5.0f, 0.0f)));
    AddTarget(Building<RMEntityVilla>(601, Nobody, At(0.0f, 5.0f)));
    AddTarget(Building<RMEntityOutpost>(602, Player, At(5.0f, 5.0f), 1.0f));
    AddTarget(Building<RMEntityOutpost>(603, Player, At(6.0f, 5.0f), 0.5f));
    AddTarget(Building<RMEntityMine>(604, Player, At(7.0f, 5.0f), 2.0f));
    AddTarget(Building<RMEntityMine>(605, Player, At(8.0f, 5.0f), 1.5f));
    AddTarget(Building<RMEntityShrine>(606, Own, At(9.0f, 5.0f)));
    // Population 0 makes this a city to capture. With people in it the raid would consider a siege
    // instead.
    RMCity& emptied = Gated(CityOf(Player, 607, At(0.0f, 8.0f)));
    emptied.SetPopulation(0);
    AddTarget(emptied);
    Raid& raid = Raiding();
    raid.MakeRaidPlan();
    EXPECT_EQ((std::vector<std::string>{"capture shrine", "capture villa", "destroy outpost", "capture mine",
                                        "capture city"}),
              PlanNames(raid));
}

TEST_F(RMAIGoalRaidPlansTest, ShouldNeverRaidTheSparedCity)
{
    RMCity& city = Gated(CityOf(Player, 601, At(5.0f, 0.0f)));
    // The two names differ by one trailing letter, which shows that the whole name is compared and
    // not just its beginning. The first pass leaves nothing pending, so the single plan found at
    // the end comes from the second pass.
    city.SetName(L"Velmar");
    city.SetPopulation(0);
    AddTarget(city);
    Raid& raid = Raiding();
    raid.MakeRaidPlan();
    EXPECT_TRUE(PlanNames(raid).empty());
    city.SetName(L"Velmara");
    raid.MakeRaidPlan();
    EXPECT_EQ(std::vector<std::string>{"capture city"}, PlanNames(raid));
}

TEST_F(RMAIGoalRaidPlansTest, ShouldGiveNoSecondPlanToATargetWhosePlanRuns)
{
    auto& shrine = Building<RMEntityShrine>(600, Player, At(5.0f, 0.0f));
    AddTarget(shrine);
    Raid& raid = Raiding();
    raid.MakeRaidPlan();
    ASSERT_EQ(1u, PlanNames(raid).size());
    // Stands in for the choice stage, which records an adopted raid plan on its target in the same
    // way. The second MakeRaidPlan() finds this record and skips the shrine, so the count stays at
    // one.
    Raid::GetRaidData(POIOf(raid, shrine), true)->plan = raid.GetPendingPlans().front();
    raid.MakeRaidPlan();
    EXPECT_EQ(1u, PlanNames(raid).size());
}

TEST_F(RMAIGoalRaidPlansTest, ShouldFallOnHelplessPlayerBrigadesWithinTwentyOfTheNode)
{
    // Exactly 20 from the node still counts, while the unarmed brigade at 20.01 does not. The
    // surrendered brigade is executed; the broken and the unarmed one are attacked. The last
    // brigade is armed, steady and only 3 away, yet it gets no plan because nothing about it is
    // helpless.
    RMBrigade& surrendered = BrigadeOf(Player, 20, At(20.0f, 0.0f), 1);
    surrendered.SetCaptiveState(RMBrigade::CaptiveSurrendered);
    RMBrigade& broken = BrigadeOf(Player, 21, At(0.0f, 12.0f), 1);
    broken.morale = 0.1f;
    RMBrigade& unarmed = BrigadeOf(Player, 22, At(0.0f, -12.0f), 1, false);
    RMBrigade& far = BrigadeOf(Player, 23, At(20.01f, 0.0f), 1, false);
    RMBrigade& standing = BrigadeOf(Player, 24, At(0.0f, 3.0f), 1);
    Raid& raid = Raiding();
    // These brigades are not in the node's list, so the raid learns of them as points of its own.
    // The order of adding them is the order of the expected plans.
    for (const RMBrigade* brigade : {&surrendered, &broken, &unarmed, &far, &standing})
        POIOf(raid, *brigade);
    raid.MakeRaidPlan();
    EXPECT_EQ((std::vector<std::string>{"brigade execute", "non-combat attack", "non-combat attack"}), PlanNames(raid));
}

// The days of a siege are the defence divided by the strength, so 40 against 10 takes four days.
struct SiegeCase
{
    const char* name;
    float defence;
    float strength;
    float foodDays;
    bool fits;
};

class RMAIGoalRaidSiegeDays : public testing::TestWithParam<SiegeCase>
{
};

// The rule is a static function of three numbers, which is why this suite runs without the raid
// world.
TEST_P(RMAIGoalRaidSiegeDays, ShouldBesiegeOnlyForAsManyDaysAsTheFoodAllows)
{
    const SiegeCase& c = GetParam();
    EXPECT_EQ(c.fits, RMAIGoalRaid::SiegeFitsSupplies(c.defence, c.strength, c.foodDays));
}

// Four days fit into twelve days of food but not into six, and five fit exactly into ten: this
// agrees with a limit of half the food, leaving the rest for the way home or a delay. Six days
// fail even with food for a hundred, so the length is also capped regardless of supplies.
INSTANTIATE_TEST_SUITE_P(Cases, RMAIGoalRaidSiegeDays,
                         testing::Values(SiegeCase{"FourDaysOfTwelve", 40.0f, 10.0f, 12.0f, true},
                                         SiegeCase{"FourDaysOfSix", 40.0f, 10.0f, 6.0f, false},
                                         SiegeCase{"FiveDaysOfTen", 50.0f, 10.0f, 10.0f, true},
                                         SiegeCase{"SixDaysOfPlenty", 60.0f, 10.0f, 100.0f, false}),
                         [](const testing::TestParamInfo<SiegeCase>& info) { return std::string(info.param.name); });

// A city that can be besieged: 40 hit points, people inside and a siege line under leader 650. The
// city member is initialised before the constructor's body runs, so the body can already change
// it.
class RMAIGoalRaidSiege : public RMAIGoalRaidPlansTest
{
protected:
    RMAIGoalRaidSiege()
    {
        // With one point of damage a day for each unit, ten units wear down the 40 hit points in
        // four days.
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constsiegedamageperday"))] = 1.0f;
        city.SetPopulation(100);
        city.SetHitPoints(40.0f);
        AddTarget(city);
        // The siege line is told where it meets the force: the city needs a way out.
        OnCityGround(city);
        SiegeLeader(city, 650, 20.0f);
    }
    RMCity& city = CityOf(Player, 601, At(5.0f, 0.0f));
};

TEST_F(RMAIGoalRaidSiege, ShouldBesiegeAPopulatedCityWithTheWholeForce)
{
    // Ten units do ten days of siege work a day; four days are within the twelve days of food.
    Raid& raid = Raiding({&Raider(10, At(-5.0f, 0.0f), 5, 12.0f), &Raider(11, At(-6.0f, 0.0f), 5, 12.0f)});
    // The two brigades of five units reach the strength of ten only together, and planning the
    // siege takes both of them off the list of free agents.
    raid.MakeRaidPlan();
    ASSERT_EQ(std::vector<std::string>{"target siege"}, PlanNames(raid));
    const RMAISubPlan& step = *LastPlan(raid)->GetSteps().front();
    EXPECT_EQ("siege", CommandOf(step));
    EXPECT_EQ(650u, step.GetAgent()->GetObject()->GetID()) << "the line's leader leads the step";
    // Of brigades that rank alike the later one goes into the line first.
    EXPECT_EQ((std::vector<uint32_t>{11, 10}), MemberIds(step));
    EXPECT_TRUE(raid.GetFreeAgents().empty());
}

TEST_F(RMAIGoalRaidSiege, ShouldNotBesiegeWithPartOfTheForce)
{
    Raid& raid = Raiding({&Raider(10, At(-5.0f, 0.0f), 5, 12.0f), &Raider(11, At(-6.0f, 0.0f), 5, 12.0f)});
    // A running plan holds one brigade.
    auto* plan = new RMAIPlan(nullptr, raid.GetSelf(), "busy", Raid::KindTarget);
    // The step names brigade 10 as its agent, and that is enough to make the brigade busy once the
    // plan is among the active ones. Its command is null because the step is never carried out.
    plan->AddStep(new RMAISubPlan(raid.FindObjectPOI(10), raid.GetNodePOI(), nullptr, false, Raid::StepRange));
    raid.GetActivePlans().push_back(TargetManager().AddPlan(plan, false));
    // MakeRaidPlan() works out the free agents itself, so the list read below already reflects the
    // busy plan. Brigade 11 stays free, since no siege took it.
    raid.MakeRaidPlan();
    EXPECT_TRUE(PlanNames(raid).empty());
    EXPECT_EQ((std::vector<uint32_t>{11}), [&raid] {
        std::vector<uint32_t> ids;
        for (const auto& agent : raid.GetFreeAgents())
            ids.push_back(agent->GetObject()->GetID());
        return ids;
    }());
}

TEST_F(RMAIGoalRaidSiege, ShouldNotBesiegeForLongerThanTheFoodAllows)
{
    // The same strength as in the successful siege, hence the same four days, but six days of food
    // allow only three.
    Raid& raid = Raiding({&Raider(10, At(-5.0f, 0.0f), 10, 6.0f)});
    raid.MakeRaidPlan();
    EXPECT_TRUE(PlanNames(raid).empty());
}

// The wanted threat is targetThreat times ratio. The list of taken brigades is in order of choice,
// and its first entry also leads the step.
struct ChoiceCase
{
    const char* name;
    float targetThreat;
    float ratio;
    std::vector<float> distances;
    std::vector<uint32_t> taken;
};

class RMAIGoalRaidAgents : public RMAIGoalRaidPlansTest, public testing::WithParamInterface<ChoiceCase>
{
};

// Each brigade has a threat of 10 (10 units); brigade 10 + i stands distances[i] from the shrine.
TEST_P(RMAIGoalRaidAgents, ShouldChooseAgentsFromTheLowestScoreUntilTheirThreatSuffices)
{
    // The row with the ratio is set before the raid is made. The shrine stands on the node itself,
    // so a brigade's offset is also its distance from the target.
    const ChoiceCase& c = GetParam();
    AIRow row;
    row.raidThreatRatio = c.ratio;
    SetRow(row);
    auto& shrine = Building<RMEntityShrine>(600, Player, At(0.0f, 0.0f));
    std::list<RMBrigade*> brigades;
    for (size_t i = 0; i < c.distances.size(); ++i)
        brigades.push_back(&Raider(static_cast<uint32_t>(10 + i), At(0.0f, c.distances[i])));
    Raid& raid = Raiding(brigades);
    const RMAIGoal::POILink target = POIOf(raid, shrine);
    // The target's threat is written straight into its record, so the case decides it and no enemy
    // brigades have to be placed.
    Raid::GetRaidData(target, true)->targetThreat = c.targetThreat;
    // AssignTargetPlan() is called without MakeRaidPlan(), so the list of free agents it draws
    // from has to be filled here first.
    raid.UpdateFreeAgents();
    raid.AssignTargetPlan(target, "capture shrine", "capture");
    ASSERT_EQ(std::vector<std::string>{"capture shrine"}, PlanNames(raid));
    const RMAISubPlan& step = *LastPlan(raid)->GetSteps().front();
    EXPECT_EQ(c.taken, MemberIds(step));
    EXPECT_EQ(c.taken.front(), step.GetAgent()->GetObject()->GetID());
}

// Distances 2, 4 and 3 belong to brigades 10, 11 and 12, so going from the farthest to the nearest
// gives 11, 12, 10. In AllThree the wanted threat is 10 * 2.5 = 25: two brigades reach 20, which
// is short, and the third brings 30. EqualDistances wants 50 and still ends with one brigade.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIGoalRaidAgents,
    testing::Values(
        // Without threat at the target one agent goes: the one with the lowest score, the farthest.
        ChoiceCase{"NoThreat", 0.0f, 1.0f, {2.0f, 4.0f, 3.0f}, {11}},
        // 8 of threat at ratio 2 wants 16: two agents of 10.
        ChoiceCase{"TwoForSixteen", 8.0f, 2.0f, {2.0f, 4.0f, 3.0f}, {11, 12}},
        // Exactly 20 wanted: two agents reach it and the choice stops.
        ChoiceCase{"EqualSumStops", 10.0f, 2.0f, {2.0f, 4.0f, 3.0f}, {11, 12}},
        ChoiceCase{"AllThree", 10.0f, 2.5f, {2.0f, 4.0f, 3.0f}, {11, 12, 10}},
        // Two agents at the same distance score the same: only the first enters.
        ChoiceCase{"EqualDistances", 10.0f, 5.0f, {3.0f, 3.0f}, {10}},
        // Above 10 of threat the agent's own threat counts: 200 / q + 10.
        ChoiceCase{"ThreatenedTarget", 12.0f, 1.0f, {2.0f, 4.0f}, {11, 10}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// Four brigades join the force and each of three is ruled out for a different reason: 11 is a
// catapult, 12 has no arms and 13 is a member of a running plan's step. Only 10 remains.
TEST_F(RMAIGoalRaidPlansTest, ShouldLeaveCatapultsAndBusyBrigadesOutOfTheFreeAgents)
{
    RMBrigade& catapult = Raider(11, At(-5.0f, 1.0f));
    TypeOf(catapult).subclass = RMBrigadeType::SubclassCatapult;
    RMBrigade& unarmed = BrigadeOf(Own, 12, At(-5.0f, 2.0f), 10, false);
    Raid& raid = Raiding({&Raider(10, At(-5.0f, 0.0f)), &catapult, &unarmed, &Raider(13, At(-5.0f, 3.0f))});
    auto* plan = new RMAIPlan(nullptr, raid.GetSelf(), "busy", Raid::KindTarget);
    plan->AddStep(new RMAISubPlan(raid.FindObjectPOI(13), {raid.FindObjectPOI(13)}, raid.GetNodePOI(), nullptr, false,
                                  Raid::StepRange));
    raid.GetActivePlans().push_back(TargetManager().AddPlan(plan, false));
    raid.UpdateFreeAgents();
    ASSERT_EQ(1u, raid.GetFreeAgents().size());
    EXPECT_EQ(10u, raid.GetFreeAgents().front()->GetObject()->GetID());
}

TEST_F(RMAIGoalRaidPlansTest, ShouldMarchTheLandForceToTheNode)
{
    Raid& raid = Raiding();
    raid.SetMode(Raid::ModeMoveNode);
    RMFactionTaskForce& force = *raid.GetTaskForceLink().Get();
    // The force was put together by hand, so the test names its land leader itself before it asks
    // for the land move.
    force.SetLeader(0, force.GetPOIs(0).front());
    raid.MoveToNode(false);
    ASSERT_EQ(std::vector<std::string>{"move node"}, PlanNames(raid));
    RMAIPlan& plan = *LastPlan(raid);
    EXPECT_EQ(Raid::KindMoveNode, plan.GetKind());
    const RMAISubPlan& step = *plan.GetSteps().front();
    EXPECT_EQ("move", CommandOf(step));
    // The land step aims at the raid's own point for the node, while the sea move below aims at a
    // bare position. The step's flag tells the two apart.
    EXPECT_EQ(raid.GetNodePOI().Get(), step.GetTarget().Get());
    EXPECT_FALSE(step.GetFlag());
    EXPECT_EQ(std::vector<uint32_t>{10}, MemberIds(step));
}

TEST_F(RMAIGoalRaidPlansTest, ShouldRefuseASeaMoveToANodeWithoutALanding)
{
    // The raid itself is made as a land raid; the argument of MoveToNode() alone asks for the sea
    // way, and the node has been given no landing region.
    Raid& raid = Raiding();
    EXPECT_EQ(L"No landing region defined for amphibious raid node (700).", ThrownMessage([&] { raid.MoveToNode(true); }));
}

TEST_F(RMAIGoalRaidPlansTest, ShouldSailToTheLandingOfTheNode)
{
    // The region and the position are both set before the move is planned. The resulting target
    // has no object behind it, just the landing position.
    node.landingRegionId = Home().GetID();
    node.landingPosition = At(-10.0f, -10.0f);
    Raid& raid = Raiding();
    raid.MoveToNode(true);
    ASSERT_EQ(std::vector<std::string>{"move node"}, PlanNames(raid));
    const RMAISubPlan& step = *LastPlan(raid)->GetSteps().front();
    EXPECT_TRUE(step.GetFlag());
    EXPECT_EQ(nullptr, step.GetTarget()->GetObject().Get());
    EXPECT_FLOAT_EQ(At(-10.0f, -10.0f).x, step.GetTarget()->GetPos().x);
    EXPECT_FLOAT_EQ(At(-10.0f, -10.0f).y, step.GetTarget()->GetPos().y);
}

TEST_F(RMAIGoalRaidPlansTest, ShouldScoreARaidPlanByTheTargetsWorthOverTheWay)
{
    auto& shrine = Building<RMEntityShrine>(600, Player, At(5.0f, 0.0f));
    AddTarget(shrine);
    Raid& raid = Raiding();
    raid.MakeRaidPlan();
    RMAIPlan& plan = *LastPlan(raid);
    // The first answer waits for the route.
    EXPECT_EQ(RMAIPlan::EvaluationPending, plan.Evaluate());
    // The fixture's Evaluate() finishes the outstanding path request and asks again. With the
    // route known the plan answers 1 and holds a score.
    EXPECT_EQ(1, Evaluate(plan));
    // Nothing threatens the route: (0 + 50 + value - 10 / threat) / length.
    const RMAISubPlan& step = *plan.GetSteps().front();
    // The value is asked from CalcTargetValue(), so the test pins down how the parts are combined
    // and not the worth of a shrine. The force's threat is 10, which makes the last term 10 / 10 =
    // 1, and a route shorter than 1 counts as 1 so that the division cannot blow up.
    const float value = RMAIGoal::CalcTargetValue(raid, step, step.GetCommand()->GetCommand());
    const float length = std::max(1.0f, step.GetAgent()->GetRoute(step.GetTarget(), false).GetLength());
    EXPECT_FLOAT_EQ((50.0f + value - 10.0f / 10.0f) / length, plan.GetScore());
    // A move to the node is not for the raid itself.
    RMFactionTaskForce& force = *raid.GetTaskForceLink().Get();
    force.SetLeader(0, force.GetPOIs(0).front());
    raid.MoveToNode(false);
    // In raid mode the move to the node is refused by the scoring even though the plan was made
    // and its route can be found.
    EXPECT_EQ(RMAIPlan::EvaluationFailed, Evaluate(*LastPlan(raid)));
    // Home-bound every plan but the move is worth 5.
    raid.SetMode(Raid::ModeRetreat);
    // The same plan is scored once more, and the new mode replaces its earlier score with the flat
    // 5.
    EXPECT_EQ(1, Evaluate(plan));
    EXPECT_FLOAT_EQ(5.0f, plan.GetScore());
}

TEST_F(RMAIGoalRaidPlansTest, ShouldFailAPlanWhoseTargetWentOrWhoseRaidHasNoForce)
{
    auto& shrine = Building<RMEntityShrine>(600, Player, At(5.0f, 0.0f));
    AddTarget(shrine);
    Raid& raid = Raiding();
    raid.MakeRaidPlan();
    RMAIPlan& plan = *LastPlan(raid);
    ASSERT_EQ(1, Evaluate(plan));
    // The plan outlives its target's point, so the scoring has to notice that the target is gone.
    // A failure also wipes the score the plan had earned before.
    raid.DeletePOI(POIOf(raid, shrine));
    EXPECT_EQ(RMAIPlan::EvaluationFailed, Evaluate(plan));
    EXPECT_FLOAT_EQ(RMAIPlan::UnscoredScore, plan.GetScore());

    RMTestGoal& other = MakeGoal(RMAIGoal::GoalRaid);
    // This goal has the raid's type but no task force. The plan lives on the stack and is never
    // handed to the target manager, and the score of 3 is there to show that the failure resets
    // it.
    RMAIPlan foreign(&Raid::ScorePlan, other.GetSelf(), "foreign", Raid::KindTarget);
    foreign.SetScore(3.0f);
    EXPECT_EQ(RMAIPlan::EvaluationFailed, foreign.Evaluate());
    EXPECT_FLOAT_EQ(RMAIPlan::UnscoredScore, foreign.GetScore());
}

TEST_F(RMAIGoalRaidPlansTest, ShouldTraceTheScoringOfTheWatchedRaid)
{
    AddTarget(Building<RMEntityShrine>(600, Player, At(5.0f, 0.0f)));
    Raid& raid = Raiding();
    raid.MakeRaidPlan();
    RMAIPlan& plan = *LastPlan(raid);
    ASSERT_EQ(1, Evaluate(plan));
    // The plan is scored once before it is watched, so its route is known and the watched
    // evaluation answers at once. Counting the lines here separates its trace from whatever was
    // written earlier.
    const size_t before = DebugOutput().Lines().size();
    RMDebuggedGoal = raid.GetSelf();
    EXPECT_EQ(1, plan.Evaluate());
    // The watched goal is a global, so it is cleared again before the test goes on.
    RMDebuggedGoal = RMAIGoal::GoalLink();
    const std::vector<std::string>& lines = DebugOutput().Lines();
    ASSERT_GT(lines.size(), before + 1);
    EXPECT_EQ("Plan: " + std::to_string(plan.GetGoalPlanNumber()) + " capture shrine\n", lines[before]);
    EXPECT_EQ(VX5FormatString("\t=%.2f\n", static_cast<double>(plan.GetScore())), lines.back());
}
} // namespace

namespace
{
// Runs the whole loop of planning instead of calling single steps: the raid asks for scores, the
// target manager works on them and the path finder supplies the routes they need.
class RMAIGoalRaidReview : public RMAIGoalRaidPlansTest
{
protected:
    // The raid thinks, the target manager scoring and the path requests answered each frame,
    // until it reaches the stage; false when it never does.
    bool ThinkUntil(Raid& raid, int32_t stage, int frames = 30)
    {
        // The stage is compared after the raid has thought, so a raid that is already in the
        // wanted stage still thinks once. That matters for the monitor stage, where this think
        // starts the look around.
        for (int frame = 0; frame < frames; ++frame)
        {
            raid.Think(0.0f);
            TargetManager().Update(0.0f);
            FinishRequests();
            if (raid.GetStage() == stage)
                return true;
        }
        return false;
    }
};

TEST_F(RMAIGoalRaidReview, ShouldKeepARescoredPlanAndDropOneThatFailsItsScoring)
{
    auto& shrine = Building<RMEntityShrine>(600, Player, At(5.0f, 0.0f));
    AddTarget(shrine);
    SetDay(1.0f);
    Raid& raid = Raiding();
    raid.SetStage(Raid::StageStartPlanning);
    ASSERT_TRUE(ThinkUntil(raid, Raid::StageChoose));
    // ThinkUntil() stops as soon as the choice stage is reached, so this single think makes the
    // choice and the active plan can be examined right after it.
    raid.Think(0.0f);
    ASSERT_EQ(1u, raid.GetActivePlans().size());
    const RMAIGoal::PlanLink chosen = raid.GetActivePlans().front();
    EXPECT_EQ("capture shrine", chosen->GetName());
    // The first look around seeds the regions; then, a quarter day on, the plan is scored again.
    ASSERT_TRUE(ThinkUntil(raid, Raid::StageMonitor));
    // Day 1.3 is about 0.3 after the plan was chosen on day 1.0, past the quarter day after which
    // the running plan is scored again.
    SetDay(1.3f);
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StageWaitRescores, raid.GetStage());
    ASSERT_TRUE(ThinkUntil(raid, Raid::StageMonitor));
    ASSERT_EQ(1u, raid.GetActivePlans().size());
    // It is the same plan object and not a new one of the same name. Nothing may be left among the
    // scored plans, or it would compete in the next choice.
    EXPECT_EQ(chosen.Get(), raid.GetActivePlans().front().Get());
    EXPECT_TRUE(raid.GetScoredPlans().empty());
    // Engaged, the raid fights instead: the plan fails its next scoring and is dropped, and with
    // its brigade free again the raid plans anew.
    raid.GetTaskForceLink()->GetBrigades(0).front()->meleeTimer = 0.1f;
    // Again about 0.3 of a day later, so another scoring is due. The melee timer set above is what
    // makes the raid count as engaged.
    SetDay(1.6f);
    raid.Think(0.0f);
    ASSERT_EQ(Raid::StageWaitRescores, raid.GetStage());
    EXPECT_TRUE(raid.IsInCombat());
    ASSERT_TRUE(ThinkUntil(raid, Raid::StageAdopt));
    raid.Think(0.0f);
    EXPECT_TRUE(raid.GetActivePlans().empty());
    // The link turns null because the dropped plan is destroyed and not merely taken off the
    // active list.
    EXPECT_EQ(nullptr, chosen.Get());
    EXPECT_EQ(Raid::StageStartPlanning, raid.GetStage());
    EXPECT_FLOAT_EQ(1.6f, raid.GetPlanDay());
}
} // namespace
