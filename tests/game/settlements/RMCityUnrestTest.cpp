// Tests of the city's unrest under a too small garrison, its healing, the rebellion and its news.
#include "game/settlements/RMCity.h"

#include "game/settlements/RMCityLifeFixture.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
using RMCityUnrestTest = RMCityLifeFixture;

// A city of 125 people asks a garrison of 50 (its income figure at hostility 1.0).
struct UnrestCase
{
    const char* name;
    // The faction holding the city, -1 for none. The table shows that neither -1 nor Neutrals
    // leaves room for unrest: both rows start at 2.0 and end at 0.0.
    int32_t captor;
    bool dontRebel;
    uint32_t garrison;
    // Units of CargoSupplies in the city. The limit for hunger is 0.1 and includes 0.1 itself, so
    // the rows at 0.1 and 0.09 give the same growth.
    float food;
    float startUnrest;
    float expectedUnrest;
    // Expected value of both the rebelling flag and the rebellion buff, which have to agree after
    // an update. It is true in the rows where unrest grew, not in those where some is merely left
    // over.
    bool rebelling;
};

class RMCityUnrestTableTest : public RMCityLifeFixture, public testing::WithParamInterface<UnrestCase>
{
};

TEST_P(RMCityUnrestTableTest, ShouldMoveUnrestByTheGarrisonShortfallOverOneDay)
{
    const UnrestCase& c = GetParam();
    RMCity& city = LivingCity(Raiders, c.captor);
    // Guards the premise of the table: the shortfalls below only hold while a city held by Wardens
    // asks for 50.
    ASSERT_EQ(c.captor == Wardens ? 50u : 0u, city.GetIncome());
    // Far above the largest expected unrest of 3.0, so that no row reaches the handover, which
    // would reset the unrest under test.
    city.rebellionDelay = 100.0f;
    city.unrest = c.startUnrest;
    city.SetGarrison(c.garrison);
    city.SetDontRebel(c.dontRebel);
    city.cargo[RMCmdObject::CargoSupplies].amount = c.food;

    city.UpdateUnrest(1.0f);

    EXPECT_FLOAT_EQ(c.expectedUnrest, city.unrest);
    EXPECT_EQ(c.rebelling, city.GetRebelling());
    EXPECT_EQ(c.rebelling, city.HasTypeFlag(RMCity::BuffRebellion));
}

// A fed city gains the missing share of its garrison per day: 25 of 50 gives 0.5. Hunger raises
// the rate to 1.0 whatever the garrison, so even 50 of 50 goes from 2.0 to 3.0. A full, fed
// garrison heals 0.25 a day, 2.0 to 1.75, and stops at zero. The dontrebel row drops its unrest to
// zero at once instead of healing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMCityUnrestTableTest,
    testing::Values(UnrestCase{"half_garrison_fed", RMCityLifeFixture::Wardens, false, 25, 100.0f, 0.0f, 0.5f, true},
                    UnrestCase{"half_garrison_food_at_tenth", RMCityLifeFixture::Wardens, false, 25, 0.1f, 0.0f,
                               1.0f, true},
                    UnrestCase{"half_garrison_food_below_tenth", RMCityLifeFixture::Wardens, false, 25, 0.09f, 0.0f,
                               1.0f, true},
                    UnrestCase{"full_garrison_fed_heals", RMCityLifeFixture::Wardens, false, 50, 100.0f, 2.0f, 1.75f,
                               false},
                    UnrestCase{"full_garrison_food_at_tenth_grows", RMCityLifeFixture::Wardens, false, 50, 0.1f, 2.0f,
                               3.0f, true},
                    UnrestCase{"healing_stops_at_zero", RMCityLifeFixture::Wardens, false, 60, 100.0f, 0.1f, 0.0f,
                               false},
                    UnrestCase{"dontrebel", RMCityLifeFixture::Wardens, true, 0, 100.0f, 2.0f, 0.0f, false},
                    UnrestCase{"no_captor", -1, false, 0, 100.0f, 2.0f, 0.0f, false},
                    UnrestCase{"captor_zero", RMCityLifeFixture::Neutrals, false, 0, 100.0f, 2.0f, 0.0f, false}),
    [](const testing::TestParamInfo<UnrestCase>& info) { return std::string(info.param.name); });

TEST_F(RMCityUnrestTest, ShouldTellThePlayerOnlyWhenARebellionStartsAndEnds)
{
    RMCity& city = LivingCity(Raiders, Wardens);
    city.rebellionDelay = 100.0f;
    city.SetGarrison(25);

    // Half the garrison adds 0.5 on each of the two updates. Only the first one changes the
    // rebelling state, so only that one may post news.
    city.UpdateUnrest(1.0f);
    city.UpdateUnrest(1.0f);
    // The buff follows the unrest on every rebelling update: 1.0 of a delay scale of 10.
    EXPECT_FLOAT_EQ(1.0f, city.unrest);
    // Meets the demand of 50 in full, so the next update heals. The rebellion ends as soon as
    // unrest falls, not when it reaches zero.
    city.SetGarrison(50);
    city.UpdateUnrest(1.0f);

    const auto log = Log();
    // Three updates, two messages: the start and the end. A third entry would mean that the second
    // rebelling day was announced again.
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ(RMCity::LogKindLoss, log[0].kind);
    EXPECT_NE(std::string::npos, log[0].text.find("MessageLogCityRebelling"));
    EXPECT_NE(std::string::npos, log[0].text.find("City of Ost"));
    EXPECT_NE(std::string::npos, log[0].text.find("gotopos=\"5, 5\""));
    EXPECT_EQ(RMCity::LogKindGain, log[1].kind);
    EXPECT_NE(std::string::npos, log[1].text.find("MessageLogCityRebellionQuelled"));
    EXPECT_FALSE(city.GetRebelling());
}

TEST_F(RMCityUnrestTest, ShouldPostNothingWhenAComputerFactionHoldsTheRestlessCity)
{
    // The reverse of the test above: Raiders hold a city of the Wardens. The unrest works the same
    // for them, but the log is the player's and stays empty.
    RMCity& city = LivingCity(Wardens, Raiders);
    city.rebellionDelay = 100.0f;
    city.UpdateUnrest(1.0f);
    EXPECT_TRUE(city.GetRebelling());
    EXPECT_TRUE(Log().empty());
}

TEST_F(RMCityUnrestTest, ShouldHandTheCityBackToItsOwnFactionWhenUnrestReachesTheDelay)
{
    RMCity& city = LivingCity(Raiders, Wardens);
    // With no garrison the unrest grows by 1.0 a day, so it stands at 2.0 after two updates and
    // reaches the delay of 3.0 on the third. Reaching it is enough; it need not be exceeded.
    city.rebellionDelay = 3.0f;
    city.SetGarrison(0);

    city.UpdateUnrest(1.0f);
    city.UpdateUnrest(1.0f);
    EXPECT_EQ(Wardens, city.captorFaction);
    city.UpdateUnrest(1.0f);

    // No captor means that the city is back with its own faction, Raiders. The handover also has
    // to clear unrest, flag and buff, or the freed city would go on rebelling.
    EXPECT_EQ(-1, city.captorFaction);
    EXPECT_EQ(0.0f, city.unrest);
    EXPECT_FALSE(city.GetRebelling());
    EXPECT_FALSE(city.HasTypeFlag(RMCity::BuffRebellion));
    const auto log = Log();
    ASSERT_EQ(2u, log.size());
    EXPECT_NE(std::string::npos, log[0].text.find("MessageLogCityRebelling"));
    // The capture's own news, not a second rebellion message.
    EXPECT_EQ(RMCity::LogKindLoss, log[1].kind);
    EXPECT_NE(std::string::npos, log[1].text.find("MessageLogCityRebelledFriendly"));
}

struct HolderCase
{
    RMGame::GamePhase phase;
    // The captor expected after the rebellion, not the one the city starts with, which is Raiders
    // in both rows.
    int32_t captor;
    bool playerHears;
};

class RMCityRebellionHolderTest : public RMCityLifeFixture, public testing::WithParamInterface<HolderCase>
{
};

TEST_P(RMCityRebellionHolderTest, ShouldGiveThePlayersOwnCityToTheNeutralsBeforeTheMainGame)
{
    const HolderCase& c = GetParam();
    Game().SetGamePhase(c.phase);
    RMCity& city = LivingCity(Wardens, Raiders);
    // Without a garrison a single update adds 1.0 and reaches this delay at once, so the one call
    // both starts and completes the rebellion.
    city.rebellionDelay = 1.0f;

    city.UpdateUnrest(1.0f);

    EXPECT_EQ(c.captor, city.captorFaction);
    EXPECT_EQ(c.playerHears, !Log().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMCityRebellionHolderTest,
                         testing::Values(HolderCase{RMGame::GamePhase::SecondLeader, RMCityLifeFixture::Neutrals, false},
                                         HolderCase{RMGame::GamePhase::Game, -1, true}));
} // namespace
