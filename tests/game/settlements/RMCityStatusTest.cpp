// Tests of the city's ten status lines, the bands of its unrest, its context command and the pairing test of trade routes.
#include "game/settlements/RMCity.h"

#include "game/hud/ContextCommandRecord.h"
#include "game/settlements/RMCityLifeFixture.h"
#include "game/settlements/RMDescribe.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/*
 Every template shows its arguments between brackets, so that a line tells which entry was chosen
 and what each argument held. Ost of the raiders is held by the player's wardens: 125 people, an
 income figure of 50, a garrison of 0 and walls complete.
*/
class RMCityStatusTest : public RMCityLifeFixture
{
protected:
    // The templates are loaded before a city builds a line. Their brackets and bars keep the
    // arguments apart, so hp[13/26] shows both the template chosen and the order of its values.
    RMCityStatusTest()
    {
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent("citystatus.str",
                                 "%%LANGUAGE=en\n"
                                 "%%NAME=Formatting::cityundefendedstats\n%%STRING=undefended\n"
                                 "%%NAME=Formatting::hitpoints\n%%STRING=hp[%HITPOINTS%/%MAXHITPOINTS%]\n"
                                 "%%NAME=Formatting::cityunrestnonestats\n%%STRING=none\n"
                                 "%%NAME=Formatting::unitcapstats\n%%STRING=cap[%UNITS%/%MAXUNITS%]\n"
                                 "%%NAME=Formatting::cityunreststats\n%%STRING=unrest[%UNREST%|%CLR%|%GAR%|%REBEL%]\n"
                                 "%%NAME=Formatting::incomecity\n%%STRING=income[%INCOME%]\n"
                                 "%%NAME=Formatting::citysupplystats\n%%STRING=food[%FOOD%|%CLR%]\n"
                                 "%%NAME=Formatting::citystockpilestats\n%%STRING=target[%FOODTARGET%]\n"
                                 "%%NAME=Formatting::supplytransferstats\n%%STRING=rate[%FOODRATE%|%CLR%]\n"
                                 "%%NAME=Formatting::CityUnrestDescNone\n%%STRING=calm\n"
                                 "%%NAME=Formatting::CityUnrestDescLow\n%%STRING=low\n"
                                 "%%NAME=Formatting::CityUnrestDescMedium\n%%STRING=medium\n"
                                 "%%NAME=Formatting::CityUnrestDescHigh\n%%STRING=high\n"
                                 "%%NAME=Formatting::CityUnrestDescCritical\n%%STRING=critical\n",
                                 "en");
        SetRule("constcitygarrisonsize", 1.0f);
        SetRule("constwall1defenseval", 2.0f);
    }
    // The status texts, the selection and the control flag outlive a single test, so they are put
    // back here. This body runs before the members and the base fixture are destroyed, while
    // Game() can still be used and the selected cities still exist.
    ~RMCityStatusTest() override
    {
        for (VX5MacroString& text : g_statusTexts)
            text.Reset();
        Game().GetSelection().clear();
        Game().SetControlAll(false);
    }

    RMCity& Ost() { return LivingCity(Raiders, Wardens); }
    // Returns a string of its own. The text that BuildStatusText answers with is shared between
    // cities and changes with the next call for the same line, so a test that compares two answers
    // needs such copies.
    static std::string Line(RMCity& city, uint32_t line) { return VX5ToNarrow(city.BuildStatusText(line).Expand()); }

    // A route that links no holding, carrying food at the rate, behind a trade node of the city.
    RMTradeRoute& RouteAt(RMCity& city, float rate)
    {
        // The routes are held by pointer so that the reference returned here stays valid when a
        // later call makes the vector grow.
        m_routes.push_back(std::make_unique<RMTradeRoute>(App(), true));
        RMTradeRoute& route = *m_routes.back();
        route.transferrate = rate;
        // The node keeps a link into m_routeLinks, not the route itself. Calling this twice for
        // one city gives it two nodes with a route each, whose rates are then added up.
        TradeNode(city, false).tradeRouteLink = m_routeLinks.push_back(&route);
        return route;
    }

    // The posts go after the routes that name them.
    std::vector<std::unique_ptr<RMTradeNode>> m_posts;
    std::vector<std::unique_ptr<RMTradeRoute>> m_routes;
    // Declared last and so destroyed first, while the routes that its links point to still exist.
    VX5PtrList<RMTradeRoute, VX5PtrListLinkTypes::TrackedLink<RMTradeRoute>> m_routeLinks{nullptr};
};

TEST_F(RMCityStatusTest, ShouldTellEveryLineOfAWalledHeldCityWithItsTemplateAndArguments)
{
    RMCity& city = Ost();
    city.garrison = 3;
    city.hitpoints = 12.2f;
    city.cargo[RMCmdObject::CargoSupplies].amount = 40.4f;
    city.supplyCapacity = 99.5f;
    city.dailyConsumption = 0.3f;
    city.sharedSupplyTotal = 0.2f;
    // Defences of (3 + 10) x 2 = 26; 25 men at most; the unrest band of 0 of 10 is calm.
    EXPECT_EQ("name: City of Ost\n"
              "0: hp[13/26]\n"
              "1: cap[3/25]\n"
              "2: unrest[calm|#fff|3|50]\n"
              "3: cap[125/125]\n"
              "4: income[125]\n"
              "6: food[40|#f90]\n"
              "7: target[100]\n"
              "8: rate[3|#ff4]\n"
              "9: rate[0|#fff]\n",
              RMDescribe(city, RMCity::StatusLineCount));
}

TEST_F(RMCityStatusTest, ShouldShowAnUndefendedCityWithoutWallsAtHalfItsIncome)
{
    RMCity& city = Ost();
    // Taking the walls away changes three lines at once: the defences become the undefended text,
    // the garrison line falls back to the template also used for a calm city, and the income is
    // halved.
    city.SetWalls(0.0f);
    EXPECT_EQ("undefended", Line(city, 0));
    EXPECT_EQ("none", Line(city, 1));
    // Half the rule's 1.0 a head rounds down to nothing.
    EXPECT_EQ("income[0]", Line(city, 4));
    // Half of 3.0 is 1.5 a head, which is cut to 1 before it is multiplied by the 125 people.
    // Cutting only the product would have given 187.
    SetRule("constincomepercitypopperday", 3.0f);
    EXPECT_EQ("income[125]", Line(city, 4));
}

TEST_F(RMCityStatusTest, ShouldLeaveLineFiveEmptyAndRefuseALineBeyondTheTen)
{
    RMCity& city = Ost();
    EXPECT_TRUE(city.BuildStatusText(5).IsEmpty());
    // The lines run from 0 to 9, so the count itself is the first index to be refused.
    EXPECT_THROW(city.BuildStatusText(RMCity::StatusLineCount), VX5Exception);
}

struct FoodCase
{
    // The stock in the city, measured against a target that the test fixes at 100.
    float food;
    const char* line;
};

class RMCityFoodLineTest : public RMCityStatusTest, public testing::WithParamInterface<FoodCase>
{
};

TEST_P(RMCityFoodLineTest, ShouldColourTheFoodByTheTarget)
{
    RMCity& city = Ost();
    city.supplyCapacity = 100.0f;
    city.cargo[RMCmdObject::CargoSupplies].amount = GetParam().food;
    EXPECT_EQ(GetParam().line, Line(city, 6));
}

// The stock of 0.05 is already shown as 0 in red, 40 is short of the target and orange, and 100
// reaches it and is white. A stock below zero is told as 0, without a minus sign.
INSTANTIATE_TEST_SUITE_P(Stocks, RMCityFoodLineTest,
                         testing::Values(FoodCase{0.05f, "food[0|#f00]"}, FoodCase{40.0f, "food[40|#f90]"},
                                         FoodCase{100.0f, "food[100|#fff]"}, FoodCase{-0.5f, "food[0|#f00]"}));

struct RateCase
{
    float rate;
    const char* consumption;
    const char* balance;
};

class RMCityRateLineTest : public RMCityStatusTest, public testing::WithParamInterface<RateCase>
{
};

TEST_P(RMCityRateLineTest, ShouldTellTheWeeklyRatesInTheirColours)
{
    RMCity& city = Ost();
    city.dailyConsumption = GetParam().rate;
    RouteAt(city, GetParam().rate);
    EXPECT_EQ(GetParam().consumption, Line(city, 8));
    EXPECT_EQ(GetParam().balance, Line(city, 9));
}

INSTANTIATE_TEST_SUITE_P(Rates, RMCityRateLineTest,
                         testing::Values(RateCase{0.1f, "rate[1|#ff4]", "rate[1|#0f0]"},
                                         RateCase{0.09f, "rate[0|#fff]", "rate[0|#fff]"},
                                         RateCase{-0.1f, "rate[0|#fff]", "rate[0|#ff0]"},
                                         RateCase{-0.09f, "rate[0|#fff]", "rate[0|#fff]"}));

TEST_F(RMCityStatusTest, ShouldAddTheRatesOfEveryTradeNodesRoute)
{
    RMCity& city = Ost();
    RouteAt(city, 1.0f);
    RouteAt(city, -0.4f);
    // A node without a route adds nothing.
    TradeNode(city, true);
    // 1.0 coming in less 0.4 going out leaves 0.6. These routes start from no holding, so the sign
    // of their rate is taken as it is.
    EXPECT_FLOAT_EQ(0.6f, city.GetTradeBalance());
    EXPECT_EQ("rate[3|#0f0]", Line(city, 9));
}

TEST_F(RMCityStatusTest, ShouldCountTheFoodOfARouteAsLeavingTheCityItStartsFrom)
{
    RMCity& ost = Ost();
    RMCity& other = City(VX5Vector(20.0f, 5.0f));
    other.faction = Raiders;
    other.captorFaction = Wardens;
    // A route from a post of Ost to one of the other city, carrying 0.4 a day from Ost.
    for (auto [holding, id] : {std::pair{&ost, 0x20011u}, std::pair{&other, 0x20012u}})
    {
        VX5Vector at;
        holding->GetPosition(at);
        m_posts.push_back(std::make_unique<RMTradeNode>(App(), false, at, holding));
        // The route below is told its two ends by id alone, so both posts must carry their ids and
        // be registered before it is built.
        m_posts.back()->CheckIDConflict(id);
        m_posts.back()->Register();
    }
    RMTradeRoute::PathRequestList none;
    m_routes.push_back(std::make_unique<RMTradeRoute>(App(), 0x20011u, 0x20012u, none, true));
    RMTradeRoute& route = *m_routes.back();
    // Checked before the balances, because the sign of each one depends on which holding the route
    // starts from. Had the ids not been found, the figures below would mislead.
    ASSERT_EQ(&ost, route.GetStartHolding());
    route.transferrate = 0.4f;
    // Both cities have a node with the same route behind it, so one rate of 0.4 is counted twice:
    // as a loss where it starts and as a gain at the other end.
    for (RMCity* city : {&ost, &other})
        TradeNode(*city, false).tradeRouteLink = m_routeLinks.push_back(&route);
    EXPECT_FLOAT_EQ(-0.4f, ost.GetTradeBalance());
    EXPECT_FLOAT_EQ(0.4f, other.GetTradeBalance());
    EXPECT_EQ("rate[-2|#ff0]", Line(ost, 9));
    EXPECT_EQ("rate[2|#0f0]", Line(other, 9));
}

struct BandCase
{
    float unrest;
    uint32_t garrison;
    bool dontRebel;
    const char* line;
};

class RMCityUnrestBandTest : public RMCityStatusTest, public testing::WithParamInterface<BandCase>
{
};

// Asks GetUnrestStatus directly, without the status line around it, and joins text and colour so
// that a single comparison covers both.
TEST_P(RMCityUnrestBandTest, ShouldGradeTheUnrestAgainstTheRebellionDelayUnlessTheGarrisonKeepsOrder)
{
    const BandCase& c = GetParam();
    RMCity& city = Ost();
    city.unrest = c.unrest;
    city.garrison = c.garrison;
    std::wstring text;
    std::wstring colour;
    city.GetUnrestStatus(text, colour);
    EXPECT_EQ(c.line, VX5ToNarrow(text + L"|" + colour));
}

// With a delay of 10, an unrest of 0.5 is low, 2 medium, 5 high and 9 critical. The last two rows
// find the edge of the garrison's effect: 50 men calm even an unrest of 9, and 49 do nothing.
INSTANTIATE_TEST_SUITE_P(Bands, RMCityUnrestBandTest,
                         testing::Values(BandCase{0.0f, 0, false, "calm|#fff"}, BandCase{0.5f, 0, false, "low|#ff0"},
                                         BandCase{2.0f, 0, false, "medium|#fa0"}, BandCase{5.0f, 0, false, "high|#f50"},
                                         BandCase{9.0f, 0, false, "critical|#f00"},
                                         BandCase{9.0f, 50, false, "calm|#fff"},
                                         BandCase{9.0f, 49, false, "critical|#f00"}));

TEST_F(RMCityStatusTest, ShouldShowTheCalmLineOfANativeOrFreeOrAlliedCity)
{
    RMCity& city = Ost();
    city.unrest = 9.0f;
    // The unrest stays at 9 through the whole test. Seeing the critical line first proves that the
    // calm answers below come from the flag and the captor, not from a low unrest.
    EXPECT_EQ("unrest[critical|#f00|0|50]", Line(city, 2));
    city.SetDontRebel(true);
    EXPECT_EQ("none", Line(city, 2));
    // Cleared again so that the captor alone decides in the loop.
    city.SetDontRebel(false);
    for (int32_t captor : {RMCmdObject::NoFaction, 0})
    {
        city.captorFaction = captor;
        EXPECT_EQ("none", Line(city, 2)) << captor;
    }
}

TEST_F(RMCityStatusTest, ShouldShareEachLineBetweenCitiesSoThatTheNextAnswerOverwritesIt)
{
    RMCity& first = Ost();
    RMCity& second = LivingCity(Raiders, Wardens);
    first.cargo[RMCmdObject::CargoSupplies].amount = 7.0f;
    second.cargo[RMCmdObject::CargoSupplies].amount = 9.0f;
    const VX5MacroString& answer = first.BuildStatusText(6);
    // The same object answers for both cities, so the reference taken from the first city now
    // tells the second one's 9. A caller has to expand or copy a line before asking for it again.
    EXPECT_EQ(&answer, &second.BuildStatusText(6));
    EXPECT_EQ(L"food[9|#fff]", answer.Expand());
}

// The pairing test and the context command.
struct PairingCase
{
    // Picks the partner in the test and also becomes part of the test's name. A name without a
    // branch of its own, such as "two cities", keeps the other city as it was built.
    const char* name;
    bool expected;
};

class RMCityPairingTest : public RMCityStatusTest, public testing::WithParamInterface<PairingCase>
{
};

TEST_P(RMCityPairingTest, ShouldPairOnlyHoldingsOfOneControllerInDifferentHolders)
{
    const std::string which = GetParam().name;
    RMCity& city = Ost();
    RMCity& other = LivingCity(Raiders, Wardens);
    RMCmdObject* partner = &other;
    if (which == "same holder")
    {
        RMEntityBuilding& node = TradeNode(city, false);
        node.faction = Wardens;
        // This link is all that sets this case apart from "trade node": there the same kind of
        // node, of the same faction, has no container set and does pair with the city.
        node.containerLink = city.GetGameListLink();
        partner = &node;
    }
    else if (which == "other faction")
        other.captorFaction = Raiders;
    else if (which == "itself")
        partner = &city;
    else if (which == "brigade")
    {
        RMBrigade& brigade = Brigade(BrigadeType("spearmen"));
        brigade.faction = Wardens;
        partner = &brigade;
    }
    else if (which == "plain building" || which == "trade node")
    {
        RMEntityBuilding& building = which == "trade node" ? TradeNode(city, false) : Residential(city, 1);
        building.faction = Wardens;
        partner = &building;
    }
    EXPECT_EQ(GetParam().expected, CanLinkByTradeRoute(city, *partner));
    // Asked both ways round, since the answer must not depend on which holding comes first.
    EXPECT_EQ(GetParam().expected, CanLinkByTradeRoute(*partner, city));
}

INSTANTIATE_TEST_SUITE_P(Pairs, RMCityPairingTest,
                         testing::Values(PairingCase{"two cities", true}, PairingCase{"trade node", true},
                                         PairingCase{"same holder", false}, PairingCase{"itself", false},
                                         PairingCase{"other faction", false}, PairingCase{"brigade", false},
                                         PairingCase{"plain building", false}),
                         [](const testing::TestParamInfo<PairingCase>& info)
                         {
                             // GoogleTest does not allow spaces in the name of a parameterised
                             // test, so "two cities" becomes "two_cities".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST_F(RMCityStatusTest, ShouldOfferATradeRouteFromThePlayersCityOnlyToAPartnerThatPairs)
{
    RMCity& city = Ost();
    const auto offered = [&city]
    {
        // A fresh record for each question, so that a command offered earlier cannot pass for the
        // present answer. The flag starts at 7 to show that the call itself sets it to 0.
        ContextCommandRecord out;
        uint32_t flag = 7;
        city.AddContextCommands(out, flag);
        EXPECT_EQ(0u, flag);
        return out.commandType;
    };
    // With nothing selected there is no partner to refuse, and the command is offered.
    EXPECT_EQ("createtraderoute", offered());
    RMCity& partner = LivingCity(Raiders, Wardens);
    Game().GetSelection().push_back(partner.GetGameListLink());
    EXPECT_EQ("createtraderoute", offered());
    // A selected enemy city does not pair with it.
    partner.captorFaction = Raiders;
    // The partner is still selected and only its captor has changed, so the pairing test alone
    // withdraws the command.
    EXPECT_EQ("", offered());
}

TEST_F(RMCityStatusTest, ShouldOfferNothingFromAnotherFactionsCityUnlessAllIsUnderControl)
{
    RMCity& city = LivingCity(Raiders, RMCmdObject::NoFaction);
    ContextCommandRecord out;
    uint32_t flag = 0;
    city.AddContextCommands(out, flag);
    EXPECT_EQ("", out.commandType);
    // The same city and record are asked again, so the control flag is the only difference between
    // the two answers. The fixture's destructor switches it off.
    Game().SetControlAll(true);
    city.AddContextCommands(out, flag);
    EXPECT_EQ("createtraderoute", out.commandType);
}
} // namespace
