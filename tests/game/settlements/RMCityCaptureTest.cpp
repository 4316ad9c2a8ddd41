// Tests of the city's change of hands: its errors, the factions' books, the news, the homeless brigades and the reset.
#include "game/settlements/RMCity.h"

#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMCityLifeFixture.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// The tests capture a city and compare up to three places that must agree afterwards: the city's
// own fields, the city lists of the factions' records, and the log the player reads. The helpers
// here look a city up in a record and run the capture itself.
class RMCityCaptureTest : public RMCityLifeFixture
{
protected:
    // Matches by the address of the city. The link is tested for validity before it is followed,
    // so an entry that points nowhere counts as no match.
    static bool Lists(const RMEntityFaction& record, const RMCity& city)
    {
        const auto& cities = record.GetCities();
        return std::any_of(cities.begin(), cities.end(),
                           [&](const auto& link) { return link.IsValid() && link.Get() == &city; });
    }
    RMEntityFaction& Record(int32_t index) { return *Game().GetFaction(static_cast<uint32_t>(index)); }
    // Every capture made through this helper also checks the out parameter: the link must lead to
    // the very city that was captured.
    static void Capture(RMCity& city, int32_t holder, uint32_t mode)
    {
        RMCmdObject::Link result;
        city.Capture(result, holder, mode);
        EXPECT_EQ(&city, result.Get());
    }
};

TEST_F(RMCityCaptureTest, ShouldRefuseTheFactionThatControlsTheCityAlready)
{
    // The second argument is the captor, so this city belongs to the Raiders but is held by the
    // Wardens. It is the holder that counts for the refusal, not the owner.
    RMCity& city = LivingCity(Raiders, Wardens);
    RMCmdObject::Link result;
    EXPECT_EQ(L"Cannot capture a city that is already controlled. Ost, 1",
              ThrownMessage([&] { city.Capture(result, Wardens, RMCity::CaptureByForce); }));
}

TEST_F(RMCityCaptureTest, ShouldNameAMissingFactionBeforeAnythingChanges)
{
    RMCity& city = LivingCity(Raiders, Wardens);
    // A completed capture sets the unrest to 0, so a 2 that survives shows that the error came
    // before the city was touched.
    city.unrest = 2.0f;
    RMCmdObject::Link result;
    EXPECT_EQ(L"Cannot capture city Ost. Faction 7 not found.",
              ThrownMessage([&] { city.Capture(result, 7, RMCity::CaptureByForce); }));
    EXPECT_EQ(Wardens, city.captorFaction);
    EXPECT_EQ(2.0f, city.unrest);
    EXPECT_TRUE(Lists(Record(Wardens), city));
    EXPECT_TRUE(Log().empty());
}

TEST_F(RMCityCaptureTest, ShouldTellThePlayerOfACityTakenByForceAndLeaveItCalmAndIdle)
{
    // A captor of -1 means that nobody has captured the city and its own faction controls it.
    RMCity& city = LivingCity(Raiders, -1);
    city.unrest = 3.0f;
    city.SetRebelling(true);
    city.daysUnattacked = 0.5f;
    // Kept because the capture has to give the city another rebellion delay. The new value is not
    // fixed, so the check below is only that it differs.
    const float delay = city.rebellionDelay;

    Capture(city, Wardens, RMCity::CaptureByForce);

    EXPECT_EQ(Wardens, city.captorFaction);
    EXPECT_TRUE(Lists(Record(Wardens), city));
    // Both records are checked: the city has to leave the old holder's list as well as enter the
    // new one's, or two factions would count it.
    EXPECT_FALSE(Lists(Record(Raiders), city));
    EXPECT_EQ(0.0f, city.unrest);
    EXPECT_FALSE(city.GetRebelling());
    EXPECT_NE(delay, city.rebellionDelay);
    EXPECT_EQ(RMCity::DaysUnattackedAtStart, city.daysUnattacked);
    EXPECT_EQ(nullptr, city.pendingCommand);
    const auto log = Log();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(RMCity::LogKindGain, log[0].kind);
    EXPECT_FALSE(log[0].continued);
    // income floor(1.0 x 1.0 + 0.5) x 125, pop 125 - 2 for a walled city, foreign townsfolk.
    EXPECT_EQ("<><p>MessageLogCityCaptured</p><i id=\"city\">City of Ost</i><i gotopos=\"5, 5\" id=\"gotoanchor\"/>"
              "<i id=\"factionname\">The Wardens</i><i id=\"factionadjective\">Warden</i>"
              "<i id=\"oldfactionname\">The Raiders</i><i id=\"income\">125</i><i id=\"pop\">123</i>"
              "<i id=\"poptype\"><><b>foreigners</b></></i><i id=\"unittype\"/><i id=\"unitgroup\"/>"
              "<i id=\"selectanchor\"/><i id=\"homeless\"/></>",
              log[0].text);
}

struct MessageCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    int32_t own;
    int32_t captor;
    int32_t holder;
    uint32_t mode;
    // Null when no news is expected; the kind is then not looked at.
    const char* entry;
    uint32_t kind;
};

class RMCityCaptureMessageTest : public RMCityCaptureTest, public testing::WithParamInterface<MessageCase>
{
};

// The player is the Wardens. A city coming to them is news of kind 3 and a city leaving them is
// news of kind 5, while the mode picks between the entries for force and rebellion. A mode that is
// neither, or a change between two other factions, leaves the log empty.
TEST_P(RMCityCaptureMessageTest, ShouldChooseTheNewsByTheSideOfThePlayerAndTheMode)
{
    const MessageCase& c = GetParam();
    RMCity& city = LivingCity(c.own, c.captor);
    Capture(city, c.holder, c.mode);
    const auto log = Log();
    if (c.entry == nullptr)
    {
        EXPECT_TRUE(log.empty());
        return;
    }
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(c.kind, log[0].kind);
    // The search includes the surrounding tags, so an entry whose name merely begins with the
    // expected one does not pass.
    EXPECT_NE(std::string::npos, log[0].text.find(std::string("<p>") + c.entry + "</p>")) << log[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMCityCaptureMessageTest,
    testing::Values(
        MessageCase{"taken_by_force", RMCityLifeFixture::Raiders, -1, RMCityLifeFixture::Wardens, 0,
                    "MessageLogCityCaptured", 3},
        MessageCase{"lost_by_force", RMCityLifeFixture::Raiders, RMCityLifeFixture::Wardens,
                    RMCityLifeFixture::Raiders, 0, "MessageLogCityLost", 5},
        MessageCase{"gained_by_rebellion", RMCityLifeFixture::Wardens, RMCityLifeFixture::Raiders,
                    RMCityLifeFixture::Wardens, 1, "MessageLogCityRebelledEnemy", 3},
        MessageCase{"lost_by_rebellion", RMCityLifeFixture::Raiders, RMCityLifeFixture::Wardens,
                    RMCityLifeFixture::Raiders, 1, "MessageLogCityRebelledFriendly", 5},
        MessageCase{"other_mode", RMCityLifeFixture::Raiders, -1, RMCityLifeFixture::Wardens, 2, nullptr, 0},
        MessageCase{"computer_against_computer", RMCityLifeFixture::Raiders, -1, RMCityLifeFixture::Neutrals, 0,
                    nullptr, 0}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// Going home is stored as no captor (-1), not as the owner's own index. With Raiders as owner and
// Neutrals as captor, a capture by the Raiders clears the captor and moves the city between the
// two records.
TEST_F(RMCityCaptureTest, ShouldLeaveTheCityUncapturedWhenItGoesBackToItsOwnFaction)
{
    RMCity& city = LivingCity(Raiders, Neutrals);
    Capture(city, Raiders, RMCity::CaptureByRebellion);
    EXPECT_EQ(-1, city.captorFaction);
    EXPECT_TRUE(Lists(Record(Raiders), city));
    EXPECT_FALSE(Lists(Record(Neutrals), city));
}

struct PopCase
{
    uint32_t population;
    float walls;
    const char* pop;
};

class RMCityCapturePopTest : public RMCityCaptureTest, public testing::WithParamInterface<PopCase>
{
};

// The number shown is the population less 2 for a walled city or less 1 for an unwalled one, held
// at 0. So 125 with walls gives 123 and 5 without gives 4, while 1 with walls would be -1 and
// shows 0. The population is unsigned, so subtracting without that limit would wrap to a huge
// number.
TEST_P(RMCityCapturePopTest, ShouldShowThePeopleBeyondWallsAndMarketNeverBelowNone)
{
    const PopCase& c = GetParam();
    RMCity& city = LivingCity(Raiders, -1, c.population);
    city.SetWalls(c.walls);
    Capture(city, Wardens, RMCity::CaptureByForce);
    const auto log = Log();
    ASSERT_EQ(1u, log.size());
    EXPECT_NE(std::string::npos, log[0].text.find(std::string("<i id=\"pop\">") + c.pop + "</i>")) << log[0].text;
}

INSTANTIATE_TEST_SUITE_P(Cases, RMCityCapturePopTest,
                         testing::Values(PopCase{125, 1.0f, "123"}, PopCase{5, 0.0f, "4"}, PopCase{1, 1.0f, "0"},
                                         PopCase{1, 0.0f, "0"}, PopCase{0, 0.0f, "0"}));

TEST_F(RMCityCaptureTest, ShouldListThePlayersHomelessBrigadesAsContinuationLines)
{
    RMCity& city = LivingCity(Wardens, -1);
    city.region = m_region;
    RMBrigade* first = Raise(city, 0);
    RMBrigade* second = Raise(city, 0);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(2u, city.GetHomeBrigades().size());
    // Out in the field, so that the change of hands leaves them alone.
    city.contents.clear();
    for (RMBrigade* brigade : {first, second})
        brigade->containerLink = RMCmdObject::Link();
    // Counted just before the capture, so that anything logged while the brigades were raised does
    // not shift the indexes below.
    const size_t before = Log().size();

    Capture(city, Raiders, RMCity::CaptureByForce);

    const auto log = Log();
    // Four new entries in a fixed order: the loss of the city, the headline for the homeless, then
    // one line for each of the two brigades.
    ASSERT_EQ(before + 4, log.size());
    EXPECT_NE(std::string::npos, log[before].text.find("MessageLogCityLost"));
    const auto& homeless = log[before + 1];
    EXPECT_EQ(RMCity::LogKindLoss, homeless.kind);
    EXPECT_FALSE(homeless.continued);
    // The list in the headline is empty. The brigades follow as log entries of their own, marked
    // as continued.
    EXPECT_NE(std::string::npos, homeless.text.find("<i id=\"homeless\"><ul id=\"continue\" marker=\"-\"/></i>"))
        << homeless.text;
    const RMBrigade* brigades[] = {first, second};
    for (size_t k = 0; k < 2; ++k)
    {
        const auto& line = log[before + 2 + k];
        EXPECT_EQ(RMCity::LogKindLoss, line.kind);
        EXPECT_TRUE(line.continued);
        // Position 0 means that the line starts with this text. The id ties each line to its
        // brigade, in the order in which they were raised.
        EXPECT_EQ(0u, line.text.find("<li><a script=\"select -id " + std::to_string(brigades[k]->GetID()) + "\">"))
            << line.text;
    }
}

TEST_F(RMCityCaptureTest, ShouldGiveACityTheCaptureThatTheBaseRefuses)
{
    // The quest reward and the script reach the city through the commandable object.
    RMCity& city = LivingCity(Raiders, -1);
    // The call goes through a reference to the base class, so it reaches the city's version only
    // as long as Capture stays virtual and the signatures match.
    RMCmdObject& object = city;
    RMCmdObject::Link result;
    object.Capture(result, Wardens, RMCity::CaptureByForce);
    EXPECT_EQ(Wardens, city.GetControllingFaction());
}

TEST_F(RMCityCaptureTest, ShouldDetachTheRoutesOfItsTradeNodesAndLeaveItsQuartersAlone)
{
    RMCity& city = LivingCity(Raiders, -1);
    auto owned = std::make_unique<RMTradeRoute>(App());
    // Taken before the pointer is moved into the game. The move changes the owner but not the
    // object, so the reference still serves for the checks at the end.
    RMTradeRoute& route = *owned;
    Game().AdoptTradeRoute(std::move(owned));
    route.state = RMTradeRoute::StateActive;
    RMEntityBuilding& node = TradeNode(city, false);
    node.tradeRouteLink = Game().GetTradeRoutes().FindIf([&](const RMTradeRoute* entry) { return entry == &route; });
    // A trade node without a route has nothing to detach, and the capture must pass over it
    // without failing.
    RMEntityBuilding& idle = TradeNode(city, true);
    Residential(city, 2);
    ASSERT_TRUE(node.tradeRouteLink.IsValid());

    Capture(city, Wardens, RMCity::CaptureByForce);

    EXPECT_FALSE(node.tradeRouteLink.IsValid());
    EXPECT_FALSE(idle.tradeRouteLink.IsValid());
    // The capture leaves the route in existence and only moves it to the detaching state; the
    // node's link is dropped at once.
    EXPECT_EQ(RMTradeRoute::StateDetaching, route.GetState());
}

} // namespace
