// A trade road whose end changes hands, saved and loaded: Korthenia's open road from Ashford to Brenmoor, when either
// town is taken by the Wardens or given to them by a script, comes down with the change (at once when captured, at
// its next update otherwise); a game saved after the change, before or after that update, loads, and the loaded road
// is coming down, with no ends and no market serving it. (A saved road that still joins two factions stays refused:
// tests/game/world/RMScenarioTradeRouteTest.cpp.)
#include "game/world/RMSavedHoldingsGame.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{
constexpr uint32_t AshfordRoad = 69890;
constexpr uint32_t Ashford = 4161;
constexpr uint32_t AshfordMarket = 4163;
constexpr uint32_t Brenmoor = 4177;
constexpr uint32_t BrenmoorMarket = 4179;
// Enough for the road's path search and its building (about 300 frames make a game day).
constexpr int MostFrames = 900;

enum class Change
{
    Capture,
    Script
};

struct HandsCase
{
    const char* name;
    uint32_t town;
    Change change;
    // Updates of the road between the change and the save.
    int updates;
};

void PrintTo(const HandsCase& c, std::ostream* out)
{
    *out << c.name;
}

class RMTradeRouteChangeOfHandsTest : public RMSavedHoldingsGame, public testing::WithParamInterface<HandsCase>
{
protected:
    void RoadFrame()
    {
        Frame({}, Course::Held);
        for (RMTradeRoute* route : Game().GetTradeRoutes())
            route->Update();
    }

    void OpenTheRoad()
    {
        RMTradeRoute* road = Route(AshfordRoad);
        ASSERT_NE(nullptr, road);
        for (int frame = 0; frame < MostFrames && road->GetState() != RMTradeRoute::StateActive; ++frame)
            RoadFrame();
        ASSERT_EQ(RMTradeRoute::StateActive, road->GetState());
        // Its first caravan is on the road.
        RoadFrame();
        ASSERT_FALSE(road->GetCaravans().empty());
    }

    int32_t Wardens() const
    {
        uint32_t index = 0;
        EXPECT_TRUE(Game().FindFactionIndexByName("Wardens", index));
        return static_cast<int32_t>(index);
    }

    void HandOver(uint32_t town, Change change)
    {
        RMCity* city = City(town);
        ASSERT_NE(nullptr, city);
        if (change == Change::Capture)
        {
            RMCmdObject::Link result;
            city->Capture(result, Wardens(), RMCity::CaptureByForce);
        }
        else
        {
            VX5ScriptManager& manager = m_application->GetScriptManager();
            VX5Script script(&manager, L"test");
            manager.ParseCommand(L"setfaction " + std::to_wstring(town) + L" Wardens")->Execute(0.0f, 0.0f, script);
        }
        ASSERT_EQ(Wardens(), city->GetControllingFaction());
    }

    std::string LoadError(const VX5XMLTree& document)
    {
        FreshMap();
        try
        {
            Game().LoadState(document);
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return {};
    }
};

TEST_P(RMTradeRouteChangeOfHandsTest, ShouldSaveAndLoadTheRoadComingDownWithoutItsEnds)
{
    const HandsCase& c = GetParam();
    OpenTheRoad();
    HandOver(c.town, c.change);
    for (int update = 0; update < c.updates; ++update)
        Route(AshfordRoad)->Update();
    if (c.change == Change::Capture || c.updates > 0)
        EXPECT_FALSE(Building(AshfordMarket)->tradeRouteLink.IsValid()) << "the road came down with the change";

    const std::unique_ptr<VX5XMLTree> saved = Saved();
    ASSERT_EQ("", LoadError(*saved));
    RMTradeRoute* road = Route(AshfordRoad);
    ASSERT_NE(nullptr, road);
    EXPECT_TRUE(road->GetState() == RMTradeRoute::StateDetaching || road->GetState() == RMTradeRoute::StateDelete)
        << road->GetState();
    EXPECT_EQ(0u, road->GetStartObjId());
    EXPECT_EQ(0u, road->GetEndObjId());
    EXPECT_FALSE(Building(AshfordMarket)->tradeRouteLink.IsValid());
    EXPECT_FALSE(Building(BrenmoorMarket)->tradeRouteLink.IsValid());
    EXPECT_EQ(Wardens(), City(c.town)->GetControllingFaction());
    // The loaded road lets its caravans go and is done; the game saved again loads again.
    road->Update();
    EXPECT_EQ(RMTradeRoute::StateDelete, road->GetState());
    EXPECT_EQ("", LoadError(*Saved()));
}

INSTANTIATE_TEST_SUITE_P(Ends, RMTradeRouteChangeOfHandsTest,
                         testing::Values(HandsCase{"StartCaptured", Ashford, Change::Capture, 0},
                                         HandsCase{"EndCaptured", Brenmoor, Change::Capture, 0},
                                         HandsCase{"StartCapturedAndUpdated", Ashford, Change::Capture, 1},
                                         HandsCase{"StartGivenByScript", Ashford, Change::Script, 0},
                                         HandsCase{"EndGivenByScript", Brenmoor, Change::Script, 0},
                                         HandsCase{"StartGivenByScriptAndUpdated", Ashford, Change::Script, 1}),
                         [](const testing::TestParamInfo<HandsCase>& info) { return std::string(info.param.name); });

} // namespace
