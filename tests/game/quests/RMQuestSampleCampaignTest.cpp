// Tests of the sample campaign's objectives in the running campaign: read and linked at the start, learnt of in the Tarvic Marches, and the southern road's done with its road built.
#include "game/RMSteppedCampaignFixture.h"
#include "game/factions/RMEntityFaction.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMMapRegion.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class RMQuestSampleCampaignTest : public RMSteppedCampaignFixture
{
protected:
    // The campaign's road from Southfield's market to Korthen, and the frames its path search and
    // building take at most (about 300 frames make a game day).
    static constexpr uint32_t RoadId = 69889;
    static constexpr int MostFrames = 900;

    RMQuestSampleCampaignTest() : RMSteppedCampaignFixture(7) {}

    RMQuestManager& Quests() const { return Game().GetQuestManager(); }
    RMMapRegion* Region(const std::string& name) const
    {
        for (const auto& region : Game().GetMapRegions())
            if (region->name == name)
                return region.get();
        return nullptr;
    }
    RMTradeRoute* Road() const
    {
        for (RMTradeRoute* route : Game().GetTradeRoutes())
            if (route != nullptr && route->GetID() == RoadId)
                return route;
        return nullptr;
    }
    // Frames of the held campaign, with its routes updated as the game scene updates those in view,
    // until the road is active or the frames run out.
    void RunUntilActive(RMTradeRoute& road)
    {
        for (int frame = 0; frame < MostFrames && road.GetState() != RMTradeRoute::StateActive; ++frame)
        {
            Frame({}, Course::Held);
            for (RMTradeRoute* route : Game().GetTradeRoutes())
                route->Update();
        }
    }
};

TEST_F(RMQuestSampleCampaignTest, ShouldLinkItsThreeObjectivesUndiscoveredToTheMarches)
{
    const RMMapRegion* marches = Region("Tarvic Marches");
    ASSERT_NE(nullptr, marches);
    ASSERT_EQ(3u, marches->objectives.size());
    for (const wchar_t* name : {L"holdkorthen", L"scoutmarches", L"southroad"})
    {
        const RMQuestObjective* objective = Quests().FindObjective(name);
        ASSERT_NE(nullptr, objective) << VX5ToNarrow(name);
        EXPECT_FALSE(objective->IsDiscovered()) << VX5ToNarrow(name);
        EXPECT_NE(0u, objective->GetTitle()) << VX5ToNarrow(name) << ": its title is in the language file";
    }
    EXPECT_EQ(1u, Quests().GetCriticalTotal());
}

// The campaign's road stands built (it only waits for its path), so the southern road is done as
// soon as it is learnt of, and stays done while the road finds its path and opens.
TEST_F(RMQuestSampleCampaignTest, ShouldCompleteTheSouthernRoadAndPayItsGoldWhenItIsLearntOf)
{
    RMTradeRoute* road = Road();
    ASSERT_NE(nullptr, road);
    ASSERT_EQ(1.0f, road->build);
    RMEntityFaction* korthenia = Game().GetFaction(Game().GetPlayerFaction());
    ASSERT_NE(nullptr, korthenia);
    const int32_t income = korthenia->GetBaseIncome();
    const RMQuestObjective* southroad = Quests().FindObjective(L"southroad");
    ASSERT_NE(nullptr, southroad);
    const RMQuestTask& open = *southroad->GetTasks().front();
    RunUntilActive(*road);
    EXPECT_FALSE(open.IsComplete()) << "an objective not yet learnt of counts nothing";

    // The player's men reach the Marches: their three objectives are learnt of.
    RMMapRegion* marches = Region("Tarvic Marches");
    ASSERT_NE(nullptr, marches);
    Game().DiscoverRegion(*marches);
    ASSERT_TRUE(southroad->IsDiscovered());
    EXPECT_TRUE(open.IsComplete());
    EXPECT_TRUE(southroad->IsComplete());
    EXPECT_EQ(income + 200, korthenia->GetBaseIncome()) << "the task's gold";
    EXPECT_FALSE(Quests().FindObjective(L"scoutmarches")->IsComplete()) << "the scouts wait for the Marchmen";
}

// The main task is tracked, and so learnt of, from the start: it must not count as done before the
// war is won, or the campaign's closing script would run at once. It is done once the Wardens hold
// no city.
TEST_F(RMQuestSampleCampaignTest, ShouldKeepTheMainTaskOpenUntilTheWardensHoldNoCity)
{
    const RMQuestObjective* hold = Quests().FindObjective(L"holdkorthen");
    ASSERT_NE(nullptr, hold);
    const RMQuestTask& garrison = *hold->GetTasks().front();
    RMMapRegion* marches = Region("Tarvic Marches");
    ASSERT_NE(nullptr, marches);
    Game().DiscoverRegion(*marches);
    ASSERT_TRUE(hold->IsDiscovered());
    Quests().ConsiderCaptureAllCitiesSubTasks();
    EXPECT_FALSE(garrison.IsComplete()) << "Fellhold is still the Wardens'";

    // The Wardens hold Fellhold, Dunwick and Greyhaven: the task waits for the last of them.
    const std::vector<const wchar_t*> towns{L"fellhold", L"dunwick", L"greyhaven"};
    for (const wchar_t* tag : towns)
    {
        EXPECT_FALSE(garrison.IsComplete()) << "the Wardens still hold " << VX5ToNarrow(tag);
        auto* city = dynamic_cast<RMCity*>(Game().FindTaggedObject(tag).Get());
        ASSERT_NE(nullptr, city) << VX5ToNarrow(tag);
        RMCmdObject::Link result;
        city->Capture(result, static_cast<int32_t>(Game().GetPlayerFaction()), RMCity::CaptureByForce);
    }
    EXPECT_TRUE(garrison.IsComplete()) << "the Wardens hold no city";
}
} // namespace
