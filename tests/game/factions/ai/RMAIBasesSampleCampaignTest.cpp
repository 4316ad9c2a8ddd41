// Tests of the computer factions' bases on the sample campaign: the map gives its holdings and raid nodes their bases, the defense managers choose among them, a trade route a manager makes asks its way from a town's market at the market's entrance, and in play each computer faction roads a holding to one of its bases.
#include "game/RMSteppedCampaignFixture.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObject.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace
{
// The sample map's objects of the Wardens' corner: their town and its market, their fort, the lake moorings they may
// raid and their farm south of the Vale.
enum SampleObject : uint32_t
{
    FellholdId = 4113,
    FellholdMarketId = 4115,
    GreystoneFortId = 4134,
    LakeMooringsId = 4139,
    DunwickFarmId = 4259,
};

class RMAIBasesSampleCampaignTest : public RMSampleCampaignFixture
{
protected:
    // Path requests finish within this many frames on the sample map.
    static constexpr int MostPathFrames = 600;

    RMCmdObject& Object(uint32_t id) const
    {
        RMCmdObject* object = Game().FindCmdObjectById(id).Get();
        EXPECT_NE(nullptr, object) << id;
        return *object;
    }
    RMAIGoalDefenseManager& Wardens() const
    {
        RMEntityFaction* faction = Game().FindFactionByName("Wardens");
        EXPECT_NE(nullptr, faction);
        auto* manager =
            dynamic_cast<RMAIGoalDefenseManager*>(faction->FindGoalByType(RMAIGoal::GoalDefenseManager));
        EXPECT_NE(nullptr, manager);
        return *manager;
    }
    RMTradeRoute* RouteOf(uint32_t nodeId) const
    {
        for (RMTradeRoute* route : Game().GetTradeRoutes())
            if (route != nullptr && (route->GetStartNodeId() == nodeId || route->GetEndNodeId() == nodeId))
                return route;
        return nullptr;
    }
};

TEST_F(RMAIBasesSampleCampaignTest, ShouldGiveTheLakeMooringsTheWardensTownAndFortAsBasesWithTheirDistances)
{
    const RMCmdObject& moorings = Object(LakeMooringsId);
    ASSERT_TRUE(moorings.bases.contains(FellholdId));
    ASSERT_TRUE(moorings.bases.contains(GreystoneFortId));
    EXPECT_EQ(&Object(FellholdId), moorings.bases.at(FellholdId).object.Get());
    EXPECT_NEAR(32.88f, moorings.bases.at(FellholdId).value, 1e-3f);
    EXPECT_NEAR(44.4f, moorings.bases.at(GreystoneFortId).value, 1e-3f);
    for (const auto& [id, base] : moorings.bases)
    {
        SCOPED_TRACE(id);
        const RMCmdObject* object = base.object.Get();
        ASSERT_NE(nullptr, object);
        EXPECT_TRUE(object->IsKindOf(RMWorldObject::KindCity) || object->IsKindOf(RMWorldObject::KindFort) ||
                    object->IsKindOf(RMWorldObject::KindOutpost));
    }
}

TEST_F(RMAIBasesSampleCampaignTest, ShouldRunTheWardensFarmsTradeRouteFromFellholdsMarketEntrance)
{
    RMAIGoalDefenseManager& manager = Wardens();
    manager.RefreshPOIPositions();
    const RMAIGoal::POILink farm = manager.FindObjectPOI(static_cast<int32_t>(DunwickFarmId));
    ASSERT_NE(nullptr, farm.Get());
    RMAIGoalDefenseManager::POITargetData* target = farm->GetTargetData(true);
    target->task = RMAIGoalDefenseManager::POITargetData::TaskTradeRoute;
    target->status = RMAIGoalDefenseManager::POITargetData::StatusIdle;

    // Dunwick's and Greyhaven's markets have their roads already: Fellhold, nearer than the fort, is the
    // base.
    const RMAIGoal::POILink base = manager.FindBestBase(farm);
    ASSERT_NE(nullptr, base.Get());
    EXPECT_EQ(FellholdId, base->GetObject()->GetID());
    ASSERT_EQ(nullptr, RouteOf(DunwickFarmId));
    EXPECT_EQ(1, manager.CreateTaskGoal(farm));
    EXPECT_EQ(RMAIGoalDefenseManager::POITargetData::TaskNone, target->task);

    RMTradeRoute* route = RouteOf(DunwickFarmId);
    ASSERT_NE(nullptr, route);
    EXPECT_EQ(FellholdMarketId, route->GetEndNodeId());
    ASSERT_EQ(1u, route->GetPathRequests().size());
    RMPathRequest& request = *route->GetPathRequests().front();
    EXPECT_EQ("AI Trade Route", request.GetLabel());
    // The market stands in Fellhold's region, where no way leads: the way ends at its entrance.
    const auto& market = static_cast<const RMEntityBuilding&>(Object(FellholdMarketId));
    const RMPathRegion* marketRegion = Game().FindPathRegionAt(market.GetAnchorPoint(0));
    ASSERT_NE(nullptr, marketRegion);
    EXPECT_NE(0u, marketRegion->GetFlags() & RMPathRegion::FlagCity);
    EXPECT_EQ(market.entrance, request.GetEndPoint());
    EXPECT_EQ(Object(DunwickFarmId).GetAnchorPoint(0), request.GetStartPoint());
    // The route keeps where its way was asked, so that a game saved before the way is found saves it again alike.
    EXPECT_EQ(request.GetStartPoint(), route->startpos);
    EXPECT_EQ(request.GetEndPoint(), route->endpos);

    for (int frame = 0; frame < MostPathFrames && request.GetState() != RMPathRequest::StateDone; ++frame)
        Game().GetPathFinder()->UpdateRequests(1000.0f / 30.0f);
    ASSERT_EQ(RMPathRequest::StateDone, request.GetState());
    EXPECT_FALSE(request.IsFailed());
}

class RMAIBasesPlayTest : public RMSteppedCampaignFixture
{
protected:
    // The managers give their holdings tasks once the war is on, by day 11; a game day is 75 frames at the
    // fastest speed, so this is about day 14.
    static constexpr int MostFrames = 1050;

    // The game's think runs the factions only while a game scene exists.
    RMAIBasesPlayTest()
        : RMSteppedCampaignFixture(3), m_scene(std::make_unique<RMEntityGameScene>(m_application.get()))
    {
        // The interface's sounds, as the game's start-up loads them: the alerts raised in play play them.
        EXPECT_NE(m_application->GetSoundDesigner()->LoadGUISounds(false), 0);
        RMGameTime& clock = Game().GetGameTime();
        clock.SetSpeedIndex(static_cast<uint32_t>(clock.GetSpeedTable().size()) - 1);
        for (const RMTradeRoute* route : Game().GetTradeRoutes())
            m_campaignRoutes.insert(route);
    }
    // The routes that the computer factions made in play.
    std::vector<RMTradeRoute*> ComputerRoutes() const
    {
        std::vector<RMTradeRoute*> routes;
        const auto player = static_cast<int32_t>(Game().GetPlayerFaction());
        for (RMTradeRoute* route : Game().GetTradeRoutes())
            if (route != nullptr && !m_campaignRoutes.contains(route) &&
                route->GetControllingFaction() != player)
                routes.push_back(route);
        return routes;
    }
    static bool AnyInitializing(const std::vector<RMTradeRoute*>& routes)
    {
        return std::any_of(routes.begin(), routes.end(),
                           [](const RMTradeRoute* route)
                           { return route->GetState() == RMTradeRoute::StateInitializing; });
    }
    // A frame of the campaign with its course, the routes updated as the game scene updates those being
    // built.
    void PlayFrame()
    {
        Frame({}, Course::Runs);
        for (RMTradeRoute* route : Game().GetTradeRoutes())
            route->Update();
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
    std::set<const RMTradeRoute*> m_campaignRoutes;
};

// Each computer faction roads one of its holdings to a base the map gives it, and the way between them is
// found: a way asked from a town's market inside the town is never found.
TEST_F(RMAIBasesPlayTest, ShouldLetBothComputerFactionsRoadAHoldingToABaseAndFindTheWay)
{
    std::vector<RMTradeRoute*> routes;
    for (int frame = 0; frame < MostFrames && (routes.size() < 2 || AnyInitializing(routes)); ++frame)
    {
        PlayFrame();
        routes = ComputerRoutes();
    }
    ASSERT_EQ(2u, routes.size()) << "by day " << Game().GetGameTime().GetDay();
    std::set<int32_t> factions;
    for (const RMTradeRoute* route : routes)
    {
        SCOPED_TRACE(route->GetStartNodeId());
        factions.insert(route->GetControllingFaction());
        const RMCmdObject* base = Game().FindCmdObjectById(route->GetEndNodeId()).Get();
        ASSERT_NE(nullptr, base);
        const RMCmdObject* holding = base->containerLink.Get() != nullptr ? base->containerLink.Get() : base;
        EXPECT_TRUE(Game().FindCmdObjectById(route->GetStartNodeId())->bases.contains(holding->GetID()));
        // The way was found: the road is being built, not taken down.
        EXPECT_EQ(RMTradeRoute::StateBuilding, route->GetState());
    }
    EXPECT_EQ((std::set<int32_t>{2, 3}), factions);
}
} // namespace
