// Tests of a brigade's move to a new home city: the lists it leaves and joins, its number there, and the cities it may not move to.
#include "game/brigades/RMBrigade.h"

#include "game/settlements/RMCityFixture.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
class RMBrigadeRecruitmentHomeTest : public RMCityFixture
{
protected:
    static bool Lists(const RMCity& city, const RMBrigade& brigade)
    {
        const auto& homes = city.GetHomeBrigades();
        return std::any_of(homes.begin(), homes.end(),
                           [&](const RMCmdObject::BrigadeLink& link) { return link.Get() == &brigade; });
    }
    // A brigade of the type with its home in the city under that number.
    RMBrigade& HomeBrigade(RMCity& city, RMBrigadeType& type, uint32_t number)
    {
        RMBrigade& brigade = Brigade(type);
        // Cities find their brigades by id.
        brigade.AssignID(0xFFFF, 0x20000);
        brigade.homeCityNumber = number;
        city.AddHomeBrigade(RMCmdObject::BrigadeLink(brigade.gameListLink));
        return brigade;
    }
};
} // namespace

TEST_F(RMBrigadeRecruitmentHomeTest, ShouldMoveOnlyToACityOfItsFactionTakingTheFirstFreeNumberThere)
{
    struct Case
    {
        const char* name;
        const char* type;
        int32_t cityFaction;
        int32_t unitPoints;
        bool moves;
        uint32_t number;
    };
    // The new city holds numbers 0 and 1 of the type; the brigade comes with number 3.
    for (const Case& c : {Case{"to its own faction's city", "spearmen", 0, 1, true, 2},
                          Case{"a type without unit points", "settlers", 0, 0, true, 0},
                          Case{"to another faction's city", "archers", 1, 1, false, 3}})
    {
        RMBrigadeType& type = BrigadeType(c.type, RMBrigadeType::SubclassNone, c.unitPoints);
        RMCity& old = City();
        RMCity& next = City(VX5Vector(8.0f, 8.0f));
        next.faction = c.cityFaction;
        for (uint32_t number : {0u, 1u})
            HomeBrigade(next, type, number);
        RMBrigade& moving = HomeBrigade(old, type, 3);
        moving.MoveHomeTo(next);
        EXPECT_EQ(!c.moves, Lists(old, moving)) << c.name;
        EXPECT_EQ(c.moves, Lists(next, moving)) << c.name << ": never left without a home";
        EXPECT_EQ(c.moves ? &next : &old, moving.home.Get()) << c.name;
        EXPECT_EQ(c.number, moving.homeCityNumber) << c.name;
    }
}

TEST_F(RMBrigadeRecruitmentHomeTest, ShouldKeepItsOwnNumberWhenMovingHomeToTheCityItLivesIn)
{
    RMBrigadeType& spearmen = BrigadeType("spearmen");
    RMCity& city = City();
    HomeBrigade(city, spearmen, 0);
    RMBrigade& moving = HomeBrigade(city, spearmen, 1);
    moving.MoveHomeTo(city);
    EXPECT_EQ(1u, moving.homeCityNumber);
    EXPECT_EQ(1, std::count_if(city.GetHomeBrigades().begin(), city.GetHomeBrigades().end(),
                               [&](const RMCmdObject::BrigadeLink& link) { return link.Get() == &moving; }));
}

TEST_F(RMBrigadeRecruitmentHomeTest, ShouldStayWhereItWasWhenTheNewCityRefusesANumber)
{
    RMBrigadeType& spearmen = BrigadeType("spearmen");
    RMCity& old = City();
    RMBrigade& moving = HomeBrigade(old, spearmen, 4);
    // A city whose numbers are broken refuses one.
    RMCity& broken = City(VX5Vector(9.0f, 9.0f));
    HomeBrigade(broken, spearmen, 15);
    EXPECT_EQ(L"Brigade number exceeds maximum", ThrownMessage([&] { moving.MoveHomeTo(broken); }));
    EXPECT_TRUE(Lists(old, moving));
    EXPECT_FALSE(Lists(broken, moving));
    EXPECT_EQ(&old, moving.home.Get());
    EXPECT_EQ(4u, moving.homeCityNumber);
}
