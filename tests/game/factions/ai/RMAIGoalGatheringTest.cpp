// Tests of GatherForcesAt by its options and of the reinforcement request's candidates in their order.
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAICombatFixture.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGameRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Saves one entry of the global rule constants when it is built and puts it back when it goes,
// because IncomeCity changes that entry and the table outlives the test.
class RMAIGoalGatheringTest : public RMAICombatWorld
{
protected:
    RMAIGoalGatheringTest()
        : incomeRule(static_cast<size_t>(RMRuleConstantIndex("constincomepercitypopperday"))),
          savedRule(g_ruleConstants[incomeRule])
    {
    }
    ~RMAIGoalGatheringTest() override { g_ruleConstants[incomeRule] = savedRule; }

    // A walled city held by the Raiders, whose income figure is 10.
    RMCity& IncomeCity()
    {
        // The options test asserts the resulting figure of 10 before its rows rely on it, so a
        // change to the values here shows up there first.
        g_ruleConstants[incomeRule] = 1.0f;
        RMCity& city = AddCity(500);
        city.faction = static_cast<int32_t>(Raiders().GetIndex());
        city.captorFaction = city.faction;
        city.SetWalls(1.0f);
        city.SetPopulation(150);
        return city;
    }
    // A fighter of capacity 4 held by the holding.
    RMBrigade& HeldFighter(RMCmdObject& holding, uint32_t id)
    {
        RMBrigade& brigade = Fighter(id, At(0, 0));
        TypeOf(brigade).basenumunits = 4;
        Hold(holding, brigade);
        return brigade;
    }
    // A link whose brigade is gone gives 0 instead of being left out, so a dead entry shows up in
    // the comparison and the order stays that of the record.
    static std::vector<uint32_t> Ids(const RMAIGoal::Reinforcement& record)
    {
        std::vector<uint32_t> ids;
        for (const RMAIGoal::BrigadeLink& link : record.brigades)
            ids.push_back(link.Get() != nullptr ? link->GetID() : 0);
        return ids;
    }

    // Must stay declared before savedRule: members are initialised in the order of declaration,
    // and savedRule is read through this index.
    size_t incomeRule;
    float savedRule;
};

struct GatherCase
{
    const char* name;
    float wantedTotal;
    // Limits the fighters only: a general goes along beyond it, and OptionAllFighters ignores it.
    int32_t most;
    int32_t kind;
    int32_t options;
    bool withGeneral;
    // The expected ids in the order of gathering, which the comparison checks too; a general comes
    // after the fighters.
    std::vector<uint32_t> gathered;
};

class RMAIGoalGatherOptions : public RMAIGoalGatheringTest, public testing::WithParamInterface<GatherCase>
{
};

TEST_P(RMAIGoalGatherOptions, ShouldGatherTheBrigadesTheOptionsAllow)
{
    RMCity& city = IncomeCity();
    ASSERT_EQ(10u, city.GetIncome());
    for (uint32_t id = 11; id <= 14; ++id)
        HeldFighter(city, id);
    if (GetParam().withGeneral)
        Hold(city, General(30, At(0, 0)));
    RMTestGoal& goal = MakeGoal();
    // Only the total is named; the remaining members of the strength keep their defaults.
    const RMAIStrength wanted{.total = GetParam().wantedTotal};
    const RMAIGoal::Reinforcement record =
        goal.GatherForcesAt(city, &wanted, GetParam().most, GetParam().kind, GetParam().options);
    EXPECT_EQ(GetParam().gathered, Ids(record));
}

// Four fighters of capacity 4 stand in the city, 16 in all. With the reserve, letting 11 go leaves
// 12, which still covers the income of 10; letting 12 go as well would leave 8, so it stays. For
// the wanted 2.5, two fighters are too few and three enough, so a fighter weighs about one here
// and not its capacity of 4. With one general for two fighters, the second fighter simply goes
// without.
INSTANTIATE_TEST_SUITE_P(
    Options, RMAIGoalGatherOptions,
    testing::Values(
        // The income of 10 keeps home the last three fighters (4 + 4 + 4 reaches it).
        GatherCase{"ReserveKeepsTheLastFightersHome", 100.0f, 10, 0, 0, false, {11}},
        GatherCase{"NoReserve", 100.0f, 10, 0, RMAIGoal::OptionNoReserve, false, {11, 12, 13, 14}},
        GatherCase{"AtMostTheMaximum", 100.0f, 2, 0, RMAIGoal::OptionNoReserve, false, {11, 12}},
        GatherCase{"UntilTheWantedStrength", 2.5f, 10, 0, RMAIGoal::OptionNoReserve, false, {11, 12, 13}},
        GatherCase{"NothingWantedStillTakesOneFighter", 0.0f, 10, 0, RMAIGoal::OptionNoReserve, false, {11}},
        GatherCase{"AllFightersWhateverTheMaximum", 0.0f, 1, 0,
                   RMAIGoal::OptionNoReserve | RMAIGoal::OptionAllFighters, false, {11, 12, 13, 14}},
        GatherCase{"AmphibiousWithoutAShipGathersNothing", 100.0f, 10, 0,
                   RMAIGoal::OptionNoReserve | RMAIGoal::OptionAmphibious, false, {}},
        GatherCase{"AGeneralPerFighterWhileThereAreGenerals", 100.0f, 2, 0,
                   RMAIGoal::OptionNoReserve | RMAIGoal::OptionGenerals, true, {11, 12, 30}},
        GatherCase{"GeneralsStayWithoutTheOption", 100.0f, 2, 0, RMAIGoal::OptionNoReserve, true, {11, 12}}),
    [](const testing::TestParamInfo<GatherCase>& info) { return info.param.name; });

// The fighter is held before the ship, yet the ship heads the record, so the order does not come
// from the order of holding.
TEST_F(RMAIGoalGatheringTest, ShouldTakeShipsFirstForAnAmphibiousGathering)
{
    RMCity& city = IncomeCity();
    HeldFighter(city, 11);
    RMBrigade& ship = Ship(40, At(0, 0));
    TypeOf(ship).carrytroops = true;
    Hold(city, ship);
    RMTestGoal& goal = MakeGoal();
    const RMAIStrength wanted{.total = 100.0f};
    const RMAIGoal::Reinforcement record = goal.GatherForcesAt(
        city, &wanted, 10, 0, RMAIGoal::OptionNoReserve | RMAIGoal::OptionAmphibious);
    EXPECT_EQ((std::vector<uint32_t>{40, 11}), Ids(record));
    EXPECT_EQ(1, record.count) << "the ship is no land brigade";
}

TEST_F(RMAIGoalGatheringTest, ShouldCountTheRecordFromItsLiveLandBrigades)
{
    RMBrigade& foot = Fighter(11, At(0, 0));
    TypeOf(foot).basenumunits = 4;
    RMBrigade& general = General(12, At(0, 0));
    RMBrigade& gone = Fighter(13, At(0, 0));
    const auto links = Links({&foot, &general, &gone, &Ship(14, At(0, 0))});
    // The brigade goes only after the links are made, which leaves a dead link in the list: it
    // still counts in the size of 4, but adds nothing to count, capacity or strength.
    DropBrigade(gone);
    const RMAIGoal::Reinforcement record = RMAIGoal::Reinforcement::FromBrigades(links);
    EXPECT_EQ(4u, record.brigades.size());
    EXPECT_EQ(1, record.count);
    EXPECT_EQ(4, record.capacity);
    EXPECT_FLOAT_EQ(4.0f, record.strength.total) << "the foot by its type's 4 units; the general has no threat class";
}

TEST_F(RMAIGoalGatheringTest, ShouldTakeTaskForcesThenCitiesInOrderAndLetTheLastPassTheMaximum)
{
    RMBrigade& first = Fighter(11, At(0, 0));
    RMBrigade& second = Fighter(12, At(5, 0));
    RMBrigade& third = Fighter(13, At(9, 0));
    Force({&first});
    Force({&second});
    RMCity& city = AddCity(500);
    city.faction = static_cast<int32_t>(Wardens().GetIndex());
    city.cargo[RMCmdObject::CargoSupplies].amount = 60.0f;
    Hold(city, third);
    Wardens().AddObject(Link(city));
    RMTestGoal& goal = MakeGoal();
    // Each brigade counts by its type's 10 units.
    const RMAIStrength wanted{.total = 25.0f};
    // After the first brigade the count equals the maximum of one and the strength is 10, so the
    // search goes on; the second makes the count two and ends it, although 20 is still short of
    // 25.
    EXPECT_TRUE(goal.RequestReinforcements(RMFactionTaskForce::SideLand, &wanted, 1, nullptr, 0, 0));
    std::vector<uint32_t> sent;
    for (const RMAIGoal::TaskForceLink& reinforcement : goal.GetReinforcements())
        for (const auto& brigade : reinforcement->GetBrigades(RMFactionTaskForce::SideLand))
            sent.push_back(brigade->GetID());
    EXPECT_EQ((std::vector<uint32_t>{11, 12}), sent) << "the second passes the maximum of one; the city waits";
}

TEST_F(RMAIGoalGatheringTest, ShouldFindNothingAndSendNothing)
{
    RMTestGoal& goal = MakeGoal();
    const RMAIStrength wanted{.total = 5.0f};
    EXPECT_FALSE(goal.RequestReinforcements(RMFactionTaskForce::SideLand, &wanted, 3, nullptr, 0, 0));
    EXPECT_TRUE(goal.GetReinforcements().empty());
}

TEST_F(RMAIGoalGatheringTest, ShouldRaiseNothingWithoutABudget)
{
    RMCity& city = IncomeCity();
    RMTestGoal& goal = MakeGoal();
    EXPECT_EQ(nullptr, goal.RecruitBrigadeAtCity(Link(city), RMAIStrength{.total = 1.0f}, 0).Get());
    // An empty link stands for no city here; the call has to answer with an empty link as well.
    EXPECT_EQ(nullptr, goal.RecruitWorkerAtCity(RMAIGoal::ObjectLink()).Get());
}
} // namespace
