// Tests of the defense manager's garrisons: measuring a holding's brigades and judging its state, and disbanding the brigade that frees most of what runs short.
#include "game/RMLoadedGameBins.h"
#include "game/factions/ai/RMAIDefenseFixture.h"
#include "game/factions/RMFactionTaskForce.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Manager = RMAIGoalDefenseManager;
using Target = RMAIGoalDefenseManager::POITargetData;

// Each unit eats one food a day.
class RMAIDefenseGarrisonTest : public RMAIDefenseWorld
{
protected:
    // With the consumption at 1, a brigade's daily food equals its unit count, which lets the
    // tests state supplies in days.
    RMAIDefenseGarrisonTest()
    {
        SetRule("constunitsupplyconsumption", 1.0f);
        // Brigades the cities raise take their update bins as in a loaded game.
        RMSetLoadedGameBins(Game());
    }
    // Writes straight into the global rule table. The world fixture resets that table when it is
    // made and when it goes, so a value set here does not reach the next test.
    static void SetRule(const char* name, float value)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }
    // The Wardens' city of that population (the home pool's capacity), no walls.
    RMCity& OwnCity(int32_t population = 100)
    {
        RMCity& city = CityOf(Own, 500);
        city.SetPopulation(population);
        return city;
    }
    // Made after the base world, so the Wardens exist by then, but before this fixture's
    // constructor body sets its rule.
    Manager& manager = MakeManager();
};

TEST_F(RMAIDefenseGarrisonTest, ShouldMeasureTheBrigadesInTheHolding)
{
    RMEntityFort& fort = FortOf(Own, 600);
    fort.cargo[RMCmdObject::CargoSupplies].amount = 10000.0f;
    Garrison(fort, 11, 10);
    Garrison(fort, 12, 5);
    // A catapult adds its threat but no combat units.
    RMBrigade& catapult = Garrison(fort, 13, 4);
    // Each brigade has a type of its own, so this change leaves the other three brigades as they
    // were.
    TypeOf(catapult).subclass = RMBrigadeType::SubclassCatapult;
    // A fighter without a threat class is not armed, yet fights.
    TypeOf(Garrison(fort, 14, 3)).threatclass = RMBrigadeType::ThreatNone;
    Target& target = TargetOf(manager, fort);
    manager.UpdateGarrison(target);
    // Brigades 11, 12 and 13 have a threat class; 14 lost its own above.
    EXPECT_EQ(3u, target.armedBrigades);
    // The catapult's 4 units are left out: 10 + 5 + 3 = 18.
    EXPECT_EQ(18u, target.garrisonUnits);
    // One threat a unit for the armed brigades, the catapult included: 10 + 5 + 4 = 19.
    EXPECT_FLOAT_EQ(19.0f, target.garrisonThreat);
    // Every brigade eats, armed or not: 10 + 5 + 4 + 3 = 22.
    EXPECT_FLOAT_EQ(22.0f, target.garrisonFood);
    EXPECT_EQ(Target::GarrisonFine, target.garrisonState);
}

struct FoodCase
{
    const char* name;
    // As the case names have it, 0 is the frontier, 1 the middle and 2 the interior.
    int32_t exposure;
    float foodDays;
    uint32_t combatBrigades;
    int32_t state;
};

class RMAIDefenseGarrisonFood : public RMAIDefenseGarrisonTest, public testing::WithParamInterface<FoodCase>
{
};

// The more sheltered the holding, the more days of food it must have: 29.9 days are too few on the
// frontier, 89 in the middle and 179 in the interior. The lone brigade's case expects 0, not
// weakness, because no city gives the Wardens recruits to spare here.
TEST_P(RMAIDefenseGarrisonFood, ShouldCallAHoldingHungryOnlyWithTwoCombatBrigades)
{
    const FoodCase& c = GetParam();
    RMEntityFort& fort = FortOf(Own, 600);
    for (uint32_t i = 0; i < c.combatBrigades; ++i)
        Garrison(fort, 11 + i, 10);
    // Ten units a brigade at one food each: 29.9 days for two brigades is 598 food against 20
    // eaten a day.
    fort.cargo[RMCmdObject::CargoSupplies].amount = c.foodDays * 10.0f * static_cast<float>(c.combatBrigades);
    Target& target = TargetOf(manager, fort);
    target.exposure = c.exposure;
    // Threat that would make the holding weak, were it not hungry.
    target.threat = 1000.0f;
    manager.UpdateGarrison(target);
    EXPECT_EQ(c.state, target.garrisonState);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIDefenseGarrisonFood,
                         testing::Values(FoodCase{"FrontierShortTwoBrigades", 0, 29.9f, 2, 2},
                                         FoodCase{"FrontierShortOneBrigade", 0, 29.9f, 1, 0},
                                         FoodCase{"MiddleShort", 1, 89.0f, 2, 2},
                                         FoodCase{"InteriorShort", 2, 179.0f, 2, 2}),
                         [](const testing::TestParamInfo<FoodCase>& info) { return std::string(info.param.name); });

// The expected state is 1 for a weak holding and 0 for one that is fine.
struct WeakCase
{
    const char* name;
    int32_t exposure;
    uint32_t armed;
    float threat;
    int32_t spare;
    int32_t state;
};

class RMAIDefenseGarrisonWeak : public RMAIDefenseGarrisonTest, public testing::WithParamInterface<WeakCase>
{
};

TEST_P(RMAIDefenseGarrisonWeak, ShouldCallAHoldingWeakOnlyWithRecruitsToSpare)
{
    const WeakCase& c = GetParam();
    RMCity& city = OwnCity();
    // Enough for thousands of days, so that hunger cannot decide the state.
    city.cargo[RMCmdObject::CargoSupplies].amount = 100000.0f;
    for (uint32_t i = 0; i < c.armed; ++i)
        Garrison(city, 11 + i, 10, 0.0f, 0);
    // The brigades cost no recruit points, so the whole population is left to spare. The books are
    // recounted afterwards because they must take in this new population.
    city.SetPopulation(c.spare);
    Recount();
    // If the garrison used any recruits, the case's spare number would no longer be what the
    // manager finds.
    ASSERT_EQ(0u, Computer().GetHomeRecruitsUsed());
    Target& target = TargetOf(manager, city);
    target.exposure = c.exposure;
    target.threat = c.threat;
    manager.UpdateGarrison(target);
    EXPECT_EQ(c.state, target.garrisonState);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseGarrisonWeak,
    testing::Values(WeakCase{"FrontierWithOneArmed", 0, 1, 0.0f, 2, 1},
                    WeakCase{"FrontierWithOneArmedAndOneSpare", 0, 1, 0.0f, 1, 0},
                    WeakCase{"FrontierWithTwoArmed", 0, 2, 0.0f, 2, 0},
                    WeakCase{"InteriorWithOneArmed", 2, 1, 0.0f, 2, 0},
                    WeakCase{"MiddleWithOneArmed", 1, 1, 0.0f, 2, 1},
                    WeakCase{"OutmatchedByTheThreat", 2, 1, 10.01f, 2, 1},
                    WeakCase{"OutmatchedWithOneSpare", 2, 1, 10.01f, 1, 0},
                    WeakCase{"MatchingTheThreat", 2, 1, 10.0f, 2, 0}),
    [](const testing::TestParamInfo<WeakCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseGarrisonTest, ShouldJudgeAHoldingWhoseBrigadesEatNothingOnStrengthAlone)
{
    // Overrides the fixture's 1.0, so daily consumption is zero and food days cannot come from a
    // plain division.
    SetRule("constunitsupplyconsumption", 0.0f);
    RMEntityFort& fort = FortOf(Own, 600);
    // Two brigades are needed: a single one is not called hungry even when short of food, so it
    // would prove nothing. Two armed brigades also satisfy the frontier's demand for strength.
    Garrison(fort, 11, 10);
    Garrison(fort, 12, 10);
    Target& target = TargetOf(manager, fort);
    target.exposure = Target::ExposureFrontier;
    manager.UpdateGarrison(target);
    EXPECT_FLOAT_EQ(0.0f, target.garrisonFood);
    // No food at all, yet a year of food days: never hungry.
    EXPECT_EQ(Target::GarrisonFine, target.garrisonState);
}

struct DisbandCase
{
    const char* name;
    // 1 frees gold, 2 recruits and 3 food.
    int32_t mode;
    std::vector<float> costs;
    // Runs parallel to the costs and must be at least as long, as the test indexes both by the
    // number of costs.
    std::vector<int32_t> points;
    // The id of the brigade that goes. Ids start at 11, so 0 means that all stay.
    uint32_t gone;
};

class RMAIDefenseGarrisonDisband : public RMAIDefenseGarrisonTest, public testing::WithParamInterface<DisbandCase>
{
};

TEST_P(RMAIDefenseGarrisonDisband, ShouldDisbandTheFirstBrigadeFreeingMost)
{
    const DisbandCase& c = GetParam();
    RMEntityFort& fort = FortOf(Own, 600);
    // Sizes grow by one unit, 10, 11, 12, which makes the third brigade the largest eater in the
    // food case. In the gold case brigades 12 and 13 tie at 9, and the earlier one goes although
    // the later is larger.
    for (size_t i = 0; i < c.costs.size(); ++i)
        Garrison(fort, static_cast<uint32_t>(11 + i), 10 + static_cast<uint32_t>(i), c.costs[i], c.points[i]);
    Target& target = TargetOf(manager, fort);
    manager.UpdateGarrison(target);
    manager.DisbandOneBrigade(target, c.mode);
    for (size_t i = 0; i < c.costs.size(); ++i)
    {
        const auto id = static_cast<uint32_t>(11 + i);
        // Checks both directions: the chosen brigade must be gone and the others must still be
        // found.
        EXPECT_EQ(id == c.gone, Computer().FindBrigade(id) == nullptr) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseGarrisonDisband,
    testing::Values(DisbandCase{"GoldTheCostliest", 1, {5.0f, 9.0f, 9.0f}, {0, 0, 0}, 12},
                    DisbandCase{"RecruitsTheMostPoints", 2, {5.0f, 9.0f, 1.0f}, {1, 2, 3}, 13},
                    DisbandCase{"FoodTheLargest", 3, {0.0f, 0.0f, 0.0f}, {0, 0, 0}, 13},
                    DisbandCase{"NothingWhenNothingFreesGold", 1, {0.0f, 0.0f}, {0, 0}, 0}),
    [](const testing::TestParamInfo<DisbandCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseGarrisonTest, ShouldDisbandNoBrigadeThatMustStay)
{
    RMEntityFort& fort = FortOf(Own, 600);
    // The costliest brigade would be the first choice for gold, but its type forbids disbanding.
    TypeOf(Garrison(fort, 11, 10, 9.0f)).disbandable = false;
    RMBrigade& tasked = Garrison(fort, 12, 10, 8.0f);
    // Membership of a task force protects the next costliest, leaving only the brigade that costs
    // 1.
    const auto force = Computer().MakeTaskForce(L"", std::list<RMBrigade*>{&tasked}, VX5Vector());
    Garrison(fort, 13, 10, 1.0f);
    Target& target = TargetOf(manager, fort);
    manager.UpdateGarrison(target);
    manager.DisbandOneBrigade(target, Manager::DisbandGold);
    EXPECT_NE(nullptr, Computer().FindBrigade(11));
    EXPECT_NE(nullptr, Computer().FindBrigade(12));
    EXPECT_EQ(nullptr, Computer().FindBrigade(13));
    EXPECT_TRUE(force.IsValid());
}

TEST_F(RMAIDefenseGarrisonTest, ShouldDisbandNothingInAHoldingTheFactionNoLongerHolds)
{
    RMEntityFort& fort = FortOf(Own, 600);
    Garrison(fort, 11, 10, 9.0f);
    Target& target = TargetOf(manager, fort);
    manager.UpdateGarrison(target);
    // The holding changes hands after it was measured, so the disbanding itself must look at who
    // holds it now rather than rely on the earlier measurement.
    fort.captorFaction = Player;
    manager.DisbandOneBrigade(target, Manager::DisbandGold);
    EXPECT_NE(nullptr, Computer().FindBrigade(11));
}
} // namespace

namespace
{
// A city the Wardens hold whose own faction is the Founders (index 3): its recruits come from the
// foreign pool (room 10), at double gold, and of the Founders' types: spearmen costing 10 a day
// and archers costing 20.
class RMAIDefenseGarrisonRecruit : public RMAIDefenseGarrisonTest, public testing::WithParamInterface<std::pair<int32_t, bool>>
{
protected:
    RMAIDefenseGarrisonRecruit()
    {
        SetRule("constunitsupplyconsumption", 0.0f);
        DefineBrigadeType("spearmen");
        DefineBrigadeType("archers");
        DefineFactionType("Founders", "<article>Command_AI</article>"
                                      "<brigadeent type=\"stringlist\">brigade, spearmen</brigadeent>"
                                      "<brigadeent type=\"stringlist\">brigade, archers</brigadeent>");
        // Fourth after Nobody, the Raiders and the Wardens, which gives it the index 3 that the
        // test sets on the city.
        RMEntityFaction& founders = AddFaction("Founders");
        const float costs[] = {10.0f, 20.0f};
        for (size_t i = 0; i < 2; ++i)
        {
            // Types come in the order of the definition above, so the cost of 10 goes to the
            // spearmen and 20 to the archers.
            RMBrigadeType& type = *founders.GetBrigadeTypes().at(i);
            type.consts[RMBrigadeType::ConstCostPerDay] = costs[i];
            type.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
            type.threatclass = RMBrigadeType::ThreatLightMelee;
            type.basenumunits = 10;
        }
    }
};

TEST_P(RMAIDefenseGarrisonRecruit, ShouldRaiseTheOwnersTypeThatTheGoldAllows)
{
    const auto [income, raised] = GetParam();
    RMCity& city = CityOf(Own, 500);
    // The city was filed with the Wardens when made. Its own faction now becomes the Founders,
    // while the captor keeps it under the Wardens' control.
    city.faction = 3;
    city.captorFaction = Own;
    city.SetPopulation(10);
    Computer().AddBaseIncome(income);
    // Follows the changes to owner, population and income, since both the spare gold and the
    // foreign pool are worked out from them.
    Recount();
    ASSERT_EQ(10u, Computer().GetForeignRecruitCapacity());
    Target& target = TargetOf(manager, city);
    // The empty city is outmatched by this threat, while ten spearmen worth 1.0 each match it
    // exactly.
    target.threat = 10.0f;
    manager.UpdateGarrison(target);
    manager.RecruitGarrison(target);
    std::vector<std::string> held;
    std::vector<std::unique_ptr<RMBrigade>> made;
    for (const RMCmdObject::Link& link : city.contents)
        if (RMBrigade* brigade = RMCmdObject::GetLinkedBrigade(link))
        {
            held.push_back(brigade->GetTypeName());
            // The test owns what the city raised, as the game's list does not.
            made.emplace_back(brigade);
        }
    EXPECT_EQ(raised ? std::vector<std::string>{"spearmen"} : std::vector<std::string>{}, held);
    // The threat is read without measuring again, so recruiting must itself add the new brigade's
    // 10 to the record.
    EXPECT_FLOAT_EQ(raised ? 10.0f : 0.0f, target.garrisonThreat);
    // The factions go while the raised brigades still exist, as the local pointers destroy those
    // at the end of the test.
    Game().GetFactions().clear();
}

// Spearmen cost 20 here: 20 gold spare raises them, 19 does not, and the archers never.
INSTANTIATE_TEST_SUITE_P(Cases, RMAIDefenseGarrisonRecruit,
                         testing::Values(std::make_pair(20, true), std::make_pair(19, false)));
} // namespace
