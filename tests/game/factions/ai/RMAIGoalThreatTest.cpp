// Tests of the AI's threat of brigades, types and garrisons and of the strength records and need scores.
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIStrength.h"
#include "support/AIForcesSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
// Checks that threat is the unit count times a weight looked up by the type's threat class, and
// how morale, groups, hunger and routing change that sum. The fixture's table holds 2.0 for the
// heavy class, and Heavy() puts a brigade's type in that class, so an expected value starts as
// twice the units. The later tests carry the same weights on into strength records, which split a
// total into melee, missile and cavalry parts, and into the scores that compare a brigade or a
// type with a need.
class RMAIGoalThreatTest : public AIForcesWorld
{
protected:
    RMAIGoalThreatTest() { table[RMBrigadeType::ThreatHeavy] = 2.0f; }

    // A brigade of that many units of the heavy class.
    RMBrigade& Heavy(RMBrigade& brigade, uint32_t units)
    {
        // The class belongs to the type and the unit count to the brigade, so a type's own threat
        // has to take its count from basenumunits.
        TypeOf(brigade).threatclass = RMBrigadeType::ThreatHeavy;
        brigade.SetUnitCount(units);
        return brigade;
    }

    // The empty braces zero the array, so a class without a weight of its own adds no threat.
    std::array<float, RMAIGoal::ThreatClassCount> table{};
};

struct MoraleCase
{
    float morale;
    float threat;
};

class RMAIGoalMoraleThreat : public RMAIGoalThreatTest, public testing::WithParamInterface<MoraleCase>
{
};

// 20 units at 2.0: the factor 0.25 + 2 (m - 0.25) below 0.75, rising to 1.25 just below it.
TEST_P(RMAIGoalMoraleThreat, ShouldScaleAWaveringBrigadesThreat)
{
    RMBrigade& brigade = Heavy(Melee(1), 20);
    brigade.morale = GetParam().morale;
    EXPECT_NEAR(GetParam().threat, RMAIGoal::CalcBrigadeThreat(brigade, false, table.data()), 1e-4f)
        << GetParam().morale;
}

INSTANTIATE_TEST_SUITE_P(Morale, RMAIGoalMoraleThreat,
                         testing::Values(MoraleCase{0.5f, 30.0f}, MoraleCase{0.74f, 40.0f * 1.23f},
                                         MoraleCase{0.75f, 40.0f}, MoraleCase{1.0f, 40.0f},
                                         MoraleCase{0.25f, 10.0f}, MoraleCase{0.0f, 10.0f}));

TEST_F(RMAIGoalThreatTest, ShouldGiveNoThreatWithoutATableOrForADummy)
{
    RMBrigade& brigade = Heavy(Melee(1), 20);
    EXPECT_EQ(0.0f, RMAIGoal::CalcBrigadeThreat(brigade, false, nullptr));
    brigade.dummy = true;
    EXPECT_EQ(0.0f, RMAIGoal::CalcBrigadeThreat(brigade, true, table.data()));
}

TEST_F(RMAIGoalThreatTest, ShouldAddTheGroupsMembersWhenAskedWithGroup)
{
    RMBrigade& first = Heavy(Melee(1), 10);
    RMBrigade& second = Heavy(Melee(2), 5);
    RMBrigade& third = Heavy(Missile(3), 1);
    GroupLink(first, RMFormationManager::right, second);
    GroupLink(first, RMFormationManager::behind, third);
    EXPECT_EQ(20.0f, RMAIGoal::CalcBrigadeThreat(first, false, table.data()));
    // 10 + 5 + 1 units at 2.0 make 32, so both the neighbour to the right and the one behind are
    // reached.
    EXPECT_EQ(32.0f, RMAIGoal::CalcBrigadeThreat(first, true, table.data()));
}

TEST_F(RMAIGoalThreatTest, ShouldWeighATypeByItsBaseUnits)
{
    RMBrigade& brigade = Heavy(Melee(1), 3);
    TypeOf(brigade).basenumunits = 12;
    // The brigade's own 3 units play no part here: 12 x 2.0 = 24.
    EXPECT_EQ(24.0f, RMAIGoal::CalcTypeThreat(TypeOf(brigade), table.data()));
    EXPECT_EQ(0.0f, RMAIGoal::CalcTypeThreat(TypeOf(brigade), nullptr));
}

TEST_F(RMAIGoalThreatTest, ShouldCountAHungryHoldingsEatersAtAThird)
{
    RMCity& city = AddCity(100);
    RMBrigade& eater = Heavy(Melee(1), 10);
    RMBrigade& fasting = Heavy(Melee(2), 10);
    TypeOf(fasting).consumesupplies = false;
    Hold(city, eater);
    Hold(city, fasting);
    // Exactly 10 supplies still count as fed. At 9.9 the eater falls to 20 x 0.33 = 6.6 while the
    // fasting brigade keeps its 20.
    city.cargo[RMCmdObject::CargoSupplies].amount = 10.0f;
    EXPECT_FLOAT_EQ(40.0f, RMAIGoal::CalcGarrisonThreat(city, table.data()));
    city.cargo[RMCmdObject::CargoSupplies].amount = 9.9f;
    EXPECT_FLOAT_EQ(20.0f * 0.33f + 20.0f, RMAIGoal::CalcGarrisonThreat(city, table.data()));
    DropBrigade(eater);
    EXPECT_FLOAT_EQ(20.0f, RMAIGoal::CalcGarrisonThreat(city, table.data()));
}

TEST_F(RMAIGoalThreatTest, ShouldAddABrigadeToThePartsItCountsIn)
{
    // A routing cavalry brigade with missiles: the total and the cavalry part only.
    RMBrigade& routing = Heavy(Cavalry(1), 1);
    TypeOf(routing).consts[RMBrigadeType::ConstMissileDamagePerThrow] = 1.0f;
    routing.SetCaptiveState(RMBrigade::CaptiveRouting);
    RMAIStrength record;
    AddBrigadeStrength(record, routing, table.data());
    EXPECT_EQ(2.0f, record.total);
    EXPECT_EQ(0.0f, record.melee);
    EXPECT_EQ(0.0f, record.missile);
    EXPECT_EQ(2.0f, record.cavalry);
    // Its type counts in every part its type names.
    AddTypeStrength(record, TypeOf(routing), table.data());
    EXPECT_EQ(2.0f + 20.0f, record.total);
    EXPECT_EQ(20.0f, record.melee);
    EXPECT_EQ(20.0f, record.missile);
    EXPECT_EQ(22.0f, record.cavalry);
}

TEST_F(RMAIGoalThreatTest, ShouldPreferTheBrigadeThatFitsTheNeed)
{
    const RMAIStrength need{10.0f, 6.0f, 3.0f, 1.0f};
    RMBrigade& routing = Heavy(Cavalry(1), 1);
    TypeOf(routing).consts[RMBrigadeType::ConstMissileDamagePerThrow] = 1.0f;
    routing.SetCaptiveState(RMBrigade::CaptiveRouting);
    RMBrigade& foot = Heavy(Melee(2), 1);
    // Both brigades weigh 2.0 in total, so the scores differ through the parts alone: the routing
    // one counts in cavalry only.
    EXPECT_FLOAT_EQ(10.0f, BrigadeNeedScore(need, routing, table.data()));
    EXPECT_FLOAT_EQ(8.0f, BrigadeNeedScore(need, foot, table.data()));
    // One base unit gives the type the same 2.0 as the brigade of one unit, hence the same score.
    TypeOf(foot).basenumunits = 1;
    EXPECT_FLOAT_EQ(8.0f, TypeNeedScore(need, TypeOf(foot), table.data()));
}

TEST_F(RMAIGoalThreatTest, ShouldFindTheShortfallOfEachPart)
{
    // The parts are subtracted one by one and stop at zero: melee is 6 - 7, which gives 0 and not
    // -1.
    const RMAIStrength shortfall = StrengthShortfall({10.0f, 6.0f, 3.0f, 1.0f}, {4.0f, 7.0f, 1.0f, 1.0f});
    EXPECT_EQ(6.0f, shortfall.total);
    EXPECT_EQ(0.0f, shortfall.melee);
    EXPECT_EQ(2.0f, shortfall.missile);
    EXPECT_EQ(0.0f, shortfall.cavalry);
}
} // namespace
