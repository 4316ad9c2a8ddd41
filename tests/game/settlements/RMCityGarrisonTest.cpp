// Tests of the city's garrison and its largest size, generals entering, brigade production, brigade numbers, home brigades and settlers.
#include "game/settlements/RMCity.h"

#include "game/factions/ai/RMAIGoal.h"
#include "game/settlements/RMCityFixture.h"
#include "game/world/RMGame.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Checks how a city counts, raises, numbers, houses and loses its brigades. MakeFactions and
// HeldCity set up a city that belongs to faction 0 and is held by faction 1, and Raise turns an
// index into the joint list of both factions' types into a brigade. A raised brigade takes the
// lowest number free among the city's home brigades of its type, so the state shared by most of
// these steps is the home brigade list, filled by raising or directly by AddHomeBrigade. Failed
// raises are checked to leave the game's brigade count as it was.
class RMCityGarrisonTest : public RMCityFixture
{
protected:
    // Faction 0 offers "spearmen", "archers", "slingers" and "guards"; faction 1 six more types,
    // among them a catapult and a trireme.
    void MakeFactions()
    {
        // These types must exist before Faction runs, which gives any type it cannot find no
        // subclass and a unit point cost of 1. The settlers' cost of 0 is what bars them from
        // brigade numbers.
        BrigadeType("catapults", RMBrigadeType::SubclassCatapult);
        BrigadeType("triremes", RMBrigadeType::SubclassTrireme);
        BrigadeType("settlers", RMBrigadeType::SubclassMigrant, 0);
        // The order of the names fixes the raise indices: 0 to 3 are the natives' types and 4 to 9
        // the holders', so catapults are 5 and triremes 6.
        Faction("natives", {"spearmen", "archers", "slingers", "guards"});
        Faction("holders", {"pikes", "catapults", "triremes", "horse", "bows", "settlers"});
    }
    RMCity& HeldCity()
    {
        RMCity& city = City();
        city.faction = 0;
        city.captorFaction = 1;
        // In the region under its anchor, where the brigades it holds are.
        city.region = m_region;
        return city;
    }
    // Compares by address and skips dead links, so an equal but different brigade does not count
    // as held.
    static bool Holds(const RMCmdObject& holder, const RMCmdObject& object)
    {
        return std::any_of(holder.contents.begin(), holder.contents.end(),
                           [&](const RMCmdObject::Link& link) { return link.IsValid() && link.Get() == &object; });
    }
};

// The expected values agree with population x garrison size x defence multiplier / 5, rounded up
// to a multiple of five. For example 1010 / 5 = 202 gives 205, and 5 x 4 / 5 = 4 gives 5, while a
// population of 0 stays at 0.
struct GarrisonCase
{
    uint32_t population;
    float garrisonSize;
    float defenseMult;
    uint32_t maxGarrison;
};

class RMCityMaxGarrisonTest : public RMCityFixture, public testing::WithParamInterface<GarrisonCase>
{
};

TEST_P(RMCityMaxGarrisonTest, ShouldRoundTheLargestGarrisonUpToAMultipleOfFive)
{
    const GarrisonCase& c = GetParam();
    // The rule constants are global; the fixture's destructor puts the saved ones back, so a case
    // does not affect the next.
    SetRule("constcitygarrisonsize", c.garrisonSize);
    RMCity& city = City();
    city.totnatpop = c.population;
    city.maxpop = c.population;
    city.wallsdefensemult = c.defenseMult;
    EXPECT_EQ(c.maxGarrison, city.GetMaxGarrison());
}

INSTANTIATE_TEST_SUITE_P(Garrisons, RMCityMaxGarrisonTest,
                         testing::Values(GarrisonCase{1000, 1.0f, 1.0f, 200}, GarrisonCase{1000, 1.0f, 1.1f, 220},
                                         GarrisonCase{1010, 1.0f, 1.0f, 205}, GarrisonCase{5, 4.0f, 1.0f, 5},
                                         GarrisonCase{0, 4.0f, 1.0f, 0}));

TEST_F(RMCityGarrisonTest, ShouldKeepTheGarrisonAsItIsSet)
{
    RMCity& city = City();
    // 17 is no multiple of five: the rounding belongs to the largest garrison and not to the
    // current one.
    city.SetCityValueB(17);
    EXPECT_EQ(17u, city.GetGarrison());
    EXPECT_EQ(17u, city.GetCityValueB());
}

TEST_F(RMCityGarrisonTest, ShouldTakeAGeneralsFoodAndRecountTheGarrison)
{
    RMBrigadeType& fighters = BrigadeType("fighters");
    fighters.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
    RMCity& city = City();
    city.cargo[RMCmdObject::CargoSupplies].amount = 1.0f;
    RMBrigade& general = Brigade(fighters);
    general.SetUnitCount(3);
    general.cargo[RMCmdObject::CargoSupplies].amount = 4.0f;
    general.cargo[RMCmdObject::CargoOre].amount = 2.0f;
    // Supplies move over, 1 + 4 = 5, but the ore is dropped: the general's 2 are gone and the
    // city's ore stays at 0. The garrison is then recounted as the general's 3 units.
    city.AddGeneral(&general);
    EXPECT_EQ(5.0f, city.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_EQ(0.0f, city.cargo[RMCmdObject::CargoOre].amount);
    EXPECT_EQ(0.0f, general.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_EQ(0.0f, general.cargo[RMCmdObject::CargoOre].amount);
    EXPECT_EQ(3u, city.GetGarrison());
    EXPECT_TRUE(Holds(city, general));
}

TEST_F(RMCityGarrisonTest, ShouldOfferTheOwnFactionsTypesThenTheHoldersTypes)
{
    MakeFactions();
    RMCity& city = HeldCity();
    const char* expected[] = {"spearmen", "archers", "slingers", "guards", "pikes",
                              "catapults", "triremes", "horse",   "bows",   "settlers"};
    for (uint32_t index = 0; index < std::size(expected); ++index)
    {
        RMBrigade* brigade = Raise(city, index);
        ASSERT_NE(nullptr, brigade) << index;
        EXPECT_EQ(expected[index], brigade->GetTypeName()) << index;
    }
    // Ten types give the indices 0 to 9, so 10 is the first one beyond the end. The name is set
    // beforehand because the error quotes it.
    city.SetName(L"Aldmoor");
    EXPECT_EQ(L"Error creating brigade type 10 in city Aldmoor. Type is not defined.",
              ThrownMessage([&] { Raise(city, 10); }));
}

TEST_F(RMCityGarrisonTest, ShouldRefuseToRaiseForFactionsThatAreMissing)
{
    // No faction has been made, so both numbers lead nowhere, and the error lists the own faction
    // first and the captor second.
    RMCity& city = City();
    city.faction = 3;
    city.captorFaction = -1;
    EXPECT_EQ(L"Factions (3, -1) not defined when creating brigade.", ThrownMessage([&] { Raise(city, 0); }));
}

TEST_F(RMCityGarrisonTest, ShouldRaiseABrigadeAtTheAnchorHeldAndHousedByTheCity)
{
    MakeFactions();
    RMCity& city = HeldCity();
    // The city is selected and the refresh mask emptied first, so the refresh flags found at the
    // end were set by raising the brigade.
    city.SetSelectedFlag();
    RMCmdObject::SetRefreshMask(0);
    RMBrigade* brigade = Raise(city, 0);
    ASSERT_NE(nullptr, brigade);
    EXPECT_EQ(0x10000u, brigade->GetID() & 0xFFFF0000u);
    EXPECT_EQ(5.0f, brigade->pos.x);
    EXPECT_EQ(5.0f, brigade->goalPos.y);
    EXPECT_EQ(-1.0f, brigade->dir.y);
    EXPECT_EQ(-1.0f, brigade->goalDir.y);
    EXPECT_EQ(0u, brigade->homeCityNumber);
    EXPECT_EQ(&city, brigade->home.Get());
    EXPECT_EQ(&city, brigade->containerLink.Get());
    // Type index 0 comes from the natives, so the brigade's faction is 0, while its captor is the
    // city's holder. It is therefore looked up in faction 1's brigades below.
    EXPECT_EQ(0, brigade->faction);
    EXPECT_EQ(1, brigade->captorFaction);
    EXPECT_TRUE(brigade->GetNewRecruit());
    EXPECT_EQ(m_region, brigade->GetRegion());
    // A new recruit inside its city waits in the scheduler's fourth bin.
    EXPECT_EQ(3, brigade->schedulerPriority);
    const auto* bin = Game().GetBrigadeScheduler().GetBin(3);
    ASSERT_NE(nullptr, bin);
    EXPECT_TRUE(bin->Contains(brigade->GetID()));
    EXPECT_TRUE(Holds(city, *brigade));
    EXPECT_EQ(brigade, Game().GetFaction(1)->FindBrigade(brigade->GetID()));
    ASSERT_EQ(1u, city.GetHomeBrigades().size());
    EXPECT_EQ(1u, city.panelBrigades.size());
    EXPECT_EQ(RMCmdObject::RefreshAll, RMCmdObject::GetRefreshMask() & RMCmdObject::RefreshAll);
}

TEST_F(RMCityGarrisonTest, ShouldGiveCatapultsAndTriremesNoHome)
{
    MakeFactions();
    RMCity& city = HeldCity();
    // These two are held by the city like other brigades but never join its home brigades, and
    // their faction is the holder, whose list their types come from.
    for (uint32_t index : {5u, 6u})
    {
        RMBrigade* brigade = Raise(city, index);
        ASSERT_NE(nullptr, brigade);
        EXPECT_FALSE(brigade->home.IsValid()) << index;
        EXPECT_EQ(1, brigade->faction) << index;
        EXPECT_TRUE(Holds(city, *brigade)) << index;
    }
    EXPECT_TRUE(city.GetHomeBrigades().empty());
}

TEST_F(RMCityGarrisonTest, ShouldNumberHomeBrigadesByTheLowestFreeNumber)
{
    MakeFactions();
    RMCity& city = HeldCity();
    RMBrigadeType& spearmen = BrigadeType("spearmen");
    // The gap at 2 tells the lowest free number apart from both the count of home brigades, 3, and
    // the highest number plus one, 4.
    for (uint32_t number : {0u, 1u, 3u})
    {
        RMBrigade& home = Brigade(spearmen);
        home.homeCityNumber = number;
        city.AddHomeBrigade(RMCmdObject::BrigadeLink(home.gameListLink));
        EXPECT_EQ(&city, home.home.Get());
    }
    // Another type's numbers do not count.
    RMBrigade& other = Brigade(BrigadeType("archers"));
    other.homeCityNumber = 2;
    city.AddHomeBrigade(RMCmdObject::BrigadeLink(other.gameListLink));
    // Asking for a number does not reserve it. This brigade is never added as a home brigade, so
    // the one raised next gets 2 as well.
    EXPECT_EQ(2u, city.AssignBrigadeNumber(Brigade(spearmen)));
    RMBrigade* raised = Raise(city, 0);
    ASSERT_NE(nullptr, raised);
    EXPECT_EQ(2u, raised->homeCityNumber);
}

TEST_F(RMCityGarrisonTest, ShouldRaiseNothingWhenEveryNumberOfTheTypeIsTaken)
{
    MakeFactions();
    RMCity& city = HeldCity();
    for (uint32_t k = 0; k < RMCity::MaxBrigadeNumbers; ++k)
        ASSERT_NE(nullptr, Raise(city, 0)) << k;
    const size_t brigades = Game().GetBrigades().size();
    const size_t held = city.contents.size();
    // With no number left, raising returns null instead of raising an error, and the game, the
    // city and the faction must hold no trace of the attempt.
    EXPECT_EQ(nullptr, Raise(city, 0));
    EXPECT_EQ(brigades, Game().GetBrigades().size());
    EXPECT_EQ(held, city.contents.size());
    EXPECT_EQ(RMCity::MaxBrigadeNumbers, Game().GetFaction(1)->GetBrigades().size());
    // The numbering's other callers still get 0.
    EXPECT_EQ(0u, city.AssignBrigadeNumber(Brigade(BrigadeType("spearmen"))));
}

TEST_F(RMCityGarrisonTest, ShouldRefuseNumbersForTypesWithoutUnitPointsAndNumbersBeyondTheLast)
{
    MakeFactions();
    RMCity& city = HeldCity();
    // BrigadeType overwrites subclass and cost at each call, so the cost of 0 is passed again; the
    // default would make the settlers a type with unit points.
    EXPECT_EQ(L"Only brigades that use unit points use brigade numbers",
              ThrownMessage([&] { city.AssignBrigadeNumber(Brigade(BrigadeType("settlers", RMBrigadeType::SubclassMigrant, 0))); }));
    RMBrigade& odd = Brigade(BrigadeType("spearmen"));
    // The number is set by hand past the last valid one. Having such a brigade at home is enough
    // to make numbering fail for its type, even for a new brigade raised afterwards.
    odd.homeCityNumber = 15;
    city.AddHomeBrigade(RMCmdObject::BrigadeLink(odd.gameListLink));
    EXPECT_EQ(L"Brigade number exceeds maximum", ThrownMessage([&] { city.AssignBrigadeNumber(odd); }));
    const size_t brigades = Game().GetBrigades().size();
    EXPECT_EQ(L"Brigade number exceeds maximum", ThrownMessage([&] { Raise(city, 0); }));
    EXPECT_EQ(brigades, Game().GetBrigades().size());
}

TEST_F(RMCityGarrisonTest, ShouldRemoveOnlyAHomeBrigadeOfThatId)
{
    RMCity& city = City();
    RMBrigade& home = Brigade(BrigadeType("spearmen"));
    // Gives the brigade a known id, so the first removal can use a neighbouring id that must match
    // nothing.
    home.CheckIDConflict(0x10007);
    city.AddHomeBrigade(RMCmdObject::BrigadeLink(home.gameListLink));
    city.RemoveBrigade(0x10008);
    EXPECT_EQ(1u, city.GetHomeBrigades().size());
    city.RemoveBrigade(0x10007);
    EXPECT_TRUE(city.GetHomeBrigades().empty());
    // Removal only takes the entry out of the city's list; the brigade's own link to its home
    // stays as it was.
    EXPECT_EQ(&city, home.home.Get());
}

TEST_F(RMCityGarrisonTest, ShouldTakeASettlerIntoItsPopulation)
{
    MakeFactions();
    RMCity& city = HeldCity();
    city.maxpop = 10;
    // The quarter's 4 stages are added to the city's total, over which the share of the population
    // is spread.
    RMEntityBuilding& quarter = Residential(city, 4);
    RMBrigade* settlers = &Brigade(BrigadeType("settlers", RMBrigadeType::SubclassMigrant, 0));
    settlers->faction = 0;
    // The settlers are entered with their faction first, so that their disappearance from it can
    // be seen after settling.
    Game().GetFaction(0)->AddBrigade(settlers->gameListLink);
    ASSERT_NE(nullptr, Game().GetFaction(0)->FindBrigade(settlers->GetID()));
    const uint32_t asked = Game().GetQuestManager().GetSettleConsiderationCount();
    city.SettleBrigade(*settlers);
    EXPECT_EQ(6u, city.totnatpop);
    // Settling only marks the brigade as deleted. The fixture still owns the object, which is why
    // it can be read here.
    EXPECT_TRUE(settlers->deleted);
    EXPECT_EQ(nullptr, Game().GetFaction(0)->FindBrigade(settlers->GetID()));
    EXPECT_EQ(asked + 1, Game().GetQuestManager().GetSettleConsiderationCount());
    // ceil(6 / 10 x 4) = 3 stages stand.
    EXPECT_EQ(3.0f, quarter.stage);
}
} // namespace
